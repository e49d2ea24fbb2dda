// The headless game's loop: input, step, account, until the run is over.
#include "app/headless_game.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/input_recording.h"
#include "app/quoted_text.h"
#include "app/run_account.h"
#include "app/steady_network_device.h"
#include "app/watched_file_store.h"
#include "backends/ads/simulated_ad_network.h"
#include "backends/bullet/bullet_physics_world.h"
#include "backends/storage/posix_file_store.h"
#include "backends/system/real_services.h"
#include "backends/system/system_device.h"
#include "content/game_scenes.h"
#include "frontend/hero_roster.h"
#include "kits/input/action_map.h"
#include "kits/input/touch_button.h"
#include "kits/input/touch_stick.h"
#include "level/game_manager.h"
#include "persistence/save_load.h"
#include "platform/animation/animation_step.h"
#include "platform/core/world.h"
#include "platform/services/device.h"
#include "platform/ui/button.h"
#include "platform/ui/widget_input.h"

namespace hero_city {

namespace {

/// The object at `path` ("Root/Child/Button"): the first in creation order whose names match from a
/// root object down, preferring one that is active; none when no object matches.
SceneObject* find_by_path(const World& world, std::string_view path) {
    std::vector<std::string_view> names;
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        names.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    SceneObject* first = nullptr;
    for (SceneObject* root : world.all_objects()) {
        if (root->parent() != nullptr || root->doomed() || root->name() != names.front()) continue;
        // Walks down by the first child of each name; a scene with two children of one name under
        // one parent reaches the first.
        SceneObject* at = root;
        for (std::size_t i = 1; i < names.size() && at != nullptr; ++i) {
            SceneObject* next = nullptr;
            for (SceneObject* child : at->children()) {
                if (!child->doomed() && child->name() == names[i]) {
                    next = child;
                    break;
                }
            }
            at = next;
        }
        if (at == nullptr) continue;
        if (at->active_in_hierarchy()) return at;
        if (first == nullptr) first = at;
    }
    return first;
}

/// Refuses a path the run will write (`flag` names it, `what` says what goes there) that is one of the
/// files holding the player's progress, or something other than a file (a folder, a link, a pipe),
/// which the write would replace.
Status check_output_path(std::string_view flag, std::string_view what, const std::string& path) {
    const std::string prefs = preference_path(ProcessContext::current().device().data_folder());
    const std::string kept[] = {SaveLoad::GetSavePath(), SaveLoad::backup_path(), prefs, prefs + ".bad"};
    std::error_code error;
    // Checked before the run, so a long run is not lost to a path that could never be written.
    const std::filesystem::file_status there = std::filesystem::symlink_status(path, error);
    if (!error && std::filesystem::exists(there) && !std::filesystem::is_regular_file(there))
        return Status::failure(
            concat(flag, " ", path, " is there and is no regular file; give another file"));
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error) return Status::failure(concat("cannot use the ", what, " path ", path, ": ", error.message()));
    for (const std::string& kept_path : kept) {
        std::error_code ignored;
        if (std::filesystem::weakly_canonical(kept_path, ignored) == target)
            return Status::failure(
                concat(flag, " ", path, " names a file that holds the player's progress; give another file"));
    }
    return Status::success();
}

/// A touch on the control its path names now (found as a click's button is), or on the ads on screen.
void apply_touch(World& world, SimulatedAdNetwork& network, RunAccount& account, const TouchEvent& touch) {
    using Kind = TouchEvent::Kind;
    if (touch.kind == Kind::CloseAd) {
        if (!network.close_full_screen_ads()) account.ad_close_skipped();
        return;
    }
    SceneObject* object = find_by_path(world, touch.path);
    if (touch.kind == Kind::Press || touch.kind == Kind::Release) {
        TouchButton* button = object != nullptr ? object->get_component<TouchButton>() : nullptr;
        if (button == nullptr) {
            account.touch_skipped(touch.path, "touch button");
        } else if (touch.kind == Kind::Press) {
            button->press();
        } else {
            button->release();
        }
        return;
    }
    TouchStick* stick = object != nullptr ? object->get_component<TouchStick>() : nullptr;
    if (stick == nullptr) {
        account.touch_skipped(touch.path, "touch stick");
    } else if (touch.kind == Kind::StickPress) {
        stick->press_knob(touch.knob);
    } else if (touch.kind == Kind::Slide) {
        stick->slide_knob(touch.knob);
    } else {
        stick->lift();
    }
}

/// The frame's input, through the same doors a player's would: the action map's scripted source,
/// clicks on the buttons of the loaded scenes, and touches on their touch controls and on the ads.
void apply_input(World& world, ActionMap& actions, WidgetInput& widgets, SimulatedAdNetwork& network,
                 RunAccount& account, const FrameInput& input) {
    ScriptedActions& scripted = actions.scripted();
    scripted.release_all();
    for (std::size_t i = 0; i < kActionCount; ++i)
        if (input.held[i]) scripted.hold(static_cast<Action>(i));
    scripted.set_move(input.move);
    scripted.turn(input.turn);
    for (const std::string& path : input.clicks) {
        SceneObject* object = find_by_path(world, path);
        Button* button = object != nullptr ? object->get_component<Button>() : nullptr;
        if (button == nullptr) {
            account.click_skipped(path);
            continue;
        }
        widgets.click(*button);
    }
    for (const TouchEvent& touch : input.touches)
        apply_touch(world, network, account, touch);
}

bool run_is_over(const HeadlessGameOptions& options, const LevelPlay* decided) {
    if (decided == nullptr || !options.ends_when_decided) return false;
    if (options.start_level != 0) return true;
    return decided->outcome == LevelPlay::Outcome::Won && decided->last_playable;
}

}  // namespace

