// The game in a real window (SDL's offscreen display with Mesa's software GL, silent audio), driven by
// the events a desktop player makes: keys reach the game as actions, a rebinding survives a restart,
// losing focus pauses the level and leaves it paused, the mouse looks around once it is captured,
// closing the window ends the run with the progress and the preferences on disk, and a player who
// presses anything leaves the same files a quit writes.
#include "app/desktop_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "app/autoplay_bot.h"
#include "app/input_recording.h"
#include "app/level_pause.h"
#include "app/player_driver.h"
#include "app/replay_driver.h"
#include "kits/input/action_map.h"
#include "kits/input/hero_touch_controls.h"
#include "level/game_manager.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/core/math.h"
#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/device.h"
#include "platform/services/pointer_control.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/ui/widget_input.h"
#include "support/link_opener_stand_in.h"
#include "support/monkey_driver.h"
#include "support/progress_files.h"
#include "support/screen_colours.h"
#include "support/temporary_folder.h"

#if HERO_CITY_DESKTOP
#include <SDL.h>
#include <stb_image.h>

#include "backends/desktop/ad_painter.h"
#endif

namespace hero_city {
namespace {

#if HERO_CITY_DESKTOP

void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void push_key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    push(e);
}

/// Down and up in one frame: the window sees the press, the game's held keys never change.
void tap_key(SDL_Keycode code) {
    push_key(code, true);
    push_key(code, false);
}

void push_window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
}

void push_button(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    push(e);
}

SDL_Event motion_event(int xrel, int yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    return e;
}

void push_motion(int xrel, int yrel) { push(motion_event(xrel, yrel)); }

/// Hands `event` to SDL, which may drop it on its way in: the window's pointer filter takes the drag of
/// a press on a touch control.
void offer(SDL_Event event) { ASSERT_GE(SDL_PushEvent(&event), 0) << SDL_GetError(); }

void push_quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
}

std::string file_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const PlayerActions& actions_of(HeadlessGame& game) { return *PlayerActions::of(game.world()); }

/// Presses the close button of whatever briefing or dialog is up, as the player would, until the
/// level plays; false while it does not.
bool dismiss_dialogs(HeadlessGame& game) {
    World& world = game.world();
    if (LevelPause::level_playing(world)) return true;
    for (Button* button : world.find_objects_of_type<Button>()) {
        if (button->object().name() == "Close Button" && button->can_be_pressed()) {
            game.widget_input().click(*button);
            break;
        }
    }
    return false;
}

