// Level 6's target cars getting away through a Bullet trigger volume at the end of their route: the
// counters, the marker, and the loss at five, also when two go in one frame or the fifth is the last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/minimap/minimap_icon.h"
#include "missions/carfunction.h"
#include "platform/physics/collider.h"
#include "support/trigger_missions_fixture.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;

// Cars go through the getaway volume of a fresh scene, and the saved counters, marker, labels and
// game status are read back. CountsL6Enemies is the number that decides the loss, so one test sets
// it directly to part losing from counting. The last test takes away the marker or the manager to
// see what still happens. This helper reads the headless device's vibration total, which shows
// that a loss is acted on once.
int vibrations(TriggerMissionsFixture& f) { return headless_device(f.test().context()).vibration_count(); }

// Car 1 stays on the road as a control. The log is read at every level, so the single line also
// rules out warnings and errors.
TEST(TargetCars, AGetawayCountsLowersTheCarsLeftRemovesTheMarkerAndTakesTheCarAway) {
    TriggerMissionsFixture f({.level = 6});
    f.test().log().clear();
    f.cars_get_away({2});
    EXPECT_EQ(f.missions().pref("CountsL6Enemies"), 1);
    EXPECT_EQ(f.missions().pref("Countss"), 9);
    EXPECT_EQ(f.test().log_texts(), Lines{"Count Is :1"});
    EXPECT_TRUE(f.marker("Target Car 2").removed());
    EXPECT_FALSE(f.missions().shown("Target Car 2"));
    EXPECT_TRUE(f.missions().shown("Target Car 1"));
    EXPECT_EQ(f.missions().label_text("Cars Left Text"), "9");
    EXPECT_EQ(f.game().GameStatus, "");
}

// The last entry of frames must bring the loss, and the entries before it must leave the count
// below the limit.
struct LossCase {
    const char* why;
    int cars;
    std::vector<std::vector<int>> frames;  // the cars that get away in each frame
};

// With two cars a frame the count passes 4 and lands on 6, so a loss that waited for exactly 5
// would never come. That is why the count is checked with "at least".
TEST(TargetCars, TheFifthGetawayLosesTheLevelInItsOwnFrame) {
    const LossCase cases[] = {
        {"one car a frame, with cars still on the road", 7, {{1}, {2}, {3}, {4}, {5}}},
        {"two cars a frame: the count goes 2, 4, 6 between updates", 7, {{1, 2}, {3, 4}, {5, 6}}},
        {"the fifth is the last car still active", 5, {{1}, {2}, {3}, {4}, {5}}},
        {"the fifth and sixth together are the last two", 6, {{1}, {2}, {3}, {4}, {5, 6}}},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.why);
        TriggerMissionsFixture f({.level = 6, .target_cars = c.cars});
        // Plays every frame but the last. Writing i + 1 on the left avoids subtracting from an
        // unsigned size.
        for (std::size_t i = 0; i + 1 < c.frames.size(); ++i) {
            f.cars_get_away(c.frames[i]);
        }
        // Stops the case if the loss came early, since the checks after the last frame would then
        // prove nothing about that frame.
        ASSERT_LT(f.missions().pref("CountsL6Enemies"), Carfunction::kGetawaysToLose);
        ASSERT_EQ(f.game().GameStatus, "");
        f.cars_get_away(c.frames.back());
        EXPECT_GE(f.missions().pref("CountsL6Enemies"), Carfunction::kGetawaysToLose);
        EXPECT_EQ(f.game().GameStatus, "Loose");
        EXPECT_EQ(vibrations(f), 1);
        // The extra 0.1 s carries the clock past the delay before the fail screen.
        f.missions().step_seconds(GameplayFixture::kLooseDelay + 0.1);
        EXPECT_TRUE(f.missions().shown("LevelFailed"));
        // In the last two rows no target car is left active, and that must not pass for a
        // completed level.
        EXPECT_FALSE(f.missions().shown("LevelComplete"));
        EXPECT_EQ(f.missions().label_text("Reason Text"), "Time is up !");
        EXPECT_EQ(vibrations(f), 1);
    }
}

// The same car and the same counter run in levels 6 and 7. A count of 4 leaves both running, and 5
// loses level 6 alone.
TEST(TargetCars, ActiveCarsLoseLevelSixOnlyWhenTheCountIsReachedElsewhere) {
    // A car outside level 6's content, so that it is still there in another level.
    auto road_car = [](AuthoredMissions& a) {
        SceneObject& car = a.builder.object("Road Car");
        car.add_component<Collider>().size = Vec3{2, 1, 4};
        car.add_component<Carfunction>();
        car.add_component<MinimapIcon>();
    };
    for (int level : {6, 7}) {
        SCOPED_TRACE(level);
        TriggerMissionsFixture f({.level = level, .author = road_car});
        f.missions().set_pref("CountsL6Enemies", 4);
        f.missions().step_frames(2);
        EXPECT_EQ(f.game().GameStatus, "");
        f.missions().set_pref("CountsL6Enemies", 5);
        f.missions().step_frames(1);
        EXPECT_EQ(f.game().GameStatus, level == 6 ? "Loose" : "");
    }
}

// Each case lacks one reference, and the car must still be switched off. Without the marker the
// getaway is counted; without the manager the count stays 0.
TEST(TargetCars, ACarWithoutItsMarkerOrManagerIsNamedAndStillGoes) {
    struct Case {
        const char* why;
        void (*author)(AuthoredMissions&);
        const char* car;
        Lines errors;
        int got_away;
    };
    const Case cases[] = {
        {"no minimap marker",
         [](AuthoredMissions& a) {
             // Levels is indexed from zero, so entry 5 holds level 6, and the car becomes part of
             // that level's content.
             SceneObject& car = a.builder.object("Bare Car", a.controller.Levels[5].LevelObject.get());
             car.set_position(Vec3{0, 0, 300});
             car.add_component<Collider>().size = Vec3{2, 1, 4};
             car.add_component<Carfunction>();
         },
         "Bare Car",
         {"No minimap marker on 'Bare Car' in the inspector !"},
         1},
        {"no mission manager: nothing is counted",
         [](AuthoredMissions& a) { a.manager.set_enabled(false); },
         "Target Car 1",
         {"No gamemanager_hero has been found in the scene !"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TriggerMissionsFixture f({.level = 6, .author = c.author});
        f.test().log().clear();
        SceneObject& car = f.object(c.car);
        f.move_into(car, "Getaway Zone");
        EXPECT_EQ(f.missions().errors(), c.errors);
        EXPECT_EQ(f.missions().pref("CountsL6Enemies"), c.got_away);
        EXPECT_FALSE(car.active_self());
    }
}

}  // namespace
}  // namespace hero_city
