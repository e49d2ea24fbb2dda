// Hero 1's levels in the shipped "GamePlay" scene, played through the action map: each starts with
// what it counts in place, and the beam brings its targets down to a win or a loss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/game_manager.h"
#include "missions/health_script.h"
#include "persistence/save_data.h"
#include "support/gameplay_run.h"

namespace hero_city {
namespace {

/// "<prefix> 1" to "<prefix> <count>".
std::vector<std::string> numbered(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(std::string(prefix) + " " + std::to_string(i));
    return names;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct LevelSetUp {
    int level;
    std::vector<std::string> targets;  ///< every counted target of the level
    int needed;                        ///< counted events that win
    bool countdown;
    const char* marker;
    std::vector<const char*> later_tasks;  ///< markers the mission manager shows on the way
};

/// Holds the beam on each of `targets` in turn, then lets the mission manager's next frame see them.
void bring_down(GameplayRun& run, const std::vector<std::string>& targets) {
    for (const std::string& target : targets)
        ASSERT_TRUE(run.beam_down(target)) << target;
    run.w.step_frames(1);
}

/// One leg of a scripted play: walk to a street point, then bring down these targets in order.
struct Leg {
    Vec3 stand;
    std::vector<std::string> targets;
    const char* close_dialog = nullptr;  ///< a freed-hero dialog to close after the leg
};

/// Plays `legs` through the action map and steps through the win's delay; the test fails when a target could
/// not be reached or seen from where the leg stands.
void play_to_the_end(GameplayRun& run, const std::vector<Leg>& legs) {
    for (const Leg& leg : legs) {
        ASSERT_TRUE(run.walk_to(leg.stand, 3600)) << leg.stand.x << " " << leg.stand.z;
        bring_down(run, leg.targets);
        if (leg.close_dialog != nullptr) {
            ASSERT_TRUE(run.click(leg.close_dialog, "Close Button"));
        }
    }
    run.w.step_seconds(run.controller().GameWinDelay + 0.1);
}

TEST(HeroOneLevels, EachStartsWithHisTargetsInPlaceAndItsObjectiveShown) {
    const LevelSetUp cases[] = {
        {1,
         numbered("Marked Car", 13) + numbered("Alien Craft", 2),
         15,
         false,
         "Level 1 Marker",
         {"Level 1 Task 2", "Level 1 Task 3"}},
        {5,
         numbered("Alien Craft", 15),
         15,
         true,
         "Level 5 Marker",
         {"Level 5 Task 2", "Level 5 Task 3", "Level 5 Task 4", "Level 5 Task 5"}},
        {6, numbered("Target Car", 10), 5, false, "Level 6 Marker", {}},
        {7, {"Spaceship A", "Spaceship B"}, 2, true, "Level 7 Marker", {}},
    };
    for (const LevelSetUp& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameplayRun run({.level = c.level});
        EXPECT_EQ(run.hero().name(), "Iron Man");
        EXPECT_LT(
            distance(run.hero().position(), run.object("Spawn Level " + std::to_string(c.level)).position()),
            0.01f);
        const Level_Data& data = run.controller().Levels[static_cast<std::size_t>(c.level - 1)];
        ASSERT_EQ(data.Objectives.size(), 1u) << "one completion report finishes each of these levels";
        EXPECT_EQ(run.label_text("Instruction Text"), data.Objectives[0].Instruction);
        EXPECT_TRUE(run.shown(c.marker));
        for (const char* task : c.later_tasks)
            EXPECT_FALSE(run.shown(task)) << task;
        EXPECT_EQ(run.shown("Timer"), c.countdown);
        EXPECT_EQ(run.shown("Car Counter Panel"), c.level == 6);

        int in_play = 0;
        for (const std::string& name : c.targets) {
            EXPECT_TRUE(run.shown(name)) << name;
            in_play += run.shown(name) ? 1 : 0;
        }
        EXPECT_GE(in_play, c.needed);
        EXPECT_TRUE(run.w.log_texts(LogLevel::Error).empty());
    }
}

TEST(LevelSeven, BothSpaceshipsShotDownWinAndUnlockLevelEight) {
    GameplayRun run({.level = 7, .saved_level = 7});
    EXPECT_TRUE(run.beam_down("Spaceship A"));
    EXPECT_EQ(run.pref("Counts"), 1);
    EXPECT_TRUE(run.beam_down("Spaceship B"));
    EXPECT_EQ(run.pref("Counts"), 2);
    run.w.step_seconds(run.controller().GameWinDelay + 0.1);
    EXPECT_TRUE(run.shown("LevelComplete"));
    EXPECT_FALSE(run.shown("LevelFailed"));
    ASSERT_NE(SaveData::Instance, nullptr);
    EXPECT_EQ(SaveData::Instance->Level, 8);
    EXPECT_EQ(run.pref("Coins"), 800);
}

TEST(LevelSeven, WaitingOutTheCountdownLosesWithTheReasonShown) {
    GameplayRun run({.level = 7, .saved_level = 7});
    run.w.step_seconds(119.0 + run.controller().GameLooseDelay + 0.1);
    EXPECT_TRUE(run.shown("LevelFailed"));
    EXPECT_TRUE(run.shown("Reason"));
    EXPECT_EQ(run.label_text("Reason Text"), "Mission failed !");
    EXPECT_EQ(run.label_text("Timer Text"), "00:00");
    EXPECT_FALSE(run.shown("LevelComplete"));
    EXPECT_EQ(SaveData::Instance->Level, 7);
}

TEST(LevelSix, ATargetCarShotDownCountsOnTheLevelSixCounterOnly) {
    GameplayRun run({.level = 6});
    EXPECT_TRUE(run.beam_down("Target Car 3"));
    EXPECT_EQ(run.pref("CountsL6"), 1);
    EXPECT_EQ(run.pref("Counts"), 0);
    EXPECT_EQ(run.label_text("Target Cars Text"), "1");
    EXPECT_EQ(run.pref("Coins"), 400);
}

TEST(LevelSix, FiveCivilianCarsDestroyedLose) {
    GameplayRun run({.level = 6});
    ASSERT_TRUE(run.walk_to(Vec3{208, 0, 262}));
    bring_down(run, numbered("Civilian Car", 5));
    EXPECT_EQ(run.pref("Counts"), 5);
    EXPECT_EQ(run.label_text("Civilian Car Text"), "5");
    run.w.step_seconds(run.controller().GameLooseDelay + 0.1);
    EXPECT_TRUE(run.shown("LevelFailed"));
    EXPECT_FALSE(run.shown("LevelComplete"));
}

TEST(LevelSix, FiveCarsGettingAwayLose) {
    GameplayRun run({.level = 6});
    run.w.step_seconds(60.0);
    EXPECT_EQ(run.pref("CountsL6Enemies"), 5);
    EXPECT_EQ(run.label_text("Cars Left Text"), "5");
    run.w.step_seconds(run.controller().GameLooseDelay + 0.1);
    EXPECT_TRUE(run.shown("LevelFailed"));
    EXPECT_TRUE(run.w.logged("Count Is :5"));
}

TEST(LevelOne, TheFirstPostsThreeCarsFreeTheFirstHeroAndShowTheNextTask) {
    GameplayRun run({.level = 1});
    bring_down(run, numbered("Marked Car", 3));
    EXPECT_EQ(run.pref("Counts"), 3);
    EXPECT_FALSE(run.shown("Captured Hero 1"));
    EXPECT_TRUE(run.shown("Captured Hero 2"));
    EXPECT_TRUE(run.shown("Freed Dialog 1"));
    EXPECT_TRUE(run.shown("Level 1 Task 2"));
    EXPECT_FALSE(run.shown("Level 1 Task 3"));
    // The freed hero's power-up goes to the hero's own unit, the scene's first soldier-kit health.
    EXPECT_GT(run.object("Iron Man Unit").get_component<HealthScript>()->health, 500.0f);

    run.w.step_seconds(3.0);  // the praise line types out
    EXPECT_EQ(run.label_text("Praise Text"), "Good Job!!! Fly towards next position, help other fellows");
    ASSERT_TRUE(run.click("Freed Dialog 1", "Close Button"));
    EXPECT_FALSE(run.shown("Freed Dialog 1"));
    EXPECT_FALSE(run.missions().Obj_Datas.isShowingDialuge);
}

TEST(LevelFive, TheFirstFlightDownShowsTheSecondTask) {
    GameplayRun run({.level = 5});
    bring_down(run, numbered("Alien Craft", 3));
    EXPECT_EQ(run.pref("Counts"), 3);
    EXPECT_TRUE(run.shown("Level 5 Task 2"));
    EXPECT_FALSE(run.shown("Level 5 Task 3"));
    EXPECT_TRUE(run.shown("Level 5 Marker"));
}

TEST(LevelOne, AllFifteenCanBeBroughtDownFromTheStreetsAndWin) {
    GameplayRun run({.level = 1});
    // Every post is in sight from the spawn once the ones in front of it are down.
    play_to_the_end(run, {
                             {{26, 0, 0}, numbered("Marked Car", 3), "Freed Dialog 1"},
                             {{26, 0, 0},
                              {"Marked Car 4", "Marked Car 5", "Marked Car 6", "Marked Car 7", "Marked Car 8",
                               "Marked Car 9"}},
                             {{26, 0, 0},
                              {"Marked Car 10", "Marked Car 11", "Alien Craft 1", "Marked Car 12",
                               "Alien Craft 2", "Marked Car 13"}},
                         });
    EXPECT_EQ(run.pref("Counts"), 15);
    EXPECT_FALSE(run.shown("Captured Hero 2"));
    EXPECT_TRUE(run.shown("LevelComplete"));
    EXPECT_EQ(run.pref("Coins"), 15 * 400);
}

TEST(LevelFive, AllFifteenCraftCanBeShotDownFromTheStreetsAndWin) {
    GameplayRun run({.level = 5});
    // Every flight is over the spawn's road, in sight from where he starts.
    play_to_the_end(run, {{{286, 0, 104}, numbered("Alien Craft", 15)}});
    EXPECT_EQ(run.pref("Counts"), 15);
    EXPECT_TRUE(run.shown("Level 5 Task 5"));
    EXPECT_TRUE(run.shown("LevelComplete"));
}

TEST(LevelSix, FiveTargetCarsCaughtFromTheSpawnsStreetWin) {
    GameplayRun run({.level = 6});
    // The third road comes down the spawn's own street; the second and fifth cross it further south.
    play_to_the_end(run,
                    {
                        {{208, 0, 286}, {"Target Car 3"}},
                        {{208, 0, 208}, {"Target Car 2", "Target Car 8", "Target Car 10", "Target Car 7"}},
                    });
    EXPECT_EQ(run.pref("CountsL6"), 5);
    EXPECT_EQ(run.pref("Counts"), 0);
    EXPECT_TRUE(run.shown("LevelComplete"));
    EXPECT_FALSE(run.shown("LevelFailed"));
}

}  // namespace
}  // namespace hero_city
