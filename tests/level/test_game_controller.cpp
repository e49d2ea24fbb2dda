// The level controller's start: what a well-formed level sets up, what each broken configuration
// logs (and that the scene goes on), hero spawning with and without the menus, and hero switching.
#include "level/game_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/ui/control_group.h"
#include "support/gameplay_fixture.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;

// Logged by a start that finds no save file and has to create one. The tables below compare whole
// logs, so this line's place among the others counts too.
const std::string kNewGame = "info: New Game Creation Successful --> /data/SavedGame.json";

void expect_near(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// A group has three separate settings, and all of them must agree. One that is invisible but still
// catches touches would swallow input meant for the controls on show.
void expect_controls(GameplayFixture& f, const char* name, bool shown) {
    SCOPED_TRACE(name);
    ControlGroup* group = f.test().find_any(name)->get_component<ControlGroup>();
    EXPECT_EQ(group->opacity(), shown ? 1.0f : 0.0f);
    EXPECT_EQ(group->interactable, shown);
    EXPECT_EQ(group->catches_touches, shown);
}

// The author callback runs while the scene is being put together, before the controller starts. It
// can therefore plant a lost game, a frozen clock and muted audio, which the start has to clear
// before the level can run.
TEST(GameControllerStart, WellFormedLevelIsSetUpAndLogsOnlyTheNewSave) {
    GameplayFixture f({.author = [](AuthoredGameplay&) {
        // What a previous level may have left behind.
        GameManager::Instance().GameStatus = "Loose";
        ProcessContext::current().time_scale = 0.0f;
        ProcessContext::current().audio_paused = true;
    }});
    GameController& c = f.controller();
    // The complete log is compared, so a well-formed level may not add a single warning.
    EXPECT_EQ(f.log_lines(), Lines{kNewGame});

    EXPECT_EQ(f.game().GameStatus, "");
    EXPECT_EQ(f.test().context().time_scale, 1.0f);
    EXPECT_FALSE(f.test().context().audio_paused);
    EXPECT_TRUE(f.game().Initialized);
    // An assertion, because the next line reads through the optional.
    ASSERT_TRUE(f.saved_progress().has_value());
    EXPECT_EQ(f.saved_progress()->Level, 1);

    for (const char* panel : {"LevelComplete", "FinalComplete", "LevelFailed", "GameExit", "LoadingScreen",
                              "PauseMenu", "HelpScreen"})
        EXPECT_FALSE(f.shown(panel)) << panel;
    EXPECT_TRUE(f.shown("Timer"));

    // Hero 1 is the level's primary hero and the only one active.
    EXPECT_TRUE(f.shown("Hero 1"));
    EXPECT_FALSE(f.shown("Hero 2"));
    EXPECT_FALSE(f.shown("Hero 3"));
    expect_near(f.find("Hero 1")->position(), Vec3{10, 0, 5});
    expect_near(f.find("Hero 1")->euler_angles(), Vec3{0, 90, 0});
    expect_controls(f, "Controls 1", true);
    expect_controls(f, "Controls 2", false);
    expect_controls(f, "Controls 3", false);
    EXPECT_EQ(c.PlayerMain.get(), f.find("Hero 1"));
    // Heroes are counted from 0 here but from 1 in StartPlayer, so Hero 1 is currentPlayer 0 and
    // StartPlayer 1. Levels count from 1 in both currentLevel and StartLevel.
    EXPECT_EQ(c.currentPlayer, 0);
    EXPECT_EQ(c.currentLevel, 1);
    EXPECT_EQ(c.StartLevel, 1);
    EXPECT_EQ(c.StartPlayer, 1);

    // Only level 1's content is left; the others and their spawn points are gone.
    EXPECT_TRUE(f.shown("Level 1"));
    EXPECT_TRUE(f.shown("Level 1 Spawn"));
    for (const char* gone : {"Level 2", "Level 3", "Level 2 Spawn", "Level 3 Spawn", "L3 Goal"})
        EXPECT_EQ(f.test().find_any(gone), nullptr) << gone;
    expect_near(f.find("Crate")->position(), Vec3{3, 0, -4});

    // The first objective is shown.
    EXPECT_TRUE(f.shown("L1 Goal A"));
    EXPECT_FALSE(f.shown("L1 Goal B"));
    EXPECT_EQ(f.label_text("Instruction Text"), "Reach the bank");
    // FinishCount is already 1 while the first objective is on show, whereas Objectives still
    // counts both as open.
    EXPECT_EQ(c.FinishCount, 1);
    EXPECT_EQ(f.game().Objectives, 2);
    EXPECT_EQ(c.ObjectivesLeft, 2);

    // The first countdown tick ran in the start frame.
    EXPECT_TRUE(c.isTimerEnabled);
    // The level lasts 20 seconds and the first tick takes one off at once, so the display never
    // shows 00:20.
    EXPECT_EQ(c.LevelTime, 19.0f);
    EXPECT_EQ(c.time, "00:19");

    // The effects source sits under "SFXController".
    SceneObject* fx = f.find("FX_AudioSource");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(c.FX_AudioSource.get(), fx);
    // The source has to be a child of the "SFXController" object, whose reference the controller
    // keeps in AudioSource_Parent.
    EXPECT_EQ(fx->parent(), f.find("SFXController"));
    EXPECT_EQ(c.AudioSource_Parent.get(), f.find("SFXController"));
    expect_near(fx->position(), Vec3{0, 2, 0});
    ASSERT_NE(fx->get_component<AudioSource>(), nullptr);
    EXPECT_EQ(fx->get_component<AudioSource>()->priority, 128);
}

TEST(GameControllerStart, ALevelWithoutCountdownHidesTheTimerAndNeverTicks) {
    GameplayFixture f({.level = 2, .hero = 2});
    GameController& c = f.controller();
    EXPECT_EQ(f.log_lines(), Lines{kNewGame});
    EXPECT_FALSE(f.shown("Timer"));
    EXPECT_FALSE(c.isTimerEnabled);
    // The countdown runs as a scheduled call. With none pending, the three seconds stepped below
    // cannot change LevelTime.
    EXPECT_FALSE(c.has_scheduled_calls());
    // The level's time is set all the same: the base of the reward percentage.
    EXPECT_EQ(c.LevelTime, 120.0f);
    f.step_seconds(3.0);
    EXPECT_EQ(c.LevelTime, 120.0f);
    // The text is written by a tick, so it stays empty on a level that has none.
    EXPECT_EQ(c.time, "");
    EXPECT_EQ(f.label_text("Instruction Text"), "Free the hostages");
}

TEST(GameControllerStart, AnExistingSaveFileIsLoadedNotReplaced) {
    GameplayFixture f({.saved_level = 4});
    // A single line: the save was loaded, and no new one was created over it.
    EXPECT_EQ(f.log_lines(), Lines{"info: Game Load Successful --> /data/SavedGame.json"});
    EXPECT_EQ(SaveData::Instance->Level, 4);
}

struct BrokenStart {
    const char* why;
    // A plain function pointer, so a case's lambda cannot capture anything and changes the level
    // only through its argument. Null leaves the authored level as it is.
    void (*author)(AuthoredGameplay&);
    // The complete log in order, not just the line that names the fault.
    Lines expected;
    // The defaults come last so that a row can leave them out; rows that are about level 2 or
    // about the hero choice give both numbers.
    int level = 1;
    int hero = 1;
};

TEST(GameControllerStart, EachBrokenConfigurationIsLoggedByNameAndTheSceneGoesOn) {
    using A = AuthoredGameplay;
    const BrokenStart cases[] = {
        {"no heroes",
         [](A& a) { a.controller.Players.clear(); },
         {kNewGame, "error: No Players have been assigned in the inspector !"}},
        {"chosen hero beyond the heroes",
         nullptr,
         {kNewGame, "error: Player->4 has not been assigned in the inspector !"},
         1,
         4},
        {"chosen hero below 1",
         nullptr,
         {kNewGame, "error: Player->0 has not been assigned in the inspector !"},
         1,
         0},
        {"level without objectives",
         [](A& a) { a.controller.Levels[0].Objectives.clear(); },
         {kNewGame, "error: No Objectives have been defined in the inspector !"}},
        {"empty instruction",
         [](A& a) { a.controller.Levels[0].Objectives[1].Instruction.clear(); },
         {kNewGame, "warning: Please write insctruction for Level->1 Objective->2 in the inspector !"}},
        {"reward wanted without brackets",
         [](A& a) { a.controller.Levels[0].RewardLevels.clear(); },
         {kNewGame, "error: No Rewards have been defined in the inspector !"}},
        {"primary index beyond the heroes",
         [](A& a) { a.controller.Levels[0].PrimaryPlayer.PlayerIndex = 5; },
         {kNewGame, "error: Player at Index->5 has not been assigned in the inspector !"}},
        {"secondary spawns enabled without entries",
         [](A& a) { a.controller.Levels[1].SecondaryPlayers.clear(); },
         {kNewGame, "warning: You have not specified any secondary players for Level->2"},
         2,
         2},
        {"secondary entries: the primary, one beyond the heroes, and a good one",
         [](A& a) {
             auto& secondary = a.controller.Levels[1].SecondaryPlayers;
             // Copied before the assignment below, which replaces the entry it is read from.
             const WeakRef<SceneObject> spawn = secondary[0].SpawnPoint;
             // Level 2's primary hero is index 1, so the first entry is refused as a duplicate and
             // the second for lack of such a hero. The third logs nothing, which shows that a bad
             // entry is skipped without ending the loop.
             secondary = {{1, spawn}, {7, spawn}, {2, spawn}};
         },
         {kNewGame, "error: Secondary player at Index->1 already specified as primary !",
          "error: Player at Index->7 has not been assigned in the inspector !"},
         2,
         2},
        {"no SFXController",
         [](A& a) { a.sfx_controller.set_name("Sound Parent"); },
         {kNewGame, "error: SFXController has not been found in the scene !"}},
        {"an FX_AudioSource without a source",
         [](A& a) { a.builder.object("FX_AudioSource"); },
         {kNewGame, "error: FX_AudioSource has no audio source in the scene !"}},
        {"unset hero character",
         [](A& a) { a.controller.Players[1].PlayerObject = nullptr; },
         {kNewGame, "error: PlayerObject of Player at Index->1 has not been assigned in the inspector !"}},
        {"unset hero controls",
         [](A& a) { a.controller.Players[0].PlayerControls = nullptr; },
         {kNewGame, "error: PlayerControls of Player at Index->0 has not been assigned in the inspector !"}},
        {"unset panels",
         [](A& a) {
             // Two panels are unset at once to show that each is reported and that the first does
             // not stop the check of the next.
             a.controller.Game_Elements.LevelFailed = nullptr;
             a.controller.Game_Elements.PauseMenu = nullptr;
         },
         {kNewGame, "error: LevelFailed has not been assigned in the inspector !",
          "error: PauseMenu has not been assigned in the inspector !"}},
        {"unset item",
         [](A& a) { a.controller.Levels[0].Items[0].Item = nullptr; },
         {kNewGame, "error: Item at Index->0 has not been assigned in the inspector !"}},
        {"unset item spawn point",
         [](A& a) { a.controller.Levels[0].Items[0].SpawnPoint = nullptr; },
         {kNewGame, "error: SpawnPoint of Item at Index->0 has not been assigned in the inspector !"}},
        {"unset primary spawn point",
         [](A& a) { a.controller.Levels[0].PrimaryPlayer.SpawnPoint = nullptr; },
         {kNewGame,
          "error: SpawnPoint of PrimaryPlayer of Level->1 has not been assigned in the inspector !"}},
        {"unset secondary spawn point",
         [](A& a) { a.controller.Levels[1].SecondaryPlayers[0].SpawnPoint = nullptr; },
         {kNewGame,
          "error: SpawnPoint of secondary player at Index->2 has not been assigned in the inspector !"},
         2,
         2},
        {"unset level content",
         [](A& a) { a.controller.Levels[0].LevelObject = nullptr; },
         {kNewGame, "error: LevelObject of Level->1 has not been assigned in the inspector !"}},
        {"unset instruction label",
         [](A& a) { a.controller.Game_Elements.InstructionText = nullptr; },
         {kNewGame, "error: InstructionText has not been assigned in the inspector !"}},
        {"countdown level without its display and sound",
         [](A& a) {
             // The countdown's parts are reported before the save line, unlike the errors in the
             // other rows. Moving the timer's set-up after the loading of the save would change
             // this order.
             a.controller.Game_Elements.Timer = nullptr;
             a.controller.Game_Elements.Timer_txt = nullptr;
             a.controller.SFX_Elements.CountDown = nullptr;
         },
         {"error: Timer has not been assigned in the inspector !",
          "error: Timer_txt has not been assigned in the inspector !",
          "error: CountDown has not been assigned in the inspector !", kNewGame}},
    };
    for (const BrokenStart& c : cases) {
        SCOPED_TRACE(c.why);
        GameplayOptions options{.level = c.level, .hero = c.hero};
        // Assigned only when a case has a callback, so the option otherwise keeps its own default.
        if (c.author != nullptr) options.author = c.author;
        GameplayFixture f(options);
        EXPECT_EQ(f.log_lines(), c.expected);
        // A scene change takes effect on a following frame, so the scene's name proves something
        // only after some frames have run.
        f.step_frames(2);
        EXPECT_EQ(f.world().scene_name(), "GamePlay");
        EXPECT_EQ(f.controller().currentLevel, c.level);
    }
}

TEST(GameControllerStart, ALevelThatCannotStartFallsBackToLevelSelection) {
    // One below and one above the three levels of the authored scene.
    for (int level : {0, 4}) {
        SCOPED_TRACE(level);
        GameplayFixture f({.level = level});
        // The save line is absent, so the start gives up before it touches the saved progress.
        EXPECT_EQ(f.log_lines(), Lines{"error: Level->" + std::to_string(level) +
                                       " has not been assigned in the inspector !"});
        EXPECT_FALSE(f.controller().has_scheduled_calls());
        // The old scene lasts until the next frame, when the requested one replaces it.
        f.step_frames(1);
        EXPECT_EQ(f.world().scene_name(), "LevelSelection");
    }
}

TEST(GameControllerStart, NoHeroIsActiveWhenTheChosenHeroDoesNotExist) {
    // A session status of 1 makes the start use the hero chosen in the menus, and 6 is beyond the
    // three there are. Without it the level's own hero would be spawned and the choice would not
    // matter.
    GameplayFixture f({.hero = 6, .session_status = 1});
    for (const char* hero : {"Hero 1", "Hero 2", "Hero 3"})
        EXPECT_FALSE(f.shown(hero)) << hero;
    EXPECT_TRUE(f.controller().PlayerMain.is_none());
    // The level itself still runs.
    EXPECT_EQ(f.controller().time, "00:19");
}

TEST(GameControllerSpawn, TheMenusHeroStartsAtThePrimarySpawnPoint) {
    GameplayFixture f({.level = 1, .hero = 3, .session_status = 1});
    EXPECT_FALSE(f.shown("Hero 1"));
    EXPECT_FALSE(f.shown("Hero 2"));
    EXPECT_TRUE(f.shown("Hero 3"));
    // This is the spawn point of the level's primary entry, which names Hero 1. The chosen hero
    // takes over the place, not just the role.
    expect_near(f.find("Hero 3")->position(), Vec3{10, 0, 5});
    expect_controls(f, "Controls 1", false);
    expect_controls(f, "Controls 3", true);
    EXPECT_EQ(f.controller().currentPlayer, 2);
}

TEST(GameControllerSpawn, WithoutTheMenusTheLevelsOwnHeroIsSpawned) {
    // The same choice as in the test before, but with a session status of 0 it is ignored.
    GameplayFixture f({.level = 1, .hero = 3, .session_status = 0});
    EXPECT_TRUE(f.shown("Hero 1"));
    EXPECT_FALSE(f.shown("Hero 3"));
    EXPECT_EQ(f.controller().currentPlayer, 0);
}

TEST(GameControllerSpawn, SecondaryHeroesArePlacedButStayInactive) {
    GameplayFixture f({.level = 2, .hero = 2});
    EXPECT_TRUE(f.shown("Hero 2"));
    expect_near(f.find("Hero 2")->position(), Vec3{-20, 0, 0});
    EXPECT_FALSE(f.shown("Hero 3"));
    // Looked up with find_any because the hero is inactive: it is placed at its own spawn point
    // without being switched on.
    expect_near(f.test().find_any("Hero 3")->position(), Vec3{-25, 0, 3});
    expect_near(f.test().find_any("Hero 3")->euler_angles(), Vec3{0, 270, 0});
    expect_controls(f, "Controls 3", false);
}

TEST(GameControllerSpawn, TheMenusHeroIsNeverMovedToASecondarySpawnPoint) {
    // Level 2 names hero index 1 as primary and index 2 as secondary; the menus chose hero 3 (index 2).
    GameplayFixture f({.level = 2, .hero = 3, .session_status = 1});
    // The chosen hero counts as the primary, so the secondary entry for index 2 is refused.
    // Following that entry would move the hero from (-20, 0, 0) to (-25, 0, 3) after it had been
    // spawned.
    EXPECT_EQ(f.log_lines(),
              (Lines{kNewGame, "error: Secondary player at Index->2 already specified as primary !"}));
    EXPECT_TRUE(f.shown("Hero 3"));
    expect_near(f.find("Hero 3")->position(), Vec3{-20, 0, 0});
}

TEST(GameControllerSwitch, SwitchingMakesAnotherHeroCurrentWithItsControls) {
    GameplayFixture f;
    GameController& c = f.controller();
    // The switch goes through the game state, and the controller must follow in all its parts:
    // character, controls, PlayerMain and currentPlayer.
    f.game().SwitchPlayer(1, true);
    EXPECT_FALSE(f.shown("Hero 1"));
    EXPECT_TRUE(f.shown("Hero 2"));
    expect_controls(f, "Controls 1", false);
    expect_controls(f, "Controls 2", true);
    EXPECT_EQ(c.PlayerMain.get(), f.find("Hero 2"));
    EXPECT_EQ(c.currentPlayer, 1);

    // Without `active` the previous hero's character stays where it is; only its controls go.
    f.game().SwitchPlayer(2, false);
    EXPECT_TRUE(f.shown("Hero 2"));
    EXPECT_TRUE(f.shown("Hero 3"));
    expect_controls(f, "Controls 2", false);
    expect_controls(f, "Controls 3", true);
}

TEST(GameControllerSwitch, SwitchingToAHeroThatDoesNotExistChangesNothing) {
    GameplayFixture f;
    GameController& c = f.controller();
    f.test().log().clear();
    // The nearest indices outside the valid 0 to 2.
    for (int index : {-1, 3}) {
        f.game().SwitchPlayer(index, true);
        // Only the last line is read, since the log keeps growing over the two rounds.
        EXPECT_EQ(f.log_lines().back(),
                  "error: Player at index-> " + std::to_string(index) + " does not exist !");
    }
    // The index has to be checked before the current hero is switched off, or a bad request would
    // leave the level without a hero.
    EXPECT_TRUE(f.shown("Hero 1"));
    EXPECT_EQ(c.currentPlayer, 0);
    expect_controls(f, "Controls 1", true);
}

TEST(GameControllerSwitch, DeactivatePlayerOnlyActsWhenAsked) {
    GameplayFixture f;
    f.controller().DeactivatePlayer(2, false);
    EXPECT_TRUE(f.shown("Hero 1"));
    // The hero that disappears is the current one, Hero 1, although the number passed is 2.
    f.controller().DeactivatePlayer(2, true);
    EXPECT_FALSE(f.shown("Hero 1"));
}

}  // namespace
}  // namespace hero_city
