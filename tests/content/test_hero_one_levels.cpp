// Hero 1's levels in the shipped "GamePlay" scene, played through the action map: each starts with
// what it counts in place, and the beam brings its targets down to a win or a loss.
#include <gtest/gtest.h>

#include <string>

#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "support/gameplay_run.h"

namespace hero_city {
namespace {

TEST(LevelSeven, BothSpaceshipsShotDownWinAndUnlockLevelEight) {
    GameplayRun run({.level = 7, .saved_level = 7});
    EXPECT_TRUE(run.beam_down("Spaceship A"));
    EXPECT_EQ(run.pref("Counts"), 1);
    ASSERT_TRUE(run.walk_to(run.object("Level 7 Marker").position()));
    EXPECT_TRUE(run.beam_down("Spaceship B"));
    EXPECT_EQ(run.pref("Counts"), 2);
    run.w.step_seconds(run.controller().GameWinDelay + 0.1);
    EXPECT_TRUE(run.shown("LevelComplete"));
    EXPECT_FALSE(run.shown("LevelFailed"));
    ASSERT_NE(SaveData::Instance, nullptr);
    EXPECT_EQ(SaveData::Instance->Level, 8);
    EXPECT_EQ(run.pref("Coins"), 800);
}

}  // namespace
}  // namespace hero_city
