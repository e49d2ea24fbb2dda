// The hazard volume, entered through a Bullet trigger volume: the hero loses the level, anything
// else is ignored, and a second fall only repeats the warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/trigger_missions_fixture.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;

TEST(Water, OnlyTheHeroFallingInLosesTheLevelAndOnlyOnce) {
    TriggerMissionsFixture f({.level = 3});
    HeadlessDevice& device = headless_device(f.test().context());
    f.test().log().clear();

    f.move_into(f.object("Soldier"), "Water");
    f.missions().step_seconds(GameplayFixture::kLooseDelay + 0.1);
    EXPECT_EQ(f.game().GameStatus, "");
    EXPECT_FALSE(f.missions().shown("LevelFailed"));

    f.hero_enters("Water");
    EXPECT_EQ(f.game().GameStatus, "Loose");
    EXPECT_EQ(device.vibration_count(), 1);
    f.missions().step_seconds(GameplayFixture::kLooseDelay + 0.1);
    EXPECT_TRUE(f.missions().shown("LevelFailed"));
    EXPECT_EQ(f.missions().label_text("Reason Text"), "Time is up !");

    // Out and in again: a new entry, a second loss report.
    f.hero().set_position(TriggerMissionsFixture::kPickPosition);
    f.missions().step_frames(1);
    f.test().log().clear();
    f.hero_enters("Water");
    EXPECT_EQ(f.test().log_texts(), Lines{"Game loose being called multiple times !"});
    EXPECT_EQ(device.vibration_count(), 1);
}

}  // namespace
}  // namespace hero_city
