// The character kit's controller, driven through the action map as a player drives it: walking round
// a block and up a step, sliding along walls, jumping, falling, steps and slopes it can and cannot
// climb, and the times it must stand still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/kits/character_health.h"
#include "platform/physics/rigidbody.h"
#include "support/character_scene.h"

namespace hero_city {
namespace {

constexpr float kR = CharacterScene::kHeroRadius;
constexpr float kPi = 3.14159265358979f;

/// How far the hero's capsule keeps out of the box of `center` and full `size` across the ground
/// (negative: it is inside).
float clearance_from_box(Vec3 feet, Vec3 center, Vec3 size) {
    const float dx = std::max(std::abs(feet.x - center.x) - size.x * 0.5f, 0.0f);
    const float dz = std::max(std::abs(feet.z - center.z) - size.z * 0.5f, 0.0f);
    return std::hypot(dx, dz) - kR;
}

TEST(CharacterController, AHeroWalksRoundABlockAndUpAStepToItsGoal) {
    const Vec3 block_center{0, 1.5f, 5}, block_size{4, 3, 4};
    const Vec3 step_center{0, 0.15f, 12}, step_size{4, 0.3f, 4};
    CharacterScene s([&](SceneBuilder& b) {
        CharacterScene::box(b, "Block", block_center, block_size);
        CharacterScene::box(b, "Step", step_center, step_size);
    });
    // Right round the block, then onto the middle of the step.
    const Vec3 path[] = {{3.5f, 0, 1.5f}, {3.5f, 0, 8.5f}, {0, 0, 12}};
    float closest = 100.0f;
    for (const Vec3& point : path) {
        SCOPED_TRACE(point.z);
        const int frames = static_cast<int>(10.0 / TestWorld::kFrameSeconds);
        bool reached = false;
        for (int i = 0; i < frames && !reached; ++i) {
            reached = s.walk_to(point, TestWorld::kFrameSeconds);
            closest = std::min(closest, clearance_from_box(s.hero->position(), block_center, block_size));
        }
        ASSERT_TRUE(reached) << "stuck at " << s.hero->position().x << ", " << s.hero->position().z;
    }
    s.w.step_seconds(0.5);
    EXPECT_NEAR(s.hero->position().y, 0.3f, 0.03f) << "stands on the step";
    EXPECT_TRUE(s.controller->grounded());
    EXPECT_GE(closest, -0.02f) << "never inside the block";
}

TEST(CharacterController, WalkingAslantIntoAWallSlidesAlongIt) {
    // The wall's face towards the hero at z = 3.
    CharacterScene s([](SceneBuilder& b) {
        CharacterScene::box(b, "Wall", Vec3{0, 1.5f, 3.5f}, Vec3{40, 3, 1});
    });
    s.script().set_move(ActionAxes{std::sqrt(0.5f), std::sqrt(0.5f)});  // forward and to the right
    s.w.step_seconds(2.0);
    const Vec3 feet = s.hero->position();
    EXPECT_NEAR(feet.z, 3.0f - kR, 0.05f) << "against the wall";
    // Two seconds at 4 units a second, half of it across: about 5.7 units, less the first moments'
    // travel towards the wall.
    EXPECT_GT(feet.x, 4.5f) << "kept going along it";
    EXPECT_NEAR(feet.y, 0.0f, 0.02f);
}

TEST(CharacterController, SprintingRunsFasterThanWalking) {
    const struct {
        bool sprint;
        float speed;
    } cases[] = {{false, 4.0f}, {true, 7.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprint);
        CharacterScene s;
        if (c.sprint) s.script().hold(Action::Sprint);
        s.script().set_move(ActionAxes{0, 1});
        s.w.step_frames(1);  // the first frame's push reaches the walk
        const float z0 = s.hero->position().z;
        s.w.step_seconds(1.0);
        EXPECT_NEAR(s.hero->position().z - z0, c.speed, 0.1f);
    }
}

TEST(CharacterController, AJumpRisesAndComesBackToTheGround) {
    CharacterScene s;
    s.w.step_frames(2);
    ASSERT_TRUE(s.controller->grounded());
    s.script().hold(Action::Jump);
    float peak = 0.0f;
    for (int i = 0; i < 120; ++i) {
        s.w.step_frames(1);
        peak = std::max(peak, s.hero->position().y);
    }
    // Take-off at 5.5 units a second under 9.81: v^2 / 2g = 1.54.
    EXPECT_NEAR(peak, 1.54f, 0.08f);
    EXPECT_NEAR(s.hero->position().y, 0.0f, 0.02f);
    EXPECT_TRUE(s.controller->grounded());
    EXPECT_TRUE(s.w.actions().held(Action::Jump)) << "holding jump does not jump again and again";
}

TEST(CharacterController, AHeroInTheAirFallsUnderGravityAndLands) {
    for (bool free_body : {false, true}) {
        SCOPED_TRACE(free_body ? "with a free body, as the web leaves it" : "without a body");
        CharacterScene s({}, Vec3{0, 5, 0});
        if (free_body) s.hero->add_component<Rigidbody>();  // gravity on, not kinematic
        s.w.step_seconds(0.5);
        // It falls from the frame that builds the scene on: g t^2 / 2, less what whole frames of
        // 1/60 s add to it (g t dt / 2, 0.04 units here). A free body's one physics step of gravity
        // before the controller stills it adds g dt^2 a frame (0.003 units): no second fall.
        const auto t = static_cast<float>(s.w.world().time());
        const float dt = static_cast<float>(TestWorld::kFrameSeconds);
        const float body_drift = free_body ? 9.81f * dt * t : 0.0f;
        EXPECT_NEAR(s.hero->position().y, 5.0f - 0.5f * 9.81f * t * t - body_drift, 0.05f);
        EXPECT_FALSE(s.controller->grounded());
        s.w.step_seconds(1.0);
        EXPECT_NEAR(s.hero->position().y, 0.0f, 0.02f);
        EXPECT_TRUE(s.controller->grounded());
    }
}

TEST(CharacterController, ClimbsLowStepsAndGentleSlopesButNotHighLedgesOrSteepSlopes) {
    const struct {
        const char* what;
        std::function<void(SceneBuilder&)> dress;
        bool climbs;
        float top;  ///< the height the hero ends at when it climbs
    } cases[] = {
        {"a step of 0.3",
         [](SceneBuilder& b) {
             CharacterScene::box(b, "Ledge", Vec3{0, 0.15f, 6}, Vec3{6, 0.3f, 6});
         },
         true, 0.3f},
        {"a ledge of 0.6",
         [](SceneBuilder& b) {
             CharacterScene::box(b, "Ledge", Vec3{0, 0.3f, 6}, Vec3{6, 0.6f, 6});
         },
         false, 0.0f},
        {"a slope of 30 degrees",
         [](SceneBuilder& b) {
             CharacterScene::box(b, "Ramp", Vec3{0, 0, 6}, Vec3{6, 0.2f, 12}, euler(-30.0f, 0, 0));
         },
         true, 0.0f},
        {"a slope of 60 degrees",
         [](SceneBuilder& b) {
             CharacterScene::box(b, "Ramp", Vec3{0, 0, 6}, Vec3{6, 0.2f, 12}, euler(-60.0f, 0, 0));
         },
         false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterScene s(c.dress, Vec3{0, 0, 1});
        s.script().set_move(ActionAxes{0, 1});
        s.w.step_seconds(1.5);
        const Vec3 feet = s.hero->position();
        if (!c.climbs) {
            EXPECT_LT(feet.y, 0.5f);
            continue;
        }
        if (c.top > 0.0f) {
            EXPECT_NEAR(feet.y, c.top, 0.03f);
        } else {
            // On the ramp's top face, which rises tan(30) per unit from the ramp's middle at z = 6; the
            // capsule's round foot touches a slope off its lowest point, r (1 / cos - 1) above the face.
            const float slope = 30.0f * kPi / 180.0f;
            const float face = 0.1f / std::cos(slope) + (feet.z - 6.0f) * std::tan(slope);
            EXPECT_GT(feet.z, 6.5f) << "well up the ramp";
            EXPECT_NEAR(feet.y, face + kR * (1.0f / std::cos(slope) - 1.0f), 0.02f);
        }
        EXPECT_TRUE(s.controller->grounded());
    }
}

TEST(CharacterController, TheRampRisesAwayFromTheHero) {
    // The slope cases above rest on which way the turn tips the ramp.
    EXPECT_GT(rotate(euler(-30.0f, 0, 0), Vec3{0, 0, 1}).y, 0.0f);
}

TEST(CharacterController, StandsStillWhenItMustNotWalk) {
    const struct {
        const char* why;
        std::function<void(CharacterScene&)> arrange;
    } cases[] = {
        {"the hero is dead",
         [](CharacterScene& s) {
             CharacterHealth& health = s.hero->add_component<CharacterHealth>();
             health.change_health(0.0f);
         }},
        {"the web's pull carries the hero (its body is kinematic)",
         [](CharacterScene& s) {
             Rigidbody& body = s.hero->add_component<Rigidbody>();
             body.isKinematic = true;
             body.useGravity = false;
         }},
        {"the game is paused", [](CharacterScene& s) { s.w.context().time_scale = 0.0f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CharacterScene s;
        c.arrange(s);
        s.script().set_move(ActionAxes{0, 1});
        s.script().hold(Action::Jump);
        s.w.step_seconds(1.0);
        EXPECT_NEAR(s.hero->position().z, 0.0f, 1e-4f);
        EXPECT_NEAR(s.hero->position().y, 0.0f, 1e-4f);
    }
}

TEST(CharacterController, TheMoveStickFollowsTheViewsHeading) {
    CharacterScene s;
    s.w.step_frames(1);
    s.script().turn(ActionAxes{90.0f, 0.0f});  // the view turns to +X
    s.w.step_frames(1);
    s.script().set_move(ActionAxes{0, 1});
    s.w.step_seconds(1.0);
    const Vec3 feet = s.hero->position();
    EXPECT_NEAR(feet.x, 4.0f, 0.1f);
    EXPECT_NEAR(feet.z, 0.0f, 0.01f);
    EXPECT_NEAR(s.hero->euler_angles().y, 90.0f, 0.5f) << "the hero turns to where it walks";
}

TEST(CharacterController, AHeroPushedIntoAWallIsTakenOutOfIt) {
    CharacterScene s([](SceneBuilder& b) {
        CharacterScene::box(b, "Wall", Vec3{0, 1.5f, 3.5f}, Vec3{40, 3, 1});
    });
    s.hero->set_position(Vec3{0, 0, 2.8f});  // its capsule 0.2 into the wall
    s.w.step_frames(1);
    EXPECT_NEAR(s.hero->position().z, 3.0f - kR, 0.02f);
}

TEST(CharacterController, ACapsuleThatIsNoCapsuleIsReportedAndStandsStill) {
    TestWorld w;
    w.install_physics();
    SceneObject* hero = nullptr;
    w.load_scene("Bad", [&](SceneBuilder& b) {
        hero = &b.object("Hero");
        CharacterController& c = hero->add_component<CharacterController>();
        c.radius = 1.0f;
        c.height = 1.0f;
    });
    w.actions().scripted().set_move(ActionAxes{0, 1});
    w.step_seconds(0.5);
    EXPECT_EQ(hero->position(), Vec3{});
    EXPECT_TRUE(
        w.logged("CharacterController on 'Hero' has a capsule of radius 1 and height 1; it stands still"));
}

}  // namespace
}  // namespace hero_city

namespace hero_city {
namespace {

TEST(CharacterHeadings, TurnsTheShortWayRound) {
    const struct {
        float from, to, turn;
    } cases[] = {{350, 10, 20}, {10, 350, -20}, {90, 270, 180}, {0, -90, -90}, {720, 45, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_NEAR(turn_between(c.from, c.to), c.turn, 1e-4f);
    }
    EXPECT_NEAR(heading_of(Vec3{1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(heading_of(Vec3{0, 5, -1}), 180.0f, 1e-4f) << "height plays no part";
}

}  // namespace
}  // namespace hero_city