class DesktopGame : public ::testing::Test {
protected:
    void SetUp() override {
        // No display and no sound card on a test machine: SDL's offscreen display draws through
        // Mesa's software GL.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }

    /// A run in level 1, in a small window, whose frames `script` drives.
    DesktopGameOptions level_one(std::function<void(HeadlessGame&, std::uint64_t)> script) const {
        DesktopGameOptions options;
        options.game.data_folder = folder_.path();
        options.game.start_level = 1;
        options.game.max_frames = 3000;
        options.game.quiet = true;
        options.width = 480;
        options.height = 270;
        options.window_size_given = true;
        options.before_events = std::move(script);
        return options;
    }

    /// What the run printed goes to `out_` and `err_`.
    int run(DesktopGameOptions options) {
        out_.str("");
        err_.str("");
        return run_desktop_game(std::move(options), out_, err_);
    }

    int run(std::function<void(HeadlessGame&, std::uint64_t)> script, std::uint64_t max_frames = 3000) {
        DesktopGameOptions options = level_one(std::move(script));
        options.game.max_frames = max_frames;
        return run(std::move(options));
    }

    std::string prefs_text() const { return file_text(folder_.path() + "/Preferences.json"); }

    TemporaryFolder folder_{"desktop-game"};
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(DesktopGame, ARebindingMadeInTheSettingsPanelDrivesTheActionAfterARestart) {
    // The panel by keyboard alone: F1 opens it, Down moves to the beam's row, Return waits for its
    // key, K is the key, F1 closes it. Each key is held for a frame, as a player's would be.
    std::vector<SDL_Keycode> keys{SDLK_F1};
    keys.insert(keys.end(), static_cast<std::size_t>(Action::Beam), SDLK_DOWN);
    keys.insert(keys.end(), {SDLK_RETURN, SDLK_k, SDLK_F1});
    constexpr std::uint64_t kFirstKeyFrame = 5;
    bool reached_the_game = false;
    EXPECT_EQ(run([&](HeadlessGame& game, std::uint64_t frame) {
                  // Down looks down and K is the beam by the end; neither may reach the game meanwhile.
                  if (actions_of(game).look().y < 0.0f || actions_of(game).held(Action::Beam))
                      reached_the_game = true;
                  if (frame < kFirstKeyFrame) return;
                  const std::uint64_t at = frame - kFirstKeyFrame;
                  if (at / 2 == keys.size()) push_window(SDL_WINDOWEVENT_CLOSE);
                  if (at / 2 >= keys.size()) return;
                  push_key(keys[at / 2], at % 2 == 0);
              }),
              0)
        << err_.str();
    EXPECT_FALSE(reached_the_game) << "the panel's keys stay off the game";
    EXPECT_NE(prefs_text().find("\"Desktop.Key.Beam\": 75"), std::string::npos) << prefs_text();
    EXPECT_TRUE(std::filesystem::exists(folder_.path() + "/SavedGame.json"));
    EXPECT_NE(out_.str().find("Summary of the run"), std::string::npos) << out_.str();

    bool k_fires = false;
    bool h_fires = false;
    EXPECT_EQ(run([&](HeadlessGame& game, std::uint64_t frame) {
                  if (frame == 10) push_key(SDLK_k, true);
                  if (frame == 13) {
                      k_fires = actions_of(game).held(Action::Beam);
                      push_key(SDLK_k, false);
                      push_key(SDLK_h, true);
                  }
                  if (frame == 16) {
                      h_fires = actions_of(game).held(Action::Beam);
                      push_key(SDLK_h, false);
                      push_quit();
                  }
              }),
              0)
        << err_.str();
    EXPECT_TRUE(k_fires) << "the new key";
    EXPECT_FALSE(h_fires) << "the old key no more";
}

TEST_F(DesktopGame, AMouseButtonPressedWhileTheSettingsWaitBindsTheAction) {
    EXPECT_EQ(run([&](HeadlessGame&, std::uint64_t frame) {
                  if (frame == 3) tap_key(SDLK_F1);
                  if (frame == 5) tap_key(SDLK_RETURN);  // the first row: jump
                  if (frame == 7) push_button(SDL_BUTTON_RIGHT, true);
                  if (frame == 8) push_button(SDL_BUTTON_RIGHT, false);
                  if (frame == 10) push_quit();
              }),
              0)
        << err_.str();
    EXPECT_NE(prefs_text().find("\"Desktop.Key.Jump\": 262"), std::string::npos) << prefs_text();
}

TEST_F(DesktopGame, KeysAndButtonsReachTheGameAsActions) {
    const struct {
        SDL_Keycode key;
        Action action;
    } keys[] = {{SDLK_SPACE, Action::Jump},  {SDLK_h, Action::Beam}, {SDLK_l, Action::Web},
                {SDLK_ESCAPE, Action::Back}, {SDLK_f, Action::Fly},  {SDLK_LSHIFT, Action::Sprint}};
    std::map<SDL_Keycode, bool> held;
    bool forward = false;
    EXPECT_EQ(run(
                  [&](HeadlessGame& game, std::uint64_t frame) {
                      const std::uint64_t at = frame - 10;
                      if (frame < 10 || at / 2 > std::size(keys)) return;
                      const std::size_t i = at / 2;
                      if (at % 2 == 0 && i < std::size(keys)) push_key(keys[i].key, true);
                      if (at % 2 == 1) {
                          if (i < std::size(keys)) {
                              held[keys[i].key] = actions_of(game).held(keys[i].action);
                              push_key(keys[i].key, false);
                          }
                          if (i == std::size(keys) - 1) push_key(SDLK_w, true);
                      }
                      if (i == std::size(keys)) {
                          forward = actions_of(game).move().y > 0.99f;
                          push_quit();
                      }
                  },
                  200),
              0)
        << err_.str();
    for (const auto& k : keys) {
        SCOPED_TRACE(SDL_GetKeyName(k.key));
        EXPECT_TRUE(held[k.key]);
    }
    EXPECT_TRUE(forward) << "W pushes the move stick forward";
}

/// A left-button event at window pixel (x, y); the overlay may take it on its way in.
void push_left_button_at(bool down, float x, float y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    ASSERT_GE(SDL_PushEvent(&e), 0) << SDL_GetError();
}

TEST_F(DesktopGame, AMousePressOnAHerosOnScreenButtonHoldsItsActionUntilItIsLetGo) {
    // Hero 1's beam button, right of the middle, in the 480 x 270 window.
    constexpr float kBeamX = 0.92f * 480.0f;
    constexpr float kBeamY = (1.0f - 0.5f) * 270.0f;
    std::uint64_t pressed_at = 0;
    bool beam_while_down = false;
    bool fire_while_down = true;
    bool beam_after_up = true;
    bool view_captured = true;
    EXPECT_EQ(run(
                  [&](HeadlessGame& game, std::uint64_t frame) {
                      if (pressed_at == 0) {
                          if (!dismiss_dialogs(game)) return;
                          push_left_button_at(true, kBeamX, kBeamY);
                          pressed_at = frame;
                      } else if (frame == pressed_at + 2) {
                          beam_while_down = actions_of(game).held(Action::Beam);
                          fire_while_down = actions_of(game).held(Action::Fire);
                          view_captured =
                              game.world().context().pointer().lock_mode() == PointerLockMode::Locked;
                          push_left_button_at(false, kBeamX, kBeamY);
                      } else if (frame == pressed_at + 4) {
                          beam_after_up = actions_of(game).held(Action::Beam);
                          push_quit();
                      }
                  },
                  1200),
              0)
        << err_.str();
    ASSERT_NE(pressed_at, 0u) << "the level never played";
    EXPECT_TRUE(beam_while_down);
    EXPECT_FALSE(fire_while_down) << "the press is the button's, not a shot";
    EXPECT_FALSE(view_captured) << "nor a click on the view that takes the mouse for looking";
    EXPECT_FALSE(beam_after_up);
}

TEST_F(DesktopGame, APressOnAPictureThatCatchesTouchesIsTheWidgetsNotAClickOnTheView) {
    // Places in the 480 x 270 window. The HUD's pictures only show, so a press on them is the view's;
    // the briefing's backdrop, still up, takes a press beside its button as a phone's finger.
    const struct {
        const char* picture;
        float x;
        float y;
        bool briefing_up;
        bool view_takes_it;
    } presses[] = {{"Health Bar", 0.17f * 480.0f, (1.0f - 0.93f) * 270.0f, false, true},
                   {"Crosshair", 0.5f * 480.0f, 0.5f * 270.0f, false, true},
                   {"Objective Dialog", 0.15f * 480.0f, 0.5f * 270.0f, true, false}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.picture);
        std::uint64_t pressed_at = 0;
        bool captured = false;
        bool fired = false;
        EXPECT_EQ(run(
                      [&](HeadlessGame& game, std::uint64_t frame) {
                          if (pressed_at == 0) {
                              if (frame <= 5) return;
                              if (!press.briefing_up && !dismiss_dialogs(game)) return;
                              const SceneObject* picture = game.world().find(press.picture);
                              ASSERT_NE(picture, nullptr);
                              if (!picture->active_in_hierarchy()) return;
                              push_left_button_at(true, press.x, press.y);
                              push_left_button_at(false, press.x, press.y);
                              pressed_at = frame;
                              return;
                          }
                          captured = captured ||
                                     game.world().context().pointer().lock_mode() == PointerLockMode::Locked;
                          fired = fired || actions_of(game).held(Action::Fire);
                          if (frame == pressed_at + 4) push_quit();
                      },
                      1200),
                  0)
            << err_.str();
        ASSERT_NE(pressed_at, 0u) << "the level never played";
        EXPECT_EQ(captured, press.view_takes_it) << "a click on the view takes the mouse for looking";
        EXPECT_FALSE(fired) << "the click that takes the mouse fires nothing";
    }
}

/// The text of the gameplay scene's help panel while it is open; empty otherwise.
std::string shown_help(const World& world) {
    const SceneObject* panel = world.find("HelpScreen");
    const SceneObject* text = panel != nullptr ? panel->find_child("Help Text") : nullptr;
    return text != nullptr ? text->get_component<TextLabel>()->text : std::string();
}

TEST_F(DesktopGame, TheHelpNamesTheBoundKeysAndEscapeClosesItBeforeResuming) {
    {
        // The player went back on B in an earlier run.
        std::ofstream prefs(folder_.path() + "/Preferences.json");
        prefs << "{\"Desktop.Key.Back\": 66}";
    }
    // Over the open help: F1, down to the beam's row, Return, K, F1; each key held for a frame.
    std::vector<SDL_Keycode> rebind{SDLK_F1};
    rebind.insert(rebind.end(), static_cast<std::size_t>(Action::Beam), SDLK_DOWN);
    rebind.insert(rebind.end(), {SDLK_RETURN, SDLK_k, SDLK_F1});
    const std::uint64_t rebound_at = 6 + 2 * rebind.size() + 2;
    std::uint64_t started = 0;
    bool paused_by_b = false;
    std::string help_before;
    std::string help_after;
    bool help_closed = false;
    bool resumed = false;
    EXPECT_EQ(run([&](HeadlessGame& game, std::uint64_t frame) {
                  World& world = game.world();
                  if (started == 0) {
                      if (frame <= 5 || !dismiss_dialogs(game)) return;
                      tap_key(SDLK_b);
                      started = frame;
                      return;
                  }
                  const std::uint64_t at = frame - started;
                  const bool stopped = LevelPause::paused(world) && world.context().time_scale == 0.0f;
                  if (at == 3) {
                      paused_by_b = stopped;
                      if (SceneObject* help = world.find("Help Button"))
                          game.widget_input().click(*help->get_component<Button>());
                  }
                  if (at == 5) help_before = shown_help(world);
                  if (at >= 6 && at < 6 + 2 * rebind.size()) push_key(rebind[(at - 6) / 2], at % 2 == 0);
                  if (at == rebound_at) {
                      help_after = shown_help(world);
                      tap_key(SDLK_ESCAPE);
                  }
                  if (at == rebound_at + 3) {
                      help_closed = shown_help(world).empty() && stopped;
                      tap_key(SDLK_ESCAPE);
                  }
                  if (at == rebound_at + 6) {
                      resumed = !LevelPause::paused(world) && world.context().time_scale == 1.0f;
                      push_quit();
                  }
              }),
              0)
        << err_.str();
    ASSERT_NE(started, 0u) << "the level never played";
    EXPECT_TRUE(paused_by_b) << "the bound back key pauses the level";
    EXPECT_NE(help_before.find("H fires the beam"), std::string::npos) << help_before;
    EXPECT_NE(help_before.find("B goes back"), std::string::npos) << help_before;
    EXPECT_NE(help_after.find("K fires the beam"), std::string::npos)
        << "a rebinding shows at once: " << help_after;
    EXPECT_TRUE(help_closed) << "Escape closes the help and leaves the pause menu up";
    EXPECT_TRUE(resumed) << "a second Escape resumes";
}

TEST_F(DesktopGame, LosingFocusPausesTheLevelAndGettingItBackDoesNotResume) {
    std::uint64_t focus_lost_at = 0;
    bool paused_after_loss = false;
    bool still_paused = false;
    bool time_stopped = false;
    EXPECT_EQ(run([&](HeadlessGame& game, std::uint64_t frame) {
                  World& world = game.world();
                  if (focus_lost_at == 0) {
                      if (frame > 5 && dismiss_dialogs(game)) {
                          push_window(SDL_WINDOWEVENT_FOCUS_LOST);
                          focus_lost_at = frame;
                      }
                      return;
                  }
                  if (frame == focus_lost_at + 3) {
                      paused_after_loss = LevelPause::paused(world);
                      time_stopped = world.context().time_scale == 0.0f;
                      push_window(SDL_WINDOWEVENT_FOCUS_GAINED);
                  }
                  if (frame == focus_lost_at + 60) {
                      still_paused = LevelPause::paused(world) && world.context().time_scale == 0.0f;
                      push_quit();
                  }
              }),
              0)
        << err_.str();
    ASSERT_NE(focus_lost_at, 0u) << "the level never played";
    EXPECT_TRUE(paused_after_loss) << "the pause menu is up";
    EXPECT_TRUE(time_stopped);
    EXPECT_TRUE(still_paused) << "only the player resumes";
}

TEST_F(DesktopGame, AClickOnTheViewCapturesTheMouseForLookingAndEscapeFreesItAndPauses) {
    std::uint64_t clicked_at = 0;
    bool locked = false;
    bool fired_by_capturing_click = false;
    float turned = 0.0f;
    bool fires_once_captured = false;
    bool freed = false;
    bool paused = false;
    bool resumed = false;
    EXPECT_EQ(run([&](HeadlessGame& game, std::uint64_t frame) {
                  World& world = game.world();
                  PointerControl& pointer = world.context().pointer();
                  if (clicked_at == 0) {
                      if (frame > 5 && dismiss_dialogs(game)) {
                          push_button(SDL_BUTTON_LEFT, true);
                          push_button(SDL_BUTTON_LEFT, false);
                          clicked_at = frame;
                      }
                      return;
                  }
                  const std::uint64_t at = frame - clicked_at;
                  if (at == 1) fired_by_capturing_click = actions_of(game).held(Action::Fire);
                  if (at == 2) {
                      locked = pointer.lock_mode() == PointerLockMode::Locked;
                      push_motion(40, -10);
                      push_button(SDL_BUTTON_LEFT, true);
                  }
                  if (at == 3) {
                      turned = actions_of(game).look().x;
                      fires_once_captured = actions_of(game).held(Action::Fire);
                      push_button(SDL_BUTTON_LEFT, false);
                      tap_key(SDLK_ESCAPE);
                  }
                  if (at == 6) {
                      freed = pointer.lock_mode() == PointerLockMode::None && pointer.visible();
                      paused = LevelPause::paused(world) && world.context().time_scale == 0.0f;
                      tap_key(SDLK_ESCAPE);
                  }
                  if (at == 9) {
                      resumed = !LevelPause::paused(world) && world.context().time_scale == 1.0f;
                      push_quit();
                  }
              }),
              0)
        << err_.str();
    ASSERT_NE(clicked_at, 0u) << "the level never played";
    EXPECT_FALSE(fired_by_capturing_click) << "the click that captures fires nothing";
    EXPECT_TRUE(locked);
    EXPECT_FLOAT_EQ(turned, 40 * KeyBindings{}.mouse_degrees_per_pixel);
    EXPECT_TRUE(fires_once_captured);
    EXPECT_TRUE(freed);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(resumed) << "a second Escape resumes";
}

TEST_F(DesktopGame, TheWindowOpensAtTheSizeThePlayerLeftItAtUnlessAFlagSaysOtherwise) {
    {
        std::ofstream prefs(folder_.path() + "/Preferences.json");
        prefs << R"({"Desktop.WindowWidth": 800, "Desktop.WindowHeight": 500, "Desktop.Key.Web": 12345})";
    }
    std::vector<std::string> warnings;
    const auto screen_of = [&](bool size_given) {
        int width = 0;
        DesktopGameOptions options = level_one([&](HeadlessGame& game, std::uint64_t frame) {
            if (frame == 2) {
                width = game.world().context().device().screen_width();
                warnings = game.world().log().texts(LogLevel::Warning);
                push_quit();
            }
        });
        options.window_size_given = size_given;
        EXPECT_EQ(run(std::move(options)), 0) << err_.str();
        return width;
    };
    EXPECT_EQ(screen_of(false), 800) << "the remembered size";
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "Key binding \"Desktop.Key.Web\" is 12345, which is no key; Web stays on L"),
              warnings.end());
    EXPECT_EQ(screen_of(true), 480) << "--windowed";
    EXPECT_NE(prefs_text().find("\"Desktop.WindowWidth\": 800"), std::string::npos)
        << "a flag's size is not kept: " << prefs_text();
    EXPECT_NE(prefs_text().find("\"Desktop.Key.Web\": 12345"), std::string::npos)
        << "a bad binding stays in the file until the player rebinds it";
}

