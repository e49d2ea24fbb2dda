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
#include "content/game_scenes.h"
#include "frontend/hero_roster.h"
#include "kits/input/action_map.h"
#include "level/game_manager.h"
#include "persistence/save_load.h"
#include "platform/animation/animation_step.h"
#include "platform/core/world.h"
#include "platform/services/device.h"
#include "platform/ui/button.h"
#include "platform/ui/widget_input.h"

namespace hero_city {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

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

/// Refuses a recording path that is one of the files holding the player's progress.
Status check_record_path(const std::string& record_path) {
    const std::string prefs = preference_path(ProcessContext::current().device().data_folder());
    const std::string kept[] = {SaveLoad::GetSavePath(), SaveLoad::backup_path(), prefs, prefs + ".bad"};
    std::error_code error;
    const std::filesystem::path target = std::filesystem::weakly_canonical(record_path, error);
    if (error)
        return Status::failure(concat("cannot use the recording path ", record_path, ": ", error.message()));
    for (const std::string& path : kept) {
        std::error_code ignored;
        if (std::filesystem::weakly_canonical(path, ignored) == target)
            return Status::failure(
                concat("--record ", record_path,
                       " names a file that holds the player's progress; give another file"));
    }
    return Status::success();
}

/// The frame's input, through the same doors a player's would: the action map's scripted source
/// and clicks on the buttons of the loaded scenes.
void apply_input(World& world, ActionMap& actions, WidgetInput& widgets, RunAccount& account,
                 const FrameInput& input) {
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
}

bool run_is_over(const HeadlessGameOptions& options, const LevelPlay* decided) {
    if (decided == nullptr) return false;
    if (options.start_level != 0) return true;
    return decided->outcome == LevelPlay::Outcome::Won && decided->last_playable;
}

}  // namespace

int run_headless_game(HeadlessGameOptions options, std::ostream& out, std::ostream& err) {
    Services services = make_real_services(options.data_folder, options.seed);
    auto watched = std::make_unique<WatchedFileStore>(std::move(services.files));
    WatchedFileStore& files = *watched;
    services.files = std::move(watched);
    services.device = std::make_unique<SteadyNetworkDevice>(std::move(services.device));
    ProcessContext context(std::move(services));
    files.watch(SaveLoad::GetSavePath());
    if (!options.record_path.empty()) {
        if (Status allowed = check_record_path(options.record_path); !allowed.ok()) {
            err << "hero-city: " << allowed.error() << "\n";
            return 2;
        }
    }

    // A named value, not the default argument: g++ 12 sees the default's temporary as uninitialised.
    const SimulatedAdNetworkSettings network_settings;
    auto network =
        SimulatedAdNetwork::create(context.main_thread_queue(), context.device(), network_settings);
    AdsSdk::install(network);
    RunAccount account(out, options.quiet);
    network->set_activity_listener([&account](const AdActivity& activity) { account.ad_activity(activity); });
    std::optional<InputRecording> recording;
    if (!options.record_path.empty()) {
        recording.emplace();
        recording->seed = options.seed;
        recording->start_level = options.start_level;
    }

    int exit_code = 0;
    {
        World world(context);
        BulletPhysicsWorld physics(world);
        AnimationStep animation(world);
        ActionMap actions(world);
        WidgetInput widgets;
        world.set_step_hook(FrameStep::WidgetInput, &widgets);
        if (options.register_scenes) {
            options.register_scenes(world);
        } else {
            register_game_scenes(world);
        }
        if (options.start_level != 0) {
            // As level selection and hero selection leave it for a level they chose.
            GameManager& game = GameManager::Instance();
            game.CurrentLevel = options.start_level;
            game.CurrentPlayer = required_hero(options.start_level);
            game.SessionStatus = 1;
            world.load_scene("GamePlay");
        } else {
            world.load_scene("SplashScreen");
        }
        account.begin(world);

        for (std::uint64_t frame = 0; frame < options.max_frames; ++frame) {
            const FrameInput input = options.driver ? options.driver->next_frame(world, frame) : FrameInput{};
            apply_input(world, actions, widgets, account, input);
            if (recording) recording->append(input);
            world.step(kFrameSeconds);
            account.after_frame(world, files.take_writes());
            if (context.device().quit_requested() || run_is_over(options, account.decided_this_frame()))
                break;
        }
        account.print_summary(world);
        world.set_step_hook(FrameStep::WidgetInput, nullptr);

        if (SaveLoad::writes_refused()) {
            err << "hero-city: progress is kept in memory only: " << SaveLoad::writes_refused_reason()
                << "\n";
            exit_code = 1;
        } else if (SaveLoad::has_unsaved_progress()) {
            err << "hero-city: the last save of the progress failed; the save file holds an older progress\n";
            exit_code = 1;
        }
    }
    network->set_activity_listener(nullptr);
    network->shutdown();
    AdsSdk::install(nullptr);

    if (recording) {
        PosixFileStore disk;
        if (Status written = disk.write_atomic(options.record_path, recording->to_text()); !written.ok()) {
            err << "hero-city: could not write the recording " << quoted(options.record_path) << ": "
                << written.error() << "\n";
            exit_code = 1;
        }
    }
    return exit_code;
}

}  // namespace hero_city
