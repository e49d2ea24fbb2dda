#include "app/desktop_game.h"

#include <utility>

#if HERO_CITY_DESKTOP
#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "app/desktop_settings.h"
#include "app/frame_pacer.h"
#include "app/key_binding_prefs.h"
#include "app/level_help.h"
#include "app/level_pause.h"
#include "app/player_driver.h"
#include "app/recorded_presses.h"
#include "app/scene_cues_reader.h"
#include "backends/desktop/desktop_window.h"
#include "backends/desktop/frame_rate_counter.h"
#include "backends/desktop/overlay_painter.h"
#include "backends/desktop/scene_renderer.h"
#include "backends/desktop/sdl_audio_output.h"
#include "backends/desktop/sdl_pointer_filter.h"
#include "backends/desktop/settings_panel.h"
#include "backends/desktop/widget_painter.h"
#include "kits/input/action_map.h"
#include "platform/core/process_context.h"
#include "platform/core/world.h"
#include "platform/services/device.h"
#include "platform/services/pointer_control.h"
#include "platform/ui/widget_input.h"
#endif

namespace hero_city {

namespace {

constexpr int kNoRun = 2;

}  // namespace

#if HERO_CITY_DESKTOP

namespace {

/// What the window does for its player around the game's own frame: the settings panel, mouse look,
/// pausing the level when the player leaves it, the frame-rate counter, the remembered window.
class WindowPlay {
public:
    /// `watching`: the bot, a replay or a screenshot plays; the player only watches. `player`: the
    /// recorded player's input, which the keys and clicks go through; none when nothing is recorded.
    /// `widgets`: the painter of the game's widgets, whose presses are theirs; it outlives this.
    WindowPlay(DesktopWindow& window, HeadlessGame& game, const DesktopGameOptions& options, bool watching,
               PlayerDriver* player, const WidgetPainter& widgets)
        : window_(window),
          widgets_(widgets),
          world_(game.world()),
          settings_(world_.context().prefs(), world_.log()),
          watching_(watching),
          player_(player),
          clicks_(player != nullptr ? recorded_clicks_ : game.widget_input()) {
        const DesktopPrefs& prefs = settings_.prefs();
        if (!options.window_size_given) window_.resize(prefs.window_width, prefs.window_height);
        window_.windowed_size(asked_width_, asked_height_);
        const bool fullscreen = options.fullscreen || (!options.window_size_given && prefs.fullscreen);
        if (fullscreen != window_.fullscreen()) window_.set_fullscreen(fullscreen);
        apply_keys();
    }

    bool watching() const { return watching_; }
    /// Where the player's clicks go: the game's widget input, or the recording.
    WidgetInput& clicks() { return clicks_; }
    /// The clicks since the last frame reach the recording, and through it this frame.
    void hand_over_clicks() {
        if (player_ != nullptr) player_->clicked(recorded_clicks_.take_pending());
    }
    /// The player's volume from the settings, 0 to 1.
    float player_volume() const { return static_cast<float>(settings_.prefs().volume_percent) / 100.0f; }

    /// Takes the frame's events and acts on them; false when the player closed the window.
    bool take_events() {
        EventRouting routing;
        routing.keys_to_game = !watching_ && !settings_.is_open();
        routing.widgets_catch = [this](float x, float y) { return widgets_.catches_touches_at(x, y); };
        const WindowEvents events =
            window_.poll(player_ != nullptr ? player_->keys() : world_.input(), routing);
        if (events.close) return false;
        if (events.frame_rate_key) counter_.shown = !counter_.shown;
        if (events.fullscreen_key) set_fullscreen(!window_.fullscreen());
        if (events.resized) remember_window_size();
        if (events.settings_key) {
            if (settings_.is_open()) {
                settings_.close();
            } else {
                open_settings();
            }
        } else if (settings_.is_open()) {
            answer_settings(events);
        } else if (!watching_) {
            answer_player(events);
        }
        if (events.focus_lost && !watching_) {
            free_pointer();
            LevelPause::pause(world_, clicks_);
        }
        follow_pointer();
        return true;
    }

    /// The level's help names the keys bound now; before the game's widgets are painted, so it never
    /// shows the default keys for a frame.
    void name_bound_keys() {
        // The help opens only from the pause menu, which stops time: a level in play is not searched.
        if (world_.context().time_scale == 0.0f && LevelPause::paused(world_)) help_.show(world_);
    }

    /// Draws the window's own panels over the game's widgets.
    void draw_overlays(double frame_seconds) {
        counter_.add_frame(frame_seconds);
        if (settings_.is_open()) {
            draw_settings();
        } else if (!watching_ && LevelPause::paused(world_) &&
                   SettingsPanel::draw_opener(window_.width(), window_.height())) {
            settings_.open();
        }
        counter_.draw();
    }

private:
    void apply_keys() {
        if (ActionMap* actions = ActionMap::of(world_)) actions->keys = settings_.prefs().keys;
        help_.follow(settings_.prefs().keys);
    }