TEST_F(DesktopGame, TheMainMenusExitDialogueEndsTheRunCleanly) {
    // The clicks the widget painter hands the game when the menu's buttons are pressed (the offscreen
    // display gives the window no keyboard focus, so ImGui never sees its pointer).
    std::uint64_t menu_at = 0;
    std::uint64_t last_frame = 0;
    DesktopGameOptions options = level_one([&](HeadlessGame& game, std::uint64_t frame) {
        last_frame = frame;
        const World& world = game.world();
        if (menu_at == 0 && world.scene_name() == "MainMenu" && world.find("Exit Button") != nullptr)
            menu_at = frame;
        if (menu_at == 0) return;
        const char* press = frame == menu_at       ? "Exit Button"
                            : frame == menu_at + 5 ? "Exit Yes Button"
                                                   : nullptr;
        if (press == nullptr) return;
        SceneObject* object = world.find(press);
        ASSERT_NE(object, nullptr) << press;
        game.widget_input().click(*object->get_component<Button>());
    });
    options.game.start_level = 0;
    options.game.max_frames = 900;
    EXPECT_EQ(run(std::move(options)), 0) << err_.str();
    ASSERT_NE(menu_at, 0u) << "the main menu never came up";
    EXPECT_LE(last_frame, menu_at + 6) << "Yes ends the run";
    EXPECT_TRUE(std::filesystem::exists(folder_.path() + "/SavedGame.json"));
    EXPECT_NE(out_.str().find("saved progress: Level 1, Coins 0"), std::string::npos) << out_.str();
}

