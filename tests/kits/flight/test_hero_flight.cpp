// Hero 1's flight through the action map on a street with buildings: take-off lifts him and holds
// the walking controller, the move stick and the up and down actions fly him in three dimensions
// through capsule sweeps, and landing sets him on the ground with his gravity back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/flight/hero_flight.h"
#include "platform/kits/character_health.h"
#include "platform/physics/rigidbody.h"
#include "support/character_scene.h"

namespace hero_city {
namespace {

constexpr float kNear = 0.05f;  // world units: sweeps stop a skin short of what they meet

/// The character street with hero 1's flight on the hero, and a body whose gravity the flight
/// switches; `flights` notes every toggle the game's hooks see.
struct FlightStreet {
    explicit FlightStreet(std::function<void(SceneBuilder&)> dress = {}) : s(std::move(dress)) {
        body = &s.hero->add_component<Rigidbody>();
        flight = &s.hero->add_component<HeroFlight>();
        flight->add_flight_hook(*s.controller, [this](bool flying) { flights.push_back(flying); });
        s.w.step_frames(1);  // the flight starts and finds the main camera; the hero settles
    }
    /// Down for one frame and up the next.
    void press(Action action) {
        s.script().hold(action);
        s.w.step_frames(1);
        s.script().release(action);
        s.w.step_frames(1);
    }
    /// Holds `action` for `seconds`, then lets it go.
    void hold_for(Action action, double seconds) {
        s.script().hold(action);
        s.w.step_seconds(seconds);
        s.script().release(action);
    }
    Vec3 feet() const { return s.hero->position(); }

