// Whole levels of the missions fixture played to their outcomes: a counter level through counted
// events, a rescue level through its trigger volumes, and level 6 through cars that get away and
// targets destroyed, with the mission manager's rules and the level controller deciding.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "persistence/save_data.h"
#include "support/trigger_missions_fixture.h"

namespace hero_city {
namespace {

constexpr double kPastWinDelay = GameplayFixture::kWinDelay + 0.1;
constexpr double kPastLooseDelay = GameplayFixture::kLooseDelay + 0.1;

/// Makes the played level the highest unlocked one, so that a win unlocks and saves the next.
void unlock_up_to_played_level(TriggerMissionsFixture& f) {
    SaveData::Instance->Level = f.game().CurrentLevel;
}

void expect_won(TriggerMissionsFixture& f) {
    EXPECT_EQ(f.game().GameStatus, "");
    EXPECT_EQ(f.game().Objectives, 0);
    EXPECT_FALSE(f.missions().shown("LevelComplete"));  // not before the win delay
    f.missions().step_seconds(kPastWinDelay);
    EXPECT_TRUE(f.missions().shown("LevelComplete"));
    EXPECT_FALSE(f.missions().shown("LevelFailed"));
    const int next = f.game().CurrentLevel + 1;
    EXPECT_EQ(SaveData::Instance->Level, next);
    const std::optional<SaveData> saved = f.missions().gameplay().saved_progress();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->Level, next);
}

void expect_lost(TriggerMissionsFixture& f) {
    EXPECT_EQ(f.game().GameStatus, "Loose");
    f.missions().step_seconds(kPastLooseDelay);
    EXPECT_TRUE(f.missions().shown("LevelFailed"));
    EXPECT_FALSE(f.missions().shown("LevelComplete"));
    EXPECT_EQ(f.missions().label_text("Reason Text"), "Time is up !");
    EXPECT_EQ(SaveData::Instance->Level, f.game().CurrentLevel);
}

TEST(MissionLevels, LevelNineIsWonAtTheSixthCountedEventWithItsMarkersOnTheWay) {
    TriggerMissionsFixture f({.level = 9});
    unlock_up_to_played_level(f);
    gamemanager_hero& manager = f.missions().manager();
    const struct {
        int events;
        bool second_marker;
        bool third_marker;
    } stages[] = {{2, true, false}, {4, true, true}, {5, true, true}};
    for (const auto& stage : stages) {
        while (f.missions().pref("Counts") < stage.events)
            manager.CounteNumber();
        f.missions().step_frames(1);
        SCOPED_TRACE(stage.events);
        EXPECT_EQ(f.missions().shown("task2_L9"), stage.second_marker);
        EXPECT_EQ(f.missions().shown("task3_L9"), stage.third_marker);
        EXPECT_EQ(f.game().Objectives, 1);
    }
    manager.CounteNumber();
    f.missions().step_frames(1);
    expect_won(f);
}

TEST(MissionLevels, LevelEightIsWonAtTheSecondDeliveryThroughItsTriggerVolumes) {
    TriggerMissionsFixture f({.level = 8});
    unlock_up_to_played_level(f);
    const RescueNames& r = f.rescue();

    // The pick-up point waits hidden for four counted events; walking there before finds nothing.
    f.hero_enters(r.pick);
    EXPECT_EQ(f.rescue_step(), 0);
    // Off the point again: one revealed around the hero would count at once.
    f.hero().set_position(TriggerMissionsFixture::kWaterPosition + Vec3{0, 0, -30});
    f.reveal_pick_point();
    ASSERT_TRUE(f.missions().shown(r.pick));

    SceneObject& soldier = f.object("Soldier");
    for (const char* point : {r.pick, r.drop, r.pick}) {
        f.move_into(soldier, point);
        f.hero_enters(point);
    }
    ASSERT_EQ(f.rescue_step(), 3);
    f.missions().step_seconds(1.0);  // the manager's rules never finish a rescue level on their own
    EXPECT_EQ(f.game().Objectives, 1);
    f.hero_enters(r.drop);
    EXPECT_EQ(f.rescue_step(), 4);
    expect_won(f);
}

struct LevelSixCase {
    const char* why;
    void (*play)(TriggerMissionsFixture&);
    bool won;
};

void destroy_targets(TriggerMissionsFixture& f, int count) {
    for (int i = 0; i < count; ++i)
        f.missions().manager().CountforLevelSix();
    f.missions().step_frames(1);
}

TEST(MissionLevels, LevelSixEndsByTargetsDestroyedCarsGotAwayOrCiviliansHit) {
    const LevelSixCase cases[] = {
        {"five targets destroyed while four cars got away",
         [](TriggerMissionsFixture& f) {
             f.cars_get_away({1, 2});
             f.cars_get_away({3, 4});
             destroy_targets(f, 5);
         },
         true},
        {"a car getting away after the win changes nothing",
         [](TriggerMissionsFixture& f) {
             f.cars_get_away({1, 2, 3, 4});
             destroy_targets(f, 5);
             f.cars_get_away({5});
         },
         true},
        {"the fifth car gets away before the fifth target is destroyed",
         [](TriggerMissionsFixture& f) {
             destroy_targets(f, 4);
             f.cars_get_away({1, 2, 3});
             f.cars_get_away({4, 5});
         },
         false},
        {"five civilian cars destroyed",
         [](TriggerMissionsFixture& f) {
             for (int i = 0; i < 5; ++i)
                 f.missions().manager().CounteNumber();
             f.missions().step_frames(1);
         },
         false},
    };
    for (const LevelSixCase& c : cases) {
        SCOPED_TRACE(c.why);
        TriggerMissionsFixture f({.level = 6});
        unlock_up_to_played_level(f);
        c.play(f);
        if (c.won) {
            expect_won(f);
        } else {
            expect_lost(f);
        }
    }
}

}  // namespace
}  // namespace hero_city
