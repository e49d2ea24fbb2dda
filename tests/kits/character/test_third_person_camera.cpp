// The camera rig behind the hero: where it stands, how the look action turns it, how it keeps out of
// walls, which hero it follows, and that a ray along its view reaches what the crosshair covers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/physics/physics_world.h"
#include "support/character_scene.h"

namespace hero_city {
namespace {

constexpr float kTolerance = 2e-3f;

void expect_near(Vec3 a, Vec3 b, float tolerance = kTolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(ThirdPersonCamera, StandsBehindAndOverTheRightShoulderAndFollowsTheHero) {
    CharacterScene s;
    const ThirdPersonCamera& rig = *s.rig;
    s.w.step_frames(1);
    // Looking along +Z: the pivot 1.6 up and 0.7 to the right (+X), the camera 3.5 behind it.
    expect_near(s.camera->position(), Vec3{0.7f, 1.6f, -3.5f});
    expect_near(s.camera->forward(), Vec3{0, 0, 1});
    s.hero->set_position(Vec3{10, 0, 4});
    s.w.step_frames(1);
    expect_near(s.camera->position(), Vec3{10.7f, 1.6f, 0.5f});
    EXPECT_EQ(rig.followed(), s.hero);
}

TEST(ThirdPersonCamera, TheLookActionTurnsTheViewWithinItsPitchLimits) {
    const struct {
        ActionAxes turn;
        Vec3 forward;
        bool clear;  ///< false: looking up puts the camera's place under the ground, so it comes in
        const char* why;
    } cases[] = {
        {{90, 0}, {1, 0, 0}, true, "a quarter turn right looks along +X"},
        {{-90, 0}, {-1, 0, 0}, true, "a quarter turn left"},
        {{0, 30}, {0, 0.5f, 0.8660254f}, false, "30 degrees up"},
        {{0, -30}, {0, -0.5f, 0.8660254f}, true, "30 degrees down"},
        {{0, 120}, {0, 0.9396926f, 0.3420201f}, false, "no higher than 70 degrees"},
        {{0, -120}, {0, -0.8660254f, 0.5f}, true, "no lower than 60 degrees"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CharacterScene s;
        s.script().turn(c.turn);
        s.w.step_frames(1);
        const Vec3 forward = s.camera->forward();
        expect_near(forward, c.forward);
        // Whichever way it looks, the view's line runs through the pivot over the right shoulder,
        // the camera behind the pivot: its full distance when nothing is in the way.
        const Vec3 right = normalized(Vec3{forward.z, 0, -forward.x});
        const Vec3 to_pivot = Vec3{0, 1.6f, 0} + right * s.rig->shoulder_offset - s.camera->position();
        expect_near(cross(to_pivot, forward), Vec3{});
        if (c.clear) {
            EXPECT_NEAR(dot(to_pivot, forward), s.rig->distance, kTolerance);
        } else {
            EXPECT_LT(dot(to_pivot, forward), s.rig->distance);
            EXPECT_GE(s.camera->position().y, s.rig->clearance - kTolerance) << "above the ground";
        }
    }
}

TEST(ThirdPersonCamera, KeepsInFrontOfAWallBehindTheHero) {
    // A wall whose face towards the hero is at z = -2.
    CharacterScene s([](SceneBuilder& b) {
        CharacterScene::box(b, "Wall", Vec3{0, 2, -2.5f}, Vec3{20, 4, 1});
    });
    s.w.step_frames(1);
    const Vec3 at = s.camera->position();
    EXPECT_NEAR(at.z, -2.0f + s.rig->clearance, 0.01f) << "pulled in to the wall, its clearance kept";
    EXPECT_NEAR(at.x, 0.7f, kTolerance) << "still on the line through the pivot";
    expect_near(s.camera->forward(), Vec3{0, 0, 1});
}

TEST(ThirdPersonCamera, ARayAlongTheViewHitsWhatTheCrosshairCoversNotTheHero) {
    // A pillar 8 units to the hero's right, and a wall behind the hero pulling the camera in.
    CharacterScene s([](SceneBuilder& b) {
        CharacterScene::box(b, "Pillar", Vec3{8, 1.5f, 0}, Vec3{1, 3, 1});
        CharacterScene::box(b, "Wall", Vec3{0, 2, -2.5f}, Vec3{20, 4, 1});
    });
    PhysicsWorld& physics = *s.w.world().physics();
    s.w.step_frames(1);
    RaycastHit hit;
    EXPECT_FALSE(physics.raycast(s.camera->position(), s.camera->forward(), 100.0f, hit))
        << "the view passes the hero's shoulder: nothing ahead along +Z";

    // The player turns the crosshair onto the pillar. The view's line runs through the pivot, 0.7 to
    // the right of the hero's head, so it meets a point 8 away across the ground once turned by
    // acos(0.7 / 8), about 85 degrees.
    s.script().turn(ActionAxes{std::acos(0.7f / 8.0f) * 180.0f / 3.14159265f, 0});
    s.w.step_frames(1);
    ASSERT_TRUE(physics.raycast(s.camera->position(), s.camera->forward(), 100.0f, hit));
    EXPECT_EQ(hit.object()->name(), "Pillar");
}

TEST(ThirdPersonCamera, FollowsTheActiveHeroTaggedPlayerWhenGivenNone) {
    SceneObject* second = nullptr;
    CharacterScene s([&](SceneBuilder& b) {
        second = &b.tagged("Second hero", "Player");
        second->set_position(Vec3{20, 0, 0});
        second->set_active(false);
    });
    s.w.step_frames(1);
    EXPECT_EQ(s.rig->followed(), s.hero);
    // The level swaps heroes: the first goes, the second comes.
    s.hero->set_active(false);
    second->set_active(true);
    s.w.step_frames(1);
    EXPECT_EQ(s.rig->followed(), second);
    expect_near(s.camera->position(), Vec3{20.7f, 1.6f, -3.5f});
}

TEST(ThirdPersonCamera, AnAuthoredTargetIsFollowedOverTheFirstPlayer) {
    SceneObject* chosen = nullptr;
    CharacterScene s([&](SceneBuilder& b) {
        chosen = &b.object("Chosen");
        chosen->set_position(Vec3{-5, 0, 0});
    });
    s.rig->target = WeakRef<SceneObject>(chosen);
    s.w.step_frames(1);
    EXPECT_EQ(s.rig->followed(), chosen);
}

TEST(ThirdPersonCamera, DoesNotTurnWhileTheGameIsPaused) {
    CharacterScene s;
    s.w.step_frames(1);
    s.w.context().time_scale = 0.0f;
    s.script().turn(ActionAxes{90, 0});
    s.w.step_frames(1);
    expect_near(s.camera->forward(), Vec3{0, 0, 1});
}

}  // namespace
}  // namespace hero_city