    void set_fullscreen(bool fullscreen) {
        window_.set_fullscreen(fullscreen);
        settings_.set_fullscreen(window_.fullscreen());
    }

    /// Only a size the player gave the window is kept: not the one a flag asked for, nor the screen's
    /// while fullscreen.
    void remember_window_size() {
        if (window_.fullscreen()) return;
        int width = 0;
        int height = 0;
        window_.windowed_size(width, height);
        if (width == asked_width_ && height == asked_height_) return;
        asked_width_ = width;
        asked_height_ = height;
        settings_.set_window_size(width, height);
    }

    void open_settings() {
        settings_.open();
        free_pointer();
        // The level waits behind the panel, as it does behind its own pause menu.
        if (!watching_) LevelPause::pause(world_, clicks_);
    }

    void answer_settings(const WindowEvents& events) {
        if (settings_.waiting_slot()) {
            // Escape gives up the rebinding only; a second Escape closes the panel.
            const std::optional<Key> key = events.escape_pressed ? std::optional<Key>(Key::Escape)
                                           : events.key_pressed  ? events.key_pressed
                                                                 : events.button_pressed;
            if (key && settings_.offer_key(*key)) apply_keys();
            return;
        }
        if (events.escape_pressed) {
            settings_.close();
        } else if (events.key_pressed == Key::UpArrow) {
            settings_.move_selection(-1);
        } else if (events.key_pressed == Key::DownArrow) {
            settings_.move_selection(1);
        } else if (events.key_pressed == Key::Return) {
            settings_.begin_rebind(settings_.selected_slot());
        }
    }

    void answer_player(const WindowEvents& events) {
        // Escape always, as the window's own panels take it, and the key the player bound to going back,
        // which the help names.
        const Key back = settings_.prefs().keys.key_of(Action::Back);
        if (events.escape_pressed || events.key_pressed == back) {
            // It frees the pointer and pauses, as the pause button would; over the pause menu it closes
            // the dialogue on top, and on the menu itself it resumes.
            free_pointer();
            LevelPause::back(world_, clicks_);
        }
        if (events.view_clicked && LevelPause::level_playing(world_)) {
            PointerControl& pointer = world_.context().pointer();
            pointer.set_lock_mode(PointerLockMode::Locked);
            pointer.set_visible(false);
        }
    }

    void free_pointer() {
        PointerControl& pointer = world_.context().pointer();
        if (pointer.lock_mode() == PointerLockMode::None) return;
        pointer.set_lock_mode(PointerLockMode::None);
        pointer.set_visible(true);
    }

    /// The mouse looks around while the game holds its pointer in a level being played; menus, panels
    /// and dialogs get it back.
    void follow_pointer() {
        const bool wanted = world_.context().pointer().lock_mode() == PointerLockMode::Locked;
        if (wanted && (watching_ || settings_.is_open() || !LevelPause::level_playing(world_)))
            free_pointer();
        window_.capture_pointer(world_.context().pointer().lock_mode() == PointerLockMode::Locked);
    }

    void draw_settings() {
        const DesktopPrefs& prefs = settings_.prefs();
        rows_.clear();
        for (std::size_t slot = 0; slot < kBindingSlotCount; ++slot) {
            SettingsPanel::Row row;
            row.label = binding_slots()[slot].label;
            row.key = key_label(bound_key(prefs.keys, slot));
            row.waiting = settings_.waiting_slot() == slot;
            row.selected = settings_.selected_slot() == slot;
            row.conflicts = settings_.conflicts_of(slot);
            rows_.push_back(std::move(row));
        }
        int volume = prefs.volume_percent;
        bool fullscreen = window_.fullscreen();
        const SettingsPanel::Choice choice =
            SettingsPanel::draw(rows_, volume, fullscreen, window_.width(), window_.height());
        if (choice.rebind >= 0) settings_.begin_rebind(static_cast<std::size_t>(choice.rebind));
        if (choice.reset) {
            settings_.reset_keys();
            apply_keys();
        }
        if (choice.volume_changed) settings_.set_volume(volume);
        if (choice.fullscreen_changed) set_fullscreen(fullscreen);
        if (choice.close) settings_.close();
    }

