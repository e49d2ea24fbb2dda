// The character queries of the physics world: an upright capsule swept through the scene stops at
// the first solid collider, passes trigger volumes and the mover's own colliders; a capsule caught
// inside a collider learns the move that takes it out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

constexpr float kTolerance = 2e-3f;

/// A floor "Floor" (top face at y = 0), a wall "Wall" (its face towards the origin at z = 3), a trigger
/// volume "Zone" between the origin and the wall, and a mover "Hero" with a capsule collider and a
/// "Hand" child with a box.
struct Street {
    Street() {
        w.install_physics();
        w.load_scene("Street", [this](SceneBuilder& b) {
            SceneObject& floor = b.object("Floor");
            floor.set_position(Vec3{0, -0.5f, 0});
            floor.add_component<Collider>().size = Vec3{40, 1, 40};
            wall = &b.object("Wall");
            wall->set_position(Vec3{0, 1, 3.5f});
            wall->add_component<Collider>().size = Vec3{10, 2, 1};
            zone = &b.object("Zone");
            zone->set_position(Vec3{0, 1, 1.5f});
            Collider& volume = zone->add_component<Collider>();
            volume.isTrigger = true;
            volume.size = Vec3{10, 2, 0.5f};
            hero = &b.object("Hero");
            hero->set_position(Vec3{0, 1, 0});
            Collider& body = hero->add_component<Collider>();
            body.shape = ColliderShape::Capsule;
            body.radius = 0.4f;
            body.height = 1.8f;
            SceneObject& hand = b.object("Hand", hero);
            hand.set_local_position(Vec3{0, 0, 0.6f});
            hand.add_component<Collider>().size = Vec3{0.2f, 0.2f, 0.2f};
        });
    }
    PhysicsWorld& physics() { return *w.world().physics(); }
    /// The hero's own capsule, its middle `lift` above the street's middle height of 1.
    UprightCapsule capsule(float lift = 0.0f) const {
        return UprightCapsule{Vec3{0, 1 + lift, 0}, 0.4f, 1.8f};
    }

    TestWorld w;
    SceneObject* wall = nullptr;
    SceneObject* zone = nullptr;
    SceneObject* hero = nullptr;
};

void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, kTolerance);
    EXPECT_NEAR(a.y, b.y, kTolerance);
    EXPECT_NEAR(a.z, b.z, kTolerance);
}

TEST(PhysicsCapsules, ASweepStopsAtTheFirstSolidColliderPastTriggersAndItsOwnParts) {
    Street s;
    RaycastHit hit;
    ASSERT_TRUE(s.physics().sweep_capsule(s.capsule(), Vec3{0, 0, 10}, s.hero, hit));
    EXPECT_EQ(hit.object(), s.wall) << "the zone is a trigger, the hand is the hero's own";
    EXPECT_NEAR(hit.distance, 3.0f - 0.4f, kTolerance);
    expect_near(hit.normal, Vec3{0, 0, -1});
    EXPECT_NEAR(hit.point.z, 3.0f, kTolerance);
}

TEST(PhysicsCapsules, ASweepDownLandsOnTheFloorWithTheNormalUp) {
    Street s;
    RaycastHit hit;
    ASSERT_TRUE(s.physics().sweep_capsule(s.capsule(2.0f), Vec3{0, -5, 0}, s.hero, hit));
    EXPECT_EQ(hit.object()->name(), "Floor");
    EXPECT_NEAR(hit.distance, 2.0f + 0.1f, kTolerance) << "its bottom starts 2.1 above the floor";
    expect_near(hit.normal, Vec3{0, 1, 0});
}

TEST(PhysicsCapsules, WhatASweepLeavesAside) {
    const struct {
        std::function<void(Street&)> arrange;
        Vec3 motion;
        const char* why;
    } cases[] = {
        {[](Street&) {}, Vec3{0, 0, 2}, "stops short of the wall"},
        {[](Street& s) { s.wall->set_active(false); }, Vec3{0, 0, 10}, "an inactive wall"},
        {[](Street& s) { s.wall->get_component<Collider>()->set_enabled(false); }, Vec3{0, 0, 10},
         "a disabled collider"},
        {[](Street& s) { s.wall->set_layer(kIgnoreRaycastLayer); }, Vec3{0, 0, 10}, "the ignore-rays layer"},
        {[](Street& s) { s.w.world().destroy(*s.wall); }, Vec3{0, 0, 10},
         "a wall whose destruction was asked for"},
        {[](Street&) {}, Vec3{}, "no motion"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Street s;
        c.arrange(s);
        RaycastHit hit;
        EXPECT_FALSE(s.physics().sweep_capsule(s.capsule(), c.motion, s.hero, hit));
        EXPECT_EQ(hit.object(), nullptr);
    }
}

TEST(PhysicsCapsules, ACapsuleThatIsNoCapsuleHitsNothing) {
    Street s;
    const UprightCapsule bad[] = {
        {Vec3{0, 1, 0}, 0.0f, 1.8f},
        {Vec3{0, 1, 0}, 0.5f, 0.9f},
        {Vec3{0, NAN, 0}, 0.4f, 1.8f},
        {Vec3{0, 1, 0}, INFINITY, INFINITY},
    };
    for (const UprightCapsule& c : bad) {
        RaycastHit hit;
        EXPECT_FALSE(s.physics().sweep_capsule(c, Vec3{0, 0, 10}, s.hero, hit));
        EXPECT_EQ(s.physics().capsule_push_out(c, s.hero), Vec3{});
    }
    RaycastHit hit;
    EXPECT_FALSE(s.physics().sweep_capsule(s.capsule(), Vec3{0, 0, NAN}, s.hero, hit));
}

TEST(PhysicsCapsules, ACapsuleCaughtInAColliderIsPushedOutOfIt) {
    const struct {
        Vec3 center;
        Vec3 push;
        const char* why;
    } cases[] = {
        {Vec3{0, 0.8f, 0}, Vec3{0, 0.1f, 0}, "sunk 0.1 into the floor"},
        {Vec3{0, 1, 2.8f}, Vec3{0, 0, -0.2f}, "0.2 into the wall"},
        {Vec3{0, 1.2f, 0}, Vec3{}, "clear of everything"},
        {Vec3{0, 1.2f, 1.5f}, Vec3{}, "inside the trigger volume only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Street s;
        expect_near(s.physics().capsule_push_out(UprightCapsule{c.center, 0.4f, 1.8f}, s.hero), c.push);
    }
}

}  // namespace
}  // namespace hero_city