/// What a run holds, in the order it is made; torn down in `finish` in the reverse order.
struct HeadlessGame::Parts {
    WatchedFileStore* files = nullptr;      // owned by the context
    SystemDevice* system_device = nullptr;  // owned by the context; none when the services have another
    std::unique_ptr<ProcessContext> context;
    std::shared_ptr<SimulatedAdNetwork> network;
    std::unique_ptr<RunAccount> account;
    std::optional<InputRecording> recording;
    std::unique_ptr<World> world;
    std::unique_ptr<BulletPhysicsWorld> physics;
    std::unique_ptr<AnimationStep> animation;
    std::unique_ptr<ActionMap> actions;
    WidgetInput widgets;
};

HeadlessGame::HeadlessGame(HeadlessGameOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), parts_(std::make_unique<Parts>()) {
    Parts& p = *parts_;
    Services services = make_real_services(options_.data_folder, options_.seed);
    if (options_.audio) services.audio = std::move(options_.audio);
    p.system_device = dynamic_cast<SystemDevice*>(services.device.get());
    set_screen(options_.screen_width, options_.screen_height);
    auto watched = std::make_unique<WatchedFileStore>(std::move(services.files));
    p.files = watched.get();
    services.files = std::move(watched);
    services.device = std::make_unique<SteadyNetworkDevice>(std::move(services.device));
    p.context = std::make_unique<ProcessContext>(std::move(services));
    p.files->watch(SaveLoad::GetSavePath());
    const struct {
        std::string_view flag;
        std::string_view what;
        const std::string& path;
    } outputs[] = {{"--screenshot", "screenshot", options_.screenshot_path},
                   {"--record", "recording", options_.record_path}};
    for (const auto& output : outputs) {
        if (output.path.empty()) continue;
        if (Status allowed = check_output_path(output.flag, output.what, output.path); !allowed.ok()) {
            err_ << "hero-city: " << allowed.error() << "\n";
            exit_code_ = 2;
            return;
        }
    }
    if (!options_.record_path.empty()) {
        p.recording.emplace();
        p.recording->seed = options_.seed;
        p.recording->start_level = options_.start_level;
    }

    // A named value, not the default argument: g++ 12 sees the default's temporary as uninitialised.
    const SimulatedAdNetworkSettings network_settings;
    p.network =
        SimulatedAdNetwork::create(p.context->main_thread_queue(), p.context->device(), network_settings);
    AdsSdk::install(p.network);
    p.account = std::make_unique<RunAccount>(out_, options_.quiet);
    RunAccount& account = *p.account;
    p.network->set_activity_listener(
        [&account](const AdActivity& activity) { account.ad_activity(activity); });

    p.world = std::make_unique<World>(*p.context);
    World& world = *p.world;
    p.physics = std::make_unique<BulletPhysicsWorld>(world);
    p.animation = std::make_unique<AnimationStep>(world);
    p.actions = std::make_unique<ActionMap>(world);
    world.set_step_hook(FrameStep::WidgetInput, &p.widgets);
    if (options_.register_scenes) {
        options_.register_scenes(world);
    } else {
        register_game_scenes(world);
    }
    if (options_.start_level != 0) {
        // As level selection and hero selection leave it for a level they chose.
        GameManager& game = GameManager::Instance();
        game.CurrentLevel = options_.start_level;
        game.CurrentPlayer = required_hero(options_.start_level);
        game.SessionStatus = 1;
        world.load_scene("GamePlay");
    } else {
        world.load_scene("SplashScreen");
    }
    account.begin(world);
    world_ = &world;
}

