// The gameplay fixture grown to the whole game: twelve levels, five heroes and the hero mission manager
// with every reference it uses, so mission tests start any level with any hero and step it.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "missions/gamemanager_hero.h"
#include "support/gameplay_fixture.h"

namespace hero_city {

/// What a test may change in the authored scene after the missions content is built.
struct AuthoredMissions {
    SceneBuilder& builder;
    GameController& controller;
    gamemanager_hero& manager;
    bool first_build;  ///< false when the scene is built again (a retry)
};

struct MissionOptions {
    int level = 1;           ///< GameManager.CurrentLevel
    int hero = 0;            ///< GameManager.CurrentPlayer; 0 = the hero that the level requires
    int session_status = 1;  ///< GameManager.SessionStatus; 1 = the menus chose the level and hero
    /// 0: levels 1 to 3 keep the gameplay fixture's objectives and every other level has one. Above 0:
    /// every level has this many, so the manager's completion reports can be counted one by one.
    int objectives = 0;
    std::string manager_tag{};  ///< tag of the manager's object; "Players" lets the power-up work
    /// Starting state of the seven hero data and control objects.
    bool hero_kit_objects_active = false;
    /// Written to the preference store before the first build wakes, as a previous run would leave it.
    std::vector<std::pair<std::string, int>> preferences{};
    /// Runs after the missions content on every build, retries included.
    std::function<void(AuthoredMissions&)> author{};
};

/// The gameplay fixture's scene with:
///
/// - Levels 4 to 12 ("Level 4".."Level 12", primary spawn points "Level N Spawn"), each with a
///   3-minute countdown and a primary hero that the level requires; heroes "Hero 4", "Hero 5" (tag
///   "Player") with controls "Controls 4", "Controls 5".
/// - "Mission Manager", the `gamemanager_hero`, created after the level controller. Its references,
///   each an object named after the field unless said otherwise: HUD "Time Ring" (TimeCricle, image),
///   "Get Ready", "Coins Collect", "Tutorial Images" (all hidden), "Civilian Car Text", "Cars Left Text",
///   "Target Cars Text", "Coins Text" (labels), "Civilian Car Caption", "Car Counter Panel" (hidden),
///   "Objective Dialog" (shown), "Health Bar" (image), "Freed Dialog 1".."Freed Dialog 3" (hidden);
///   task markers "Task2", "task3" in level 1, "task2_L2", "task3_L3" in level 2, "Level5Tasks 1"..
///   "Level5Tasks 4" in level 5, "task2_L9", "task3_L9" in level 9 (all hidden, inside their level);
///   "Captured Hero 1".."Captured Hero 3" in level 1 (shown); sound sources "Lazer", "Fire",
///   "TaskComplete", "FlingIronManSound", "CollectCoins", "startEngineSounds" playing the clips
///   "<name> Clip"; flight effects "Jet Flame Left", "Jet Flame Right" (hidden); the hero data and
///   control objects named as their fields; spawn points "Hero Spawn 1".."Hero Spawn 12" at
///   `spawn_position(level)`, turned by `spawn_yaw(level)`; the rescue points and people of levels 8,
///   10 and 12 (pick-up points hidden except level 10's, drop points and carried people hidden);
///   "Main Camera" (the main camera, at `kCameraPosition` looking along +Z); the explosion templates
///   "Car Blast", "Level6 Car Blast", "Spaceship Blast" out of sight.
/// - Kit parts: a `HeroFlight` on "Hero 1", a `Gun` on "Hero 2" and on "Hero 3 Gun" under
///   "Hero 3"; a Bullet physics world for ray casts and triggers.
class MissionsFixture {
public:
    static constexpr int kLevels = 12;
    static constexpr int kHeroes = 5;
    static constexpr Vec3 kCameraPosition{0, 50, 0};

    /// The hero number that hero selection pairs with `level`.
    static int required_hero(int level);
    static Vec3 spawn_position(int level);
    static float spawn_yaw(int level);

    explicit MissionsFixture(MissionOptions options = {});
    MissionsFixture(const MissionsFixture&) = delete;
    MissionsFixture& operator=(const MissionsFixture&) = delete;

    GameplayFixture& gameplay() { return gameplay_; }
    TestWorld& test() { return gameplay_.test(); }
    World& world() { return gameplay_.world(); }
    GameManager& game() { return GameManager::Instance(); }
    GameController& controller() { return gameplay_.controller(); }
    /// The mission manager of the current scene; stops the test program when there is none.
    gamemanager_hero& manager();

    int pref(std::string_view key, int default_value = 0);
    void set_pref(std::string_view key, int value);

    void step_frames(int frames = 1) { gameplay_.step_frames(frames); }
    void step_seconds(double seconds) { gameplay_.step_seconds(seconds); }
    bool shown(std::string_view name) { return gameplay_.shown(name); }
    std::string label_text(std::string_view name) { return gameplay_.label_text(name); }
    /// Any object of that name, active or not; nullptr when none.
    SceneObject* find_any(std::string_view name) { return test().find_any(name); }
    /// How many logged lines read exactly `text`, at any level.
    int logged_count(std::string_view text);
    std::vector<std::string> errors() { return test().log_texts(LogLevel::Error); }

private:
    void build(AuthoredGameplay& a);

    MissionOptions options_;
    bool first_build_ = true;
    GameplayFixture gameplay_;
};

}  // namespace hero_city