    CharacterScene s;
    Rigidbody* body = nullptr;
    HeroFlight* flight = nullptr;
    std::vector<bool> flights;
};

TEST(HeroFlight, TakesOffFliesUpHoversAndLandsOnTheGroundWithFlyingFollowing) {
    FlightStreet f;
    ASSERT_NEAR(f.feet().y, 0.0f, kNear);
    f.press(Action::Fly);
    EXPECT_TRUE(f.flight->flying());
    EXPECT_TRUE(f.s.controller->held()) << "the walk and the fall are the flight's now";
    EXPECT_FALSE(f.body->useGravity);
    EXPECT_NEAR(f.feet().y, f.flight->take_off_height, kNear);

    f.hold_for(Action::Jump, 1.0);
    const float up_high = f.feet().y;
    EXPECT_NEAR(up_high, f.flight->take_off_height + f.flight->fly_speed, 0.2f) << "a second flying up";
    f.s.w.step_seconds(2.0);
    EXPECT_FLOAT_EQ(f.feet().y, up_high) << "no gravity in the air";
    EXPECT_TRUE(f.flight->flying());

    f.press(Action::Fly);
    EXPECT_FALSE(f.flight->flying());
    EXPECT_NEAR(f.feet().y, 0.0f, kNear) << "set down on the ground below";
    EXPECT_FALSE(f.s.controller->held());
    EXPECT_TRUE(f.body->useGravity);
    f.s.w.step_seconds(1.0);
    EXPECT_NEAR(f.feet().y, 0.0f, kNear);
    EXPECT_TRUE(f.s.controller->grounded()) << "walking again";
    EXPECT_EQ(f.flights, (std::vector<bool>{true, false}));
}

TEST(HeroFlight, DescendingOntoTheGroundLands) {
    FlightStreet f;
    f.press(Action::Fly);
    f.s.script().hold(Action::Descend);
    f.s.w.step_seconds(0.5);  // three units down at eight a second take 0.375 s
    f.s.script().release(Action::Descend);
    EXPECT_FALSE(f.flight->flying());
    EXPECT_NEAR(f.feet().y, 0.0f, kNear);
    EXPECT_EQ(f.flights, (std::vector<bool>{true, false}));
    f.s.w.step_frames(1);
    EXPECT_TRUE(f.s.controller->grounded());
}

struct HeadingCase {
    float view_turn;  ///< degrees the view is turned right before the flight
    bool sprint;
    Vec3 direction;  ///< where a forward push flies
    const char* why;
};

TEST(HeroFlight, TheMoveStickFliesRelativeToTheViewAndSprintFliesFaster) {
    const HeadingCase cases[] = {
        {0.0f, false, Vec3{0, 0, 1}, "view along +Z"},
        {90.0f, false, Vec3{1, 0, 0}, "view turned right"},
        {0.0f, true, Vec3{0, 0, 1}, "sprinting"},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(c.why);
        FlightStreet f;
        f.s.script().turn(ActionAxes{c.view_turn, 0.0f});
        f.s.w.step_frames(1);
        f.press(Action::Fly);
        const Vec3 from = f.feet();
        if (c.sprint) f.s.script().hold(Action::Sprint);
        f.s.script().set_move(ActionAxes{0, 1});
        f.s.w.step_seconds(1.0);
        f.s.script().set_move(ActionAxes{});
        const float speed = c.sprint ? f.flight->sprint_speed : f.flight->fly_speed;
        const Vec3 flown = f.feet() - from;
        EXPECT_NEAR(flown.x, c.direction.x * speed, 0.2f);
        EXPECT_NEAR(flown.y, 0.0f, 1e-4f) << "level flight";
        EXPECT_NEAR(flown.z, c.direction.z * speed, 0.2f);
        EXPECT_TRUE(f.flight->flying());
    }
}

struct BuildingCase {
    Action action;    ///< held, besides the stick's push
    ActionAxes push;  ///< the move stick
    const char* why;
};

TEST(HeroFlight, ABuildingStopsTheFlightInEveryDirection) {
    // A block whose near wall stands at z = 6, and a slab whose underside is 8 units up.
    constexpr float kWallZ = 6.0f;
    constexpr float kSlabUnderside = 8.0f;
    const BuildingCase cases[] = {
        {Action::Sprint, ActionAxes{0, 1}, "flying forward into a wall"},
        {Action::Jump, ActionAxes{}, "flying up under a slab"},
    };
    for (const BuildingCase& c : cases) {
        SCOPED_TRACE(c.why);
        FlightStreet f([](SceneBuilder& b) {
            CharacterScene::box(b, "Block", Vec3{0, 10, kWallZ + 5}, Vec3{10, 20, 10});
            CharacterScene::box(b, "Slab", Vec3{-20, kSlabUnderside + 0.5f, 0}, Vec3{10, 1, 10});
        });
        if (c.action == Action::Jump) f.s.hero->set_position(Vec3{-20, 0, 0});
        f.s.w.step_frames(1);
        f.press(Action::Fly);
        f.s.script().hold(c.action);
        f.s.script().set_move(c.push);
        f.s.w.step_seconds(3.0);
        f.s.script().release(c.action);
        f.s.script().set_move(ActionAxes{});
        EXPECT_TRUE(f.flight->flying());
        if (c.action == Action::Jump) {
            EXPECT_NEAR(f.feet().y + CharacterScene::kHeroHeight, kSlabUnderside, kNear);
        } else {
            EXPECT_NEAR(f.feet().z + CharacterScene::kHeroRadius, kWallZ, kNear);
        }
    }
}

TEST(HeroFlight, NothingTogglesOrFliesWhileTheGameIsPaused) {
    FlightStreet f;
    f.s.w.context().time_scale = 0.0f;
    f.press(Action::Fly);
    EXPECT_FALSE(f.flight->flying());
    f.s.w.context().time_scale = 1.0f;
    f.press(Action::Fly);
    ASSERT_TRUE(f.flight->flying());
    const Vec3 hover = f.feet();
    f.s.w.context().time_scale = 0.0f;
    f.hold_for(Action::Jump, 0.5);
    f.press(Action::Fly);
    EXPECT_EQ(f.feet(), hover);
    EXPECT_TRUE(f.flight->flying());
    EXPECT_EQ(f.flights, std::vector<bool>{true});
}

TEST(HeroFlight, AHeroWhoDiesInTheAirFallsToTheGroundNoLongerFlying) {
    FlightStreet f;
    CharacterHealth& health = f.s.hero->add_component<CharacterHealth>();
    f.press(Action::Fly);
    f.hold_for(Action::Jump, 0.5);
    const float high = f.feet().y;
    ASSERT_GT(high, f.flight->take_off_height + 3.0f);

    health.change_health(0.0f);
    EXPECT_FALSE(f.flight->flying()) << "at once, inside the death";
    EXPECT_EQ(f.flights, (std::vector<bool>{true, false})) << "the landing steps run once";
    EXPECT_FALSE(f.s.controller->held());
    EXPECT_TRUE(f.body->useGravity);
    EXPECT_FLOAT_EQ(f.feet().y, high) << "not set down: he falls from where he died";

    f.s.w.step_frames(6);
    const float falling = f.feet().y;
    EXPECT_LT(falling, high);
    EXPECT_GT(falling, 0.5f) << "a fall under gravity, not a drop to the ground";
    f.s.w.step_seconds(3.0);
    EXPECT_NEAR(f.feet().y, 0.0f, kNear);
    EXPECT_TRUE(f.s.controller->grounded());

    health.change_health(0.0f);
    f.press(Action::Fly);
    EXPECT_FALSE(f.flight->flying()) << "a dead hero does not take off";
    EXPECT_EQ(f.flights, (std::vector<bool>{true, false}));

    health.change_health(health.max_health);
    f.press(Action::Fly);
    EXPECT_TRUE(f.flight->flying()) << "alive again, he flies again";
    f.press(Action::Fly);
    EXPECT_EQ(f.flights, (std::vector<bool>{true, false, true, false}));
}

TEST(HeroFlight, ADeathAfterLandingChangesNothingOfTheFlight) {
    FlightStreet f;
    CharacterHealth& health = f.s.hero->add_component<CharacterHealth>();
    f.press(Action::Fly);
    f.press(Action::Fly);
    health.change_health(0.0f);
    EXPECT_EQ(f.flights, (std::vector<bool>{true, false}));
    EXPECT_FALSE(f.flight->flying());
}

}  // namespace
}  // namespace hero_city