TEST_F(DesktopGame, AResizedWindowIsFollowedByTheLayoutAndRemembered) {
    int screen_width = 0;
    int screen_height = 0;
    EXPECT_EQ(run([&](HeadlessGame& game, std::uint64_t frame) {
                  if (frame == 3) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 800, 450);
                  if (frame == 6) {
                      screen_width = game.world().context().device().screen_width();
                      screen_height = game.world().context().device().screen_height();
                      tap_key(SDLK_F11);
                  }
                  if (frame == 8) push_quit();
              }),
              0)
        << err_.str();
    EXPECT_EQ(screen_width, 800);
    EXPECT_EQ(screen_height, 450);
    const std::string prefs = prefs_text();
    EXPECT_NE(prefs.find("\"Desktop.WindowWidth\": 800"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\"Desktop.WindowHeight\": 450"), std::string::npos) << prefs;
    EXPECT_NE(prefs.find("\"Desktop.Fullscreen\": 1"), std::string::npos) << "F11: " << prefs;
}

TEST_F(DesktopGame, ARecordedPlayerIsReplayedExactlyWithNoWindow) {
    const std::string recording = folder_.path() + "/run.txt";
    constexpr std::uint64_t kFrames = 150;
    Vec3 played_to;
    Vec3 started_at;
    DesktopGameOptions options = level_one([&](HeadlessGame& game, std::uint64_t frame) {
        const SceneObject* hero = game.world().find_with_tag("Player");
        if (frame == 2 && hero != nullptr) started_at = hero->position();
        if (frame == 10) push_key(SDLK_w, true);
        if (frame == 40) push_key(SDLK_d, true);
        if (frame == 60) push_key(SDLK_SPACE, true);
        if (frame == 62) push_key(SDLK_SPACE, false);
        if (frame == 90) push_key(SDLK_RIGHT, true);
        if (frame == 120) push_key(SDLK_w, false);
        if (frame == kFrames) {
            if (hero != nullptr) played_to = hero->position();
            push_quit();
        }
    });
    options.game.record_path = recording;
    ASSERT_EQ(run(std::move(options)), 0) << err_.str();
    EXPECT_GT(distance(started_at, played_to), 1.0f) << "the player walked";

    Result<InputRecording> recorded = InputRecording::load(recording);
    ASSERT_TRUE(recorded.ok()) << recorded.error();
    EXPECT_EQ(recorded.value().frames, kFrames);
    EXPECT_EQ(recorded.value().input_at(20).move.y, 1.0f) << "W";
    EXPECT_TRUE(recorded.value().input_at(61).held[static_cast<std::size_t>(Action::Jump)]);
    EXPECT_GT(recorded.value().input_at(100).turn.x, 0.0f) << "the right arrow turns the view";

    TemporaryFolder fresh("desktop-replay");
    HeadlessGameOptions replay;
    replay.data_folder = fresh.path();
    replay.start_level = recorded.value().start_level;
    replay.seed = recorded.value().seed;
    replay.max_frames = recorded.value().frames;
    replay.quiet = true;
    replay.driver = std::make_unique<ReplayDriver>(std::move(recorded).value());
    std::ostringstream out;
    std::ostringstream err;
    HeadlessGame headless(std::move(replay), out, err);
    while (headless.run_frame()) {
    }
    const SceneObject* hero = headless.world().find_with_tag("Player");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->position(), played_to);
    EXPECT_EQ(headless.finish(), 0) << err.str();
}

