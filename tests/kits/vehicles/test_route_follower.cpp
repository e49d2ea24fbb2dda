// Vehicles: cars that drive their road to its end and stop, craft that patrol for ever.
#include "kits/vehicles/route_follower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/scene_object.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

constexpr float kNear = 1e-3f;

// A road of two legs: 10 units along +X, then 20 along +Z; 30 units at 10 units a second is 3 s.
struct CarOnRoad {
    // The world is declared first because the initialisers of `car` and `route` use it, and
    // members are initialised in the order of their declaration.
    TestWorld w;
    SceneObject& car = w.world().create_object("Car");
    RouteFollower& route = car.add_component<RouteFollower>();
    int ends = 0;

    CarOnRoad() {
        // The route is filled in after the component is attached but before a test steps its first
        // frame.
        route.Route = {{0, 0, 0}, {10, 0, 0}, {10, 0, 20}};
        route.Speed = 10.0f;
        route.reached_end.add(route, [this] { ++ends; });
    }
};

void expect_near(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kNear);
    EXPECT_NEAR(actual.y, expected.y, kNear);
    EXPECT_NEAR(actual.z, expected.z, kNear);
}

TEST(RouteFollower, ACarDrivesItsRoadAtItsSpeedAndStopsAtTheEnd) {
    CarOnRoad c;
    c.w.step_frames(30);  // half a second: 5 units along the first leg, facing +X
    expect_near(c.car.position(), {5, 0, 0});
    EXPECT_NEAR(euler_angles(c.car.rotation()).y, 90.0f, 0.01f);

    // That makes 179 frames in all, or 29.83 of the 30 units.
    c.w.step_frames(149);
    EXPECT_FALSE(c.route.finished()) << "one frame short of 30 units";
    EXPECT_EQ(c.ends, 0);
    c.w.step_frames(1);
    EXPECT_TRUE(c.route.finished());
    expect_near(c.car.position(), {10, 0, 20});
    EXPECT_NEAR(euler_angles(c.car.rotation()).y, 0.0f, 0.01f) << "turned onto the second leg";
    EXPECT_EQ(c.ends, 1);

    // Another second of frames must neither move the car on nor raise the event again.
    c.w.step_frames(60);
    expect_near(c.car.position(), {10, 0, 20});
    EXPECT_EQ(c.ends, 1) << "the end is reached once";
}

TEST(RouteFollower, ACarTurnedAwayByAScriptTurnsBackToItsRoadAtItsTurnSpeed) {
    CarOnRoad c;
    c.w.step_frames(30);
    ASSERT_NEAR(euler_angles(c.car.rotation()).y, 90.0f, 0.01f);
    c.car.set_rotation(euler(0.0f, 0.0f, 0.0f));  // knocked round to face +Z
    c.w.step_frames(1);
    // The turn speed is 270 degrees a second, so one frame of 1/60 s turns the car 4.5 degrees
    // from 0 towards 90.
    EXPECT_NEAR(euler_angles(c.car.rotation()).y, 270.0f / 60.0f, 0.01f) << "one frame's turn back";
    // Twenty frames of 4.5 degrees make the full 90.
    c.w.step_frames(19);
    EXPECT_NEAR(euler_angles(c.car.rotation()).y, 90.0f, 0.01f) << "facing its leg again";
}

TEST(RouteFollower, ALongFrameCarriesTheCarPastAPointOntoTheNextLeg) {
    CarOnRoad c;
    c.w.step_frames(1);
    // A single step of two seconds covers 20 units, twice the length of the first leg. What is
    // left over at the corner has to be spent on the second leg, or the car would stop short at
    // (10, 0, 0).
    c.w.world().step(2.0);
    const float driven = 10.0f / 60.0f + 20.0f;
    expect_near(c.car.position(), {10, 0, driven - 10.0f});
    // Index 2 is the last point: the corner at index 1 was passed within the long step.
    EXPECT_EQ(c.route.next_point(), 2u);
    EXPECT_NEAR(c.route.travelled(), driven, kNear);
}