    DesktopWindow& window_;
    const WidgetPainter& widgets_;
    World& world_;
    DesktopSettings settings_;
    const bool watching_;
    PlayerDriver* player_;
    WidgetInput recorded_clicks_;  // never a step of the world: its clicks go through the recording
    WidgetInput& clicks_;
    FrameRateCounter counter_;
    LevelHelp help_;
    std::vector<SettingsPanel::Row> rows_;
    int asked_width_ = 0;  // the window size last asked for or kept, pixels
    int asked_height_ = 0;
};

}  // namespace

int run_desktop_game(DesktopGameOptions options, std::ostream& out, std::ostream& err) {
    DesktopWindow::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    Result<std::unique_ptr<DesktopWindow>> opened = DesktopWindow::open(settings);
    if (!opened.ok()) {
        err << "hero-city: " << opened.error() << "; run it with --headless\n";
        return kNoRun;
    }
    DesktopWindow& window = *opened.value();
    options.game.screen_width = window.width();
    options.game.screen_height = window.height();
    const bool taking_screenshot = !options.screenshot_path.empty();
    options.game.screenshot_path = options.screenshot_path;
    if (taking_screenshot)
        options.game.max_frames = std::min(options.game.max_frames, options.screenshot_frames);
    // A recorded player plays through the recording, so its replay plays the same run.
    PlayerDriver* player = nullptr;
    if (!options.game.record_path.empty() && options.game.driver == nullptr && !taking_screenshot) {
        auto driver = std::make_unique<PlayerDriver>();
        player = driver.get();
        options.game.driver = std::move(driver);
    }
    const bool watching = (options.game.driver != nullptr && player == nullptr) || taking_screenshot;
    // A player at the keys sees how his level ended, goes on from its panel and plays for as long as he
    // likes (the hour's bound is for runs nobody ends); a watched or recorded run ends where its headless
    // run ends, so both tell the same story.
    if (!watching && player == nullptr) {
        options.game.ends_when_decided = false;
        if (!options.max_frames_given) options.game.max_frames = std::numeric_limits<std::uint64_t>::max();
    }
    // The context owns the speaker; this stays valid until the game finishes.
    SdlAudioOutput* speaker = nullptr;
    if (Result<std::unique_ptr<SdlAudioOutput>> audio = SdlAudioOutput::open(); audio.ok()) {
        speaker = audio.value().get();
        options.game.audio = std::move(audio).value();
    } else {
        err << "hero-city: " << audio.error() << "; the game runs silent\n";
    }
    HeadlessGame game(std::move(options.game), out, err);
    if (!game.ready()) return game.finish();

    int exit_code = 0;
    {
        WidgetPainter painter;
        WindowPlay play(window, game, options, watching, player, painter);
        window.reveal();
        SceneRenderer renderer;
        SceneCuesReader cues;
        OverlayPainter overlay;
        // A watched run's touch controls and ads take no presses, so it plays as it was made; a recorded
        // player's go through the recording, so its replay presses them at the same frames.
        std::optional<RecordedPresses> recorded_presses;
        if (player != nullptr) overlay.send_presses_to(&recorded_presses.emplace(*player));
        std::optional<SdlPointerFilter> pointer;
        if (!watching)
            pointer.emplace([&](const PointerEvent& e) { return overlay.pointer(game.world(), e, painter); });
        std::uint64_t frames = 0;
        bool taken = false;
        FramePacer pacer(FramePacer::Clock::now());
        while (true) {
            if (options.before_events) options.before_events(game, frames);
            if (!play.take_events()) break;
            const double measured = pacer.begin_frame(FramePacer::Clock::now());
            // A watched or recorded run steps at the fixed rate, so it plays (and a screenshot after N
            // frames shows) what the same run shows headless, whatever the machine's speed.
            const double frame_seconds =
                play.watching() || player != nullptr ? HeadlessGame::kFixedFrameSeconds : measured;
            play.hand_over_clicks();
            // The layout follows a resized window; the device tells the game's scripts the same size.
            game.set_screen(window.width(), window.height());
            if (!game.run_frame(frame_seconds)) break;
            if (speaker != nullptr) {
                speaker->mixer().set_player_volume(play.player_volume());
                speaker->listen(game.world());
            }
            ++frames;
            window.begin_frame();
            renderer.draw(game.world(), cues.read(game.world()), window.width(), window.height());
            overlay.paint_controls(game.world(), window.width(), window.height());
            play.name_bound_keys();
            painter.paint(game.world(), play.clicks(), window.width(), window.height());
            overlay.paint_ads(game.world(), window.width(), window.height());
            play.draw_overlays(measured);
            window.draw_widgets();
            if (taking_screenshot && frames == options.screenshot_frames) {
                if (Status saved = window.save_screenshot(options.screenshot_path); !saved.ok()) {
                    err << "hero-city: " << saved.error() << "\n";
                    exit_code = 1;
                }
                taken = true;
                break;
            }
            window.show();
            // A screenshot run wants its frame as soon as it can draw it; everything else runs at the
            // game's target rate.
            if (!taking_screenshot)
                std::this_thread::sleep_until(pacer.next_frame_at(
                    game.world().context().device().target_frame_rate(), window.refresh_rate()));
        }
        if (taking_screenshot && !taken) {
            err << "hero-city: the run ended after " << frames << " frames, before the screenshot\n";
            exit_code = 1;
        }
    }
    const int game_code = game.finish();
    return game_code != 0 ? game_code : exit_code;
}

#else

int run_desktop_game(DesktopGameOptions, std::ostream&, std::ostream& err) {
    err << "hero-city: this build has no window; run it with --headless\n";
    return kNoRun;
}

#endif

}  // namespace hero_city