TEST_F(DesktopGame, TheBotsRecordedRunReplaysInTheWindowAsItPlayedHeadless) {
    constexpr std::uint64_t kFrames = 240;
    const std::string recording = folder_.path() + "/bot.txt";
    Vec3 headless_at;
    {
        TemporaryFolder headless_folder("desktop-bot");
        HeadlessGameOptions bot;
        bot.data_folder = headless_folder.path();
        bot.start_level = 2;
        bot.seed = 7;
        bot.max_frames = kFrames;
        bot.quiet = true;
        bot.record_path = recording;
        bot.driver = make_autoplay_bot(bot.seed);
        std::ostringstream out;
        std::ostringstream err;
        HeadlessGame game(std::move(bot), out, err);
        while (game.run_frame()) {
        }
        const SceneObject* hero = game.world().find_with_tag("Player");
        ASSERT_NE(hero, nullptr);
        headless_at = hero->position();
        ASSERT_EQ(game.finish(), 0) << err.str();
    }
    Result<InputRecording> recorded = InputRecording::load(recording);
    ASSERT_TRUE(recorded.ok()) << recorded.error();
    Vec3 window_at;
    bool my_keys_drove_it = false;
    DesktopGameOptions options = level_one([&](HeadlessGame& game, std::uint64_t frame) {
        // The watcher's keys drive nothing, or the replay would be another run.
        if (frame == 10) push_key(SDLK_s, true);
        if (game.world().input().key(Key::S)) my_keys_drove_it = true;
        // Called once more after the last frame, before the run sees it is over.
        if (frame == kFrames) window_at = game.world().find_with_tag("Player")->position();
    });
    options.game.start_level = recorded.value().start_level;
    options.game.seed = recorded.value().seed;
    options.game.max_frames = recorded.value().frames;
    options.game.driver = std::make_unique<ReplayDriver>(std::move(recorded).value());
    EXPECT_EQ(run(std::move(options)), 0) << err_.str();
    EXPECT_FALSE(my_keys_drove_it);
    EXPECT_EQ(window_at, headless_at);
    EXPECT_GT(distance(headless_at, Vec3{}), 0.0f);
}

/// The pointer moved to window pixel (x, y) with the left button held, as a drag makes it.
void push_drag_to(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
    ASSERT_GE(SDL_PushEvent(&e), 0) << SDL_GetError();
}

bool interstitial_on_screen() {
    std::vector<AdState> ads;
    if (AdsSdk* sdk = AdsSdk::current()) sdk->live_ads(ads);
    return std::any_of(ads.begin(), ads.end(),
                       [](const AdState& ad) { return ad.kind == AdKind::Interstitial && ad.showing; });
}

/// Gets through the menus and the level's dialogs as the autoplay bot does, by clicks that the test
/// hands the game itself rather than the recorded player, and shows the game's interstitial a while
/// into the level: called before each frame of the window's run and of its replay, on the same game, it
/// does the same at the same frames in both. It writes down, frame by frame, what the run shows of the
/// presses under test.
class MenuScaffold {
public:
    /// Frames into the level at which the interstitial shows.
    static constexpr std::uint64_t kAdAt = 110;

    void before_frame(HeadlessGame& game, std::uint64_t frame) {
        World& world = game.world();
        for (const std::string& path : bot_->next_frame(world, frame).clicks)
            for (Button* button : world.find_objects_of_type<Button>())
                if (object_path(button->object()) == path) game.widget_input().click(*button);
        const bool in_level = world.scene_name() == "GamePlay";
        if (playing_at == 0 && in_level && LevelPause::level_playing(world)) playing_at = frame;
        if (playing_at != 0 && frame == playing_at + kAdAt &&
            Quorvane::AdManager::isInterstitialAvailable()) {
            Quorvane::AdManager::ShowInterstitial();
            ad_shown = true;
        }
        const SceneObject* hero = in_level ? world.find_with_tag("Player") : nullptr;
        const PlayerActions& actions = *PlayerActions::of(world);
        std::ostringstream line;
        line << frame << " " << world.scene_name() << " ad " << interstitial_on_screen() << " beam "
             << actions.held(Action::Beam) << " fire " << actions.held(Action::Fire) << " move "
             << actions.move().x << "," << actions.move().y;
        if (hero != nullptr) line << " hero " << hero->position().x << "," << hero->position().z;
        trace.push_back(line.str());
    }