TEST(RouteFollower, ADestroyedOrPausedCarStandsStill) {
    struct StillCase {
        bool deactivate;
        const char* why;
    };
    const StillCase cases[] = {{true, "a destroyed target is deactivated"}, {false, "the level is paused"}};
    for (const StillCase& s : cases) {
        SCOPED_TRACE(s.why);
        CarOnRoad c;
        c.w.step_frames(30);
        if (s.deactivate)
            c.car.set_active(false);
        else
            c.w.context().time_scale = 0.0f;
        // Ten seconds would be enough for 100 units, far more than the 25 that remain, so a car
        // that still moved would reach the end and raise the event.
        c.w.step_frames(600);
        expect_near(c.car.position(), {5, 0, 0});
        EXPECT_EQ(c.ends, 0);
    }
}

TEST(RouteFollower, ACraftPatrolsItsLoopForEverAndBobs) {
    TestWorld w;
    SceneObject& craft = w.world().create_object("Spaceship");
    RouteFollower& patrol = craft.add_component<RouteFollower>();
    patrol.Route = {{0, 30, 0}, {20, 30, 0}, {20, 30, 20}, {0, 30, 20}};
    patrol.Speed = 20.0f;
    // With Loop set, the road also runs from the last point back to the first, giving four sides
    // of 20 units. At 20 units a second a round takes 4 s, or 240 frames.
    patrol.Loop = true;
    patrol.HoverAmplitude = 1.5f;
    int ends = 0;
    patrol.reached_end.add(patrol, [&ends] { ++ends; });

    // Both start outside the range the craft can reach, 28.5 to 31.5, so the first frame replaces
    // them.
    float lowest = 100.0f, highest = 0.0f;
    for (int frame = 0; frame < 3 * 240; ++frame) {  // three rounds of 80 units
        w.step_frames(1);
        lowest = std::min(lowest, craft.position().y);
        highest = std::max(highest, craft.position().y);
    }
    EXPECT_FALSE(patrol.finished());
    EXPECT_EQ(ends, 0);
    // Twelve seconds at 20 units a second. The bobbing adds nothing to the distance travelled.
    EXPECT_NEAR(patrol.travelled(), 240.0f, 0.01f);
    EXPECT_NEAR(craft.position().x, 0.0f, 0.01f) << "back at its first point after whole rounds";
    EXPECT_NEAR(craft.position().z, 0.0f, 0.01f);
    // The route's height of 30 less the amplitude of 1.5; the highest point is the same amount
    // above.
    EXPECT_NEAR(lowest, 28.5f, 0.05f);
    EXPECT_NEAR(highest, 31.5f, 0.05f);
}

TEST(RouteFollower, AnUnusableRouteIsReportedAndTheVehicleStays) {
    struct BadCase {
        std::vector<Vec3> route;
        float speed;
        const char* line;
    };
    // NaN needs a row of its own: every ordering comparison with it is false, so a plain check for
    // speed <= 0 would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const BadCase cases[] = {
        {{}, 10.0f, "Route of RouteFollower on 'Car' has not been assigned in the inspector !"},
        {{{1, 0, 1}, {5, 0, 1}}, 0.0f, "RouteFollower on 'Car' has speed 0; it stays where it is"},
        {{{1, 0, 1}, {5, 0, 1}}, -3.0f, "RouteFollower on 'Car' has speed -3; it stays where it is"},
        {{{1, 0, 1}, {5, 0, 1}}, nan, "RouteFollower on 'Car' has speed NaN; it stays where it is"},
    };
    for (const BadCase& b : cases) {
        SCOPED_TRACE(b.line);
        TestWorld w;
        SceneObject& car = w.world().create_object("Car");
        // Away from each route's first point, so a jump to the start of an unusable route would
        // show.
        car.set_position({7, 0, 7});
        RouteFollower& route = car.add_component<RouteFollower>();
        route.Route = b.route;
        route.Speed = b.speed;
        w.step_frames(60);
        expect_near(car.position(), {7, 0, 7});
        // Sixty frames have run and the log still holds one line, so the problem is reported once
        // and not on each frame.
        EXPECT_EQ(w.log_texts(), std::vector<std::string>{b.line});
    }
}

}  // namespace
}  // namespace hero_city