HeadlessGame::~HeadlessGame() { finish(); }

WidgetInput& HeadlessGame::widget_input() { return parts_->widgets; }

void HeadlessGame::set_screen(int width, int height) {
    if (width <= 0 || height <= 0 || parts_->system_device == nullptr) return;
    parts_->system_device->set_screen(width, height, parts_->system_device->screen_dpi());
}

bool HeadlessGame::run_frame(double frame_seconds) {
    if (world_ == nullptr || over_ || finished_) return false;
    Parts& p = *parts_;
    if (frames_run_ >= options_.max_frames) {
        over_ = true;
        return false;
    }
    const FrameInput input =
        options_.driver ? options_.driver->next_frame(*world_, frames_run_) : FrameInput{};
    apply_input(*world_, *p.actions, p.widgets, *p.network, *p.account, input);
    if (p.recording) p.recording->append(input);
    world_->step(frame_seconds);
    ++frames_run_;
    p.account->after_frame(*world_, p.files->take_writes());
    if (p.context->device().quit_requested() || run_is_over(options_, p.account->decided_this_frame()))
        over_ = true;
    return true;
}

int HeadlessGame::finish() {
    if (finished_) return exit_code_;
    finished_ = true;
    Parts& p = *parts_;
    if (world_ != nullptr) {
        p.account->print_summary(*world_);
        if (SaveLoad::writes_refused()) {
            err_ << "hero-city: progress is kept in memory only: " << SaveLoad::writes_refused_reason()
                 << "\n";
            exit_code_ = 1;
        } else if (SaveLoad::has_unsaved_progress()) {
            err_
                << "hero-city: the last save of the progress failed; the save file holds an older progress\n";
            exit_code_ = 1;
        }
        world_->set_step_hook(FrameStep::WidgetInput, nullptr);
        p.actions.reset();
        p.animation.reset();
        p.physics.reset();
        p.world.reset();
        world_ = nullptr;
    }
    if (p.network) {
        p.network->set_activity_listener(nullptr);
        p.network->shutdown();
        AdsSdk::install(nullptr);
        p.network.reset();
    }
    p.context.reset();

    if (p.recording) {
        PosixFileStore disk;
        if (Status written = disk.write_atomic(options_.record_path, p.recording->to_text()); !written.ok()) {
            err_ << "hero-city: could not write the recording " << quoted(options_.record_path) << ": "
                 << written.error() << "\n";
            exit_code_ = 1;
        }
    }
    return exit_code_;
}

int run_headless_game(HeadlessGameOptions options, std::ostream& out, std::ostream& err) {
    HeadlessGame game(std::move(options), out, err);
    while (game.run_frame()) {
    }
    return game.finish();
}

}  // namespace hero_city