    std::vector<std::string> trace;
    std::uint64_t playing_at = 0;  ///< the first frame of the level being played; 0 before
    bool ad_shown = false;

private:
    std::unique_ptr<InputDriver> bot_ = make_autoplay_bot(5);
};

TEST_F(DesktopGame, ARecordedPlayersTouchControlsAndAdClosesReplayExactlyWithNoWindow) {
    // Hero 1's beam button and move stick in the 480 x 270 window, and the ad's close button.
    constexpr float kBeamX = 0.92f * 480.0f;
    constexpr float kBeamY = (1.0f - 0.5f) * 270.0f;
    constexpr float kStickX = kMoveStickPlace.x * 480.0f;
    constexpr float kStickY = (1.0f - kMoveStickPlace.y) * 270.0f;
    constexpr float kStickRim = kMoveStickRadius * 270.0f;
    constexpr std::uint64_t kCloseAt = MenuScaffold::kAdAt + 5;
    const PixelBox close = AdPainter::close_button(480, 270);
    const std::string recording = folder_.path() + "/touches.txt";
    MenuScaffold window_run;
    DesktopGameOptions options = level_one([&](HeadlessGame& game, std::uint64_t frame) {
        window_run.before_frame(game, frame);
        if (window_run.playing_at == 0) return;
        // The beam held for half a second, then the move stick dragged forward past its rim for a
        // second, a little to the right; then the interstitial closed with a click.
        const std::uint64_t t = frame - window_run.playing_at;
        if (t == 1) push_left_button_at(true, kBeamX, kBeamY);
        if (t == 30) push_left_button_at(false, kBeamX, kBeamY);
        if (t == 40) push_left_button_at(true, kStickX, kStickY);
        if (t == 42) push_drag_to(kStickX + kStickRim * 0.3f, kStickY - kStickRim * 0.6f);
        if (t == 44) push_drag_to(kStickX + kStickRim * 0.4f, kStickY - kStickRim * 1.5f);
        if (t == 100) push_left_button_at(false, kStickX + kStickRim * 0.4f, kStickY - kStickRim * 1.5f);
        if (t == kCloseAt) {
            push_left_button_at(true, close.middle_x(), close.middle_y());
            push_left_button_at(false, close.middle_x(), close.middle_y());
        }
        if (t == kCloseAt + 20) push_quit();
    });
    options.game.start_level = 0;
    options.game.seed = 11;
    options.game.quiet = false;
    options.game.record_path = recording;
    ASSERT_EQ(run(std::move(options)), 0) << err_.str();
    const std::string window_account = out_.str();
    ASSERT_NE(window_run.playing_at, 0u) << "the level never played";
    ASSERT_TRUE(window_run.ad_shown) << "no interstitial ready in the level";

    const std::string text = file_text(recording);
    EXPECT_EQ(text.substr(0, 28), "hero-city input recording 2\n");
    for (const char* word : {" close-ad", " press \"", " release \"", " stick \"", " slide \"", " lift \""})
        EXPECT_NE(text.find(word), std::string::npos) << word << " in\n" << text;
    EXPECT_EQ(text.find("hold Fire"), std::string::npos) << "no press fell through to the game as a shot";

    Result<InputRecording> recorded = InputRecording::load(recording);
    ASSERT_TRUE(recorded.ok()) << recorded.error();
    EXPECT_TRUE(recorded.value().skipped_lines().empty());
    const auto replay_of = [&recorded](const std::string& folder) {
        HeadlessGameOptions replay;
        replay.data_folder = folder;
        replay.start_level = recorded.value().start_level;
        replay.seed = recorded.value().seed;
        replay.max_frames = recorded.value().frames;
        replay.driver = std::make_unique<ReplayDriver>(recorded.value());
        return replay;
    };
    TemporaryFolder fresh("desktop-touch-replay");
    HeadlessGameOptions replay = replay_of(fresh.path());
    std::ostringstream out;
    std::ostringstream err;
    MenuScaffold headless_run;
    {
        HeadlessGame headless(std::move(replay), out, err);
        for (std::uint64_t frame = 0;; ++frame) {
            headless_run.before_frame(headless, frame);
            if (!headless.run_frame()) break;
        }
        EXPECT_EQ(headless.finish(), 0) << err.str();
    }
    // The window's hook runs once more after its last frame, as the replay's loop does.
    ASSERT_EQ(headless_run.trace.size(), window_run.trace.size());
    for (std::size_t i = 0; i < window_run.trace.size(); ++i)
        ASSERT_EQ(headless_run.trace[i], window_run.trace[i]) << "frame " << i;
    EXPECT_EQ(out.str(), window_account);

    // Watched in the window, the replay presses the controls and closes the ad where the player did.
    TemporaryFolder watched_folder("desktop-touch-watch");
    MenuScaffold watched_run;
    DesktopGameOptions watch =
        level_one([&](HeadlessGame& game, std::uint64_t frame) { watched_run.before_frame(game, frame); });
    watch.game = replay_of(watched_folder.path());
    ASSERT_EQ(run(std::move(watch)), 0) << err_.str();
    EXPECT_EQ(watched_run.trace, window_run.trace);
    EXPECT_EQ(out_.str(), window_account);

    // What the presses did in the window's run (and so in its replay).
    const auto seen = [&](std::uint64_t t) { return window_run.trace[window_run.playing_at + t]; };
    EXPECT_NE(seen(10).find("beam 1"), std::string::npos) << seen(10);
    EXPECT_NE(seen(35).find("beam 0"), std::string::npos) << seen(35);
    EXPECT_NE(seen(80).find("move 0."), std::string::npos) << "pushed forward and right: " << seen(80);
    EXPECT_NE(seen(105).find("move 0,0"), std::string::npos) << seen(105);
    EXPECT_NE(seen(kCloseAt).find("ad 1"), std::string::npos) << seen(kCloseAt);
    EXPECT_NE(seen(kCloseAt + 3).find("ad 0"), std::string::npos)
        << "closed by the click, long before its end";
}

