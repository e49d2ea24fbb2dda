// A small "GamePlay" scene built the way its author would, so scene-level tests start a level and step.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/game_controller.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "platform/core/scene_builder.h"
#include "support/test_world.h"

namespace hero_city {

/// What a test may change in the authored scene after it is built and before it wakes.
struct AuthoredGameplay {
    SceneBuilder& builder;
    GameController& controller;
    SceneObject& sfx_controller;  ///< the object named "SFXController"
};

struct GameplayOptions {
    int level = 1;           ///< GameManager.CurrentLevel
    int hero = 1;            ///< GameManager.CurrentPlayer
    int session_status = 0;  ///< GameManager.SessionStatus; 1 = the menus chose the level and hero
    /// Above 0: a save file with this highest unlocked level is there before the scene starts.
    int saved_level = 0;
    /// Broken variants and extra content: runs on every build of the scene, retries included.
    std::function<void(AuthoredGameplay&)> author{};
};

/// Leaves the game as level and hero selection leave it before "GamePlay" loads: `level` and `hero`
/// chosen, the session's status, and above 0 a save file whose highest unlocked level is
/// `saved_level`; clears the log, and registers bare stand-ins for the scenes a level leaves for.
void stage_gameplay_start(TestWorld& w, int level, int hero, int session_status, int saved_level);

/// The scene "GamePlay", three levels and three heroes (hero indices from 0):
///
/// - Level 1: "Reach the bank" (marker "L1 Goal A"), then "Stop the van" ("L1 Goal B"); a 20-second
///   countdown; rewards 0-49 %: Coins 100, Other 1 and 50-100 %: Coins 300, Other 2; hero 0.
/// - Level 2: "Free the hostages" (no marker); no countdown, 2 minutes of level time; no rewards;
///   hero 1, secondary hero 2 at "Level 2 Second Spawn".
/// - Level 3: "Defeat the boss" ("L3 Goal"); a 2-minute countdown; rewards 0-49 %: Coins 50 and
///   50-100 %: Coins 150; hero 2.
///
/// Heroes "Hero 1".."Hero 3" with control groups "Controls 1".."Controls 3"; level roots "Level 1".."Level 3"
/// with spawn points "Level 1 Spawn".."Level 3 Spawn"; level 1 moves "Crate" to "Crate Spawn". Panels
/// "LevelComplete" (buttons "Next Button", "Menu Button"), "FinalComplete" ("Menu Button"), "LevelFailed"
/// ("Retry Button", "Menu Button", and "Reason" with "Reason Logo" and "Reason Text"), as the game's
/// own scene builds them, "GameExit",
/// "PauseMenu" ("Resume Button"), "HelpScreen", "LoadingScreen", and "Pause Button"; all start shown.
/// "Timer" with "Timer Text", "Instruction Text". Music "BG Music A" and "BG Music B" (clips "Theme A",
/// "Theme B"), the inactive "CountDown" (clip "Countdown Beep"), clips "Level Complete" and "Level Failed".
/// Failure reasons: 0 "Time is up !" (picture "Clock Icon"), 1 "Your hero fell !" ("Skull Icon").
/// PlayableLevels 3, GameWinDelay 1.5 s, GameLooseDelay 2.5 s, ReasonBased true.
/// "LevelSelection" and "MainMenu" are registered as scenes holding one object of their own name.
class GameplayFixture {
public:
    static constexpr float kWinDelay = 1.5f;
    static constexpr float kLooseDelay = 2.5f;
    static constexpr const char* kSavePath = "/data/SavedGame.json";

    /// Sets the game state, writes the save file if asked, loads "GamePlay" and steps the frame that
    /// builds and starts it (the first countdown tick included).
    explicit GameplayFixture(GameplayOptions options = {});
    GameplayFixture(const GameplayFixture&) = delete;
    GameplayFixture& operator=(const GameplayFixture&) = delete;

    TestWorld& test() { return test_; }
    World& world() { return test_.world(); }
    GameManager& game() { return GameManager::Instance(); }
    /// The level controller of the current scene; stops the test program when there is none.
    GameController& controller();

    void step_frames(int frames = 1) { test_.step_frames(frames); }
    void step_seconds(double seconds) { test_.step_seconds(seconds); }

    /// Active objects only; nullptr when none.
    SceneObject* find(std::string_view name) { return test_.find(name); }
    /// Whether the object `name` exists (active or not) and is active in the hierarchy.
    bool shown(std::string_view name);
    /// The text of the label on the object `name` (active or not); empty when none.
    std::string label_text(std::string_view name);

    /// Every logged line as "<level>: <text>" ("error: ..."), oldest first.
    std::vector<std::string> log_lines();

    /// The save file read back as a record; none when there is no file or it does not read.
    std::optional<SaveData> saved_progress();
    MemoryFileStore& files() { return memory_files(test_.context()); }

private:
    void build(SceneBuilder& b);

    GameplayOptions options_;
    TestWorld test_;
};

/// One of the level controller's ways out of a level and the scene it leads to.
struct LevelExit {
    void (GameController::*action)();
    const char* scene;
};

/// Retry, next level and main menu.
inline constexpr LevelExit kLevelExits[] = {
    {&GameController::RetryLevel, "GamePlay"},
    {&GameController::NextLevel, "LevelSelection"},
    {&GameController::MainMenu, "MainMenu"},
};

/// Builds the fixture's scene into `b`, for runs that reach it through the menus; `options.author`
/// runs too, the game-state and save-file options do not.
void build_gameplay_scene(SceneBuilder& b, const GameplayOptions& options);

}  // namespace hero_city