/// A place on the screen as a fraction from the bottom left, and what should be seen in at least one
/// of the pixels around it (text and edges are smoothed), or in `every` one: the next pixel on each
/// side, or `reach` pixels to each side along a line of text.
struct Seen {
    const char* what;
    float x;
    float y;
    bool (*looks)(Rgb);
    int reach = 1;
    bool every = false;
};

bool is_win_gold(Rgb c) { return c.r > 200 && c.g > 170 && c.b < 110; }
bool is_loss_red(Rgb c) { return c.r > 200 && c.g < 110 && c.b < 110; }
bool is_not_button(Rgb c) { return !is_button_blue(c); }
bool is_not_red(Rgb c) { return !is_red(c); }
/// What lies under an end panel: a shadow of itself.
bool is_dim(Rgb c) { return std::max({c.r, c.g, c.b}) < 70; }

/// Which pixels of `places` in the PNG at `path` do not look as they should, one line each.
std::string unseen_places(const std::string& path, const std::vector<Seen>& places) {
    int w = 0;
    int h = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
    if (pixels == nullptr) return std::string("no picture: ") + stbi_failure_reason();
    std::string unseen;
    for (const Seen& p : places) {
        const int px = static_cast<int>(p.x * static_cast<float>(w));
        const int py = static_cast<int>((1.0f - p.y) * static_cast<float>(h));
        int looking = 0;
        int looked_at = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -p.reach; dx <= p.reach; ++dx) {
                const int x = std::clamp(px + dx, 0, w - 1);
                const int y = std::clamp(py + dy, 0, h - 1);
                const unsigned char* at =
                    pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 3;
                looking += p.looks(Rgb{at[0], at[1], at[2]}) ? 1 : 0;
                ++looked_at;
            }
        const bool seen = p.every ? looking == looked_at : looking > 0;
        if (!seen) {
            const unsigned char* at =
                pixels + (static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + px) * 3;
            std::ostringstream line;
            line << p.what << ": pixel " << Rgb{at[0], at[1], at[2]} << "\n";
            unseen += line.str();
        }
    }
    stbi_image_free(pixels);
    return unseen;
}

/// The autoplay bot until the level's end panel is up; then it leaves the panel as it is, so the
/// panel stays to be looked at.
class PlaysToTheEnd final : public InputDriver {
public:
    FrameInput next_frame(const World& world, std::uint64_t frame) override {
        for (const char* panel : {"LevelComplete", "FinalComplete", "LevelFailed"}) {
            const SceneObject* o = world.find(panel);
            if (o != nullptr && o->active_in_hierarchy()) return FrameInput{};
        }
        return bot_->next_frame(world, frame);
    }

private:
    std::unique_ptr<InputDriver> bot_ = make_autoplay_bot(1);
};

/// How a level is brought to its end: the bot plays it, or nobody plays it until it is lost; or, for a
/// level the bot takes long over, its objectives are reported done as its missions would report them.
enum class LevelEnd { BotPlays, NobodyPlays, ReportedDone };

TEST_F(DesktopGame, TheEndPanelsOfAPlayedLevelShowTheirTitleAndButtonsInsideTheScreen) {
    // In the 640 x 360 window: a title's letters are some 12 pixels apart, a button's word lies in
    // its middle half, so each button is looked at beside its word.
    constexpr int kAlongTitle = 60;
    const struct {
        const char* panel;
        int level;
        LevelEnd end;
        std::uint64_t frames;  ///< the screenshot's: past the decision and the panel's two seconds
        std::vector<Seen> places;
    } ends[] = {
        {"LevelComplete",
         1,
         LevelEnd::BotPlays,
         240,
         {
             {"the title in gold", 0.5f, 0.7f, is_win_gold, kAlongTitle},
             {"Next", 0.3f, 0.32f, is_button_blue},
             {"Menu", 0.54f, 0.32f, is_button_blue},
             {"between the buttons", 0.5f, 0.32f, is_not_button},
             {"Next's right edge, inside the screen", 0.47f, 0.32f, is_button_blue},
         }},
        {"FinalComplete",
         12,
         LevelEnd::ReportedDone,
         240,
         {
             {"the title in gold", 0.5f, 0.7f, is_win_gold, kAlongTitle},
             {"Menu", 0.42f, 0.2f, is_button_blue},
             {"no Next", 0.3f, 0.32f, is_not_button},
         }},
        {"LevelFailed",
         11,
         LevelEnd::NobodyPlays,
         1000,
         {
             {"the title in red", 0.5f, 0.7f, is_loss_red, kAlongTitle},
             {"Retry", 0.3f, 0.32f, is_button_blue},
             {"Menu", 0.54f, 0.32f, is_button_blue},
             // The reason's icon and words keep clear of the crosshair in the middle of the screen.
             {"the reason's icon", 0.5f, 0.6f, is_red},
             {"no icon down to the crosshair", 0.5f, 0.545f, is_not_red},
             {"the reason's words", 0.5f, 0.43f, is_white, kAlongTitle},
             // Nobody closed the briefing: its words lie under the panel, too dim to read through it.
             {"the briefing's first line", 0.3f, 0.63f, is_dim, kAlongTitle, true},
         }},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.panel);
        const std::string shot = folder_.path() + "/" + end.panel + ".png";
        std::uint64_t panel_at = 0;
        DesktopGameOptions options = level_one([&](HeadlessGame& game, std::uint64_t frame) {
            const SceneObject* panel = game.world().find(end.panel);
            if (panel_at == 0 && panel != nullptr && panel->active_in_hierarchy()) panel_at = frame;
            if (end.end == LevelEnd::ReportedDone && GameManager::Instance().Objectives > 0 &&
                dismiss_dialogs(game))
                GameManager::Instance().TaskComplete();
        });
        options.game.start_level = end.level;
        if (end.end == LevelEnd::BotPlays) options.game.driver = std::make_unique<PlaysToTheEnd>();
        // The panel comes two seconds after the decision and stays until a button is pressed.
        options.game.ends_when_decided = false;
        options.width = 640;
        options.height = 360;
        options.screenshot_path = shot;
        options.screenshot_frames = end.frames;
        EXPECT_EQ(run(std::move(options)), 0) << err_.str();
        ASSERT_NE(panel_at, 0u) << "the level never ended:\n" << out_.str();
        EXPECT_EQ(unseen_places(shot, end.places), "");
    }
}

/// A player at the window who presses anything: each frame, at random from one seed, keys going down
/// and up (Escape, the help, the frame counter, fullscreen, the movement and action keys), mouse
/// presses at random points of the window, the mouse moving, clicks on the buttons that can be pressed
/// now (handed over as the widget painter hands them), the window resized and its focus lost.
class WindowMonkey {
public:
    explicit WindowMonkey(std::uint64_t seed) : random_(seed) {}

    void press_something(HeadlessGame& game) {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
        // The player drags the window's corner anywhere, down to a sliver, or the window loses and
        // gets back its focus.
        if (chance(1.0 / 100.0))
            SDL_SetWindowSize(window, static_cast<int>(pick(1600)) + 1, static_cast<int>(pick(900)) + 1);
        if (chance(1.0 / 120.0))
            push_window(chance(0.5) ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED);
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        static constexpr SDL_Keycode kKeys[] = {
            SDLK_ESCAPE, SDLK_F1,   SDLK_F3,    SDLK_F11,   SDLK_w, SDLK_a, SDLK_s,      SDLK_d,     SDLK_UP,
            SDLK_DOWN,   SDLK_LEFT, SDLK_RIGHT, SDLK_SPACE, SDLK_h, SDLK_l, SDLK_RETURN, SDLK_LSHIFT};
        if (chance(1.0 / 6.0)) {
            const SDL_Keycode key = kKeys[pick(std::size(kKeys))];
            push_key(key, !down_[key]);
            down_[key] = !down_[key];
        }
        if (chance(1.0 / 8.0)) {
            mouse_down_ = !mouse_down_;
            push_left_button_at(mouse_down_,
                                static_cast<float>(pick(static_cast<std::size_t>(std::max(width, 1)))),
                                static_cast<float>(pick(static_cast<std::size_t>(std::max(height, 1)))));
        }
        if (chance(1.0 / 4.0))
            offer(motion_event(static_cast<int>(pick(41)) - 20, static_cast<int>(pick(41)) - 20));
        if (chance(1.0 / 10.0)) {
            std::vector<Button*> pressable;
            std::vector<double> weights;
            for (Button* button : game.world().find_objects_of_type<Button>()) {
                if (!button->can_be_pressed()) continue;
                pressable.push_back(button);
                weights.push_back(monkey_weight(*button));
            }
            if (!pressable.empty())
                game.widget_input().click(*pressable[std::discrete_distribution<std::size_t>(
                    weights.begin(), weights.end())(random_)]);
        }
    }

private:
    bool chance(double odds) { return std::bernoulli_distribution(odds)(random_); }
    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }

    std::mt19937_64 random_;
    std::map<SDL_Keycode, bool> down_;
    bool mouse_down_ = false;
};

TEST_F(DesktopGame, APlayerWhoPressesAnythingLeavesTheFilesAQuitWrites) {
    constexpr std::uint64_t kPressingFrames = 600;
    // From the splash through the menus, and straight in a level, whose keys, touch controls and
    // pause the menus leave too little time to reach.
    constexpr struct {
        std::uint64_t seed;
        int start_level;
    } kRuns[] = {{1, 0}, {2, 5}};
    const LinkOpenerStandIn opener;
    for (const auto& monkey_run : kRuns) {
        SCOPED_TRACE("seed " + std::to_string(monkey_run.seed));
        std::filesystem::remove(folder_.path() + "/SavedGame.json");
        std::filesystem::remove(folder_.path() + "/Preferences.json");
        WindowMonkey monkey(monkey_run.seed);
        std::uint64_t last_frame = 0;
        DesktopGameOptions options = level_one([&](HeadlessGame& game, std::uint64_t frame) {
            last_frame = frame;
            if (frame == kPressingFrames) push_quit();
            if (frame < kPressingFrames) monkey.press_something(game);
        });
        options.game.start_level = monkey_run.start_level;
        options.game.ends_when_decided = false;
        options.game.seed = monkey_run.seed;
        options.game.max_frames = kPressingFrames + 60;
        EXPECT_EQ(run(std::move(options)), 0) << err_.str();
        // The run may end sooner through the exit dialogue; either way it is a quit that saves.
        EXPECT_LE(last_frame, kPressingFrames + 1);
        const ReadBackProgress read = read_back_progress(folder_.path());
        // The summary gives the progress and the coin total the run ended with: the files hold both.
        EXPECT_NE(out_.str().find(" -> " + std::to_string(read.coins) + "\nsaved progress: Level " +
                                  std::to_string(read.level) + ", "),
                  std::string::npos)
            << out_.str();
        EXPECT_EQ(read.complaints, std::vector<std::string>{});
    }
}

#else

TEST(DesktopGame, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }

#endif

}  // namespace
}  // namespace hero_city
