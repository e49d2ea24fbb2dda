// What the Bullet physics world sees of changes made long after a collider signed up and settled:
// moves anywhere up the parent chain, new parents, activity and enabled flags, shape fields picked up
// with the next move, and turning objects that keep their Bullet shape.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

constexpr Vec3 kForward{0, 0, 1};
constexpr float kTolerance = 1e-3f;
// Well past the time in which a new collider's fields are still compared at every step.
constexpr int kSettledFrames = 120;

/// "Crate" (a 1-unit box) on "Arm" under "Base" at z = 10, a "Wall" far behind at z = 50, and a
/// "Stand" with no collider; all settled. A ray from the origin along +Z hits the crate's front face.
struct Yard {
    Yard() {
        physics = &w.install_physics();
        w.load_scene("Yard", [this](SceneBuilder& b) {
            base = &b.object("Base");
            base->set_position(Vec3{0, 0, 10});
            arm = &b.object("Arm", base);
            crate = &b.object("Crate", arm);
            box = &crate->add_component<Collider>();
            stand = &b.object("Stand");
            SceneObject& wall = b.object("Wall");
            wall.set_position(Vec3{0, 0, 50});
            wall.add_component<Collider>().size = Vec3{100, 100, 1};
        });
        w.step_frames(kSettledFrames);
    }
    /// Distance to what a ray from `from` along +Z hits, with that object's name; -1 and "" on a miss.
    std::pair<float, std::string> ahead(Vec3 from = {}) {
        RaycastHit hit;
        if (!w.world().physics()->raycast(from, kForward, 200.0f, hit)) return {-1.0f, ""};
        return {hit.distance, hit.object()->name()};
    }

    TestWorld w;
    BulletPhysicsWorld* physics = nullptr;
    SceneObject* base = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* crate = nullptr;
    SceneObject* stand = nullptr;
    Collider* box = nullptr;
};

struct ChangeCase {
    const char* why;
    std::function<void(Yard&)> change;
    float distance;  // to the first hit along +Z from the origin, at once
    const char* hit;
};

TEST(PhysicsChanges, ASettledColliderIsSeenByTheNextRayAfterEachChange) {
    const ChangeCase cases[] = {
        {"nothing changed", [](Yard&) {}, 9.5f, "Crate"},
        {"the top of its chain moved",
         [](Yard& y) {
             y.base->set_position(Vec3{0, 0, 20});
         },
         19.5f, "Crate"},
        {"a moved child under a moved parent",
         [](Yard& y) {
             y.base->set_position(Vec3{0, 0, 20});
             y.crate->set_local_position(Vec3{0, 0, 5});
         },
         24.5f, "Crate"},
        {"the middle of its chain turned",
         [](Yard& y) {
             y.crate->set_local_position(Vec3{0, 0, 4});
             y.arm->set_rotation(euler(0, 180, 0));
         },
         5.5f, "Crate"},
        {"the middle of its chain scaled",
         [](Yard& y) {
             y.arm->set_local_scale(Vec3{1, 1, 5});
         },
         7.5f, "Crate"},
        {"put under an object that moved first",
         [](Yard& y) {
             y.stand->set_position(Vec3{0, 0, 30});
             y.crate->set_parent(y.stand);
             y.stand->set_position(Vec3{0, 0, 40});
         },
         19.5f, "Crate"},
        {"its object deactivated", [](Yard& y) { y.crate->set_active(false); }, 49.5f, "Wall"},
        {"an ancestor deactivated", [](Yard& y) { y.base->set_active(false); }, 49.5f, "Wall"},
        {"disabled", [](Yard& y) { y.box->set_enabled(false); }, 49.5f, "Wall"},
        {"disabled and enabled again after a move",
         [](Yard& y) {
             y.box->set_enabled(false);
             y.base->set_position(Vec3{0, 0, 30});
             y.box->set_enabled(true);
         },
         29.5f, "Crate"},
        {"its destruction asked for", [](Yard& y) { y.w.world().destroy(*y.base); }, 49.5f, "Wall"},
        {"a shape field edited, then the object moved",
         [](Yard& y) {
             y.box->size = Vec3{1, 1, 9};
             y.crate->set_local_position(Vec3{0, 0, 0.001f});
         },
         5.501f, "Crate"},
        {"a shape field edited, then an ancestor moved",
         [](Yard& y) {
             y.box->shape = ColliderShape::Sphere;
             y.box->radius = 3.0f;
             y.base->set_position(Vec3{0, 0, 10.5f});
         },
         7.5f, "Crate"},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.why);
        Yard y;
        c.change(y);
        const auto [distance, name] = y.ahead();
        EXPECT_EQ(name, c.hit);
        EXPECT_NEAR(distance, c.distance, kTolerance);
        // The step after sees the same as the ray did.
        y.w.step_frames(1);
        const auto [after_step, name_after_step] = y.ahead();
        EXPECT_EQ(name_after_step, c.hit);
        EXPECT_NEAR(after_step, c.distance, kTolerance);
    }
}

TEST(PhysicsChanges, AMoveOfAnObjectWithoutCollidersLeavesEveryHitAsItWas) {
    Yard y;
    y.stand->set_position(Vec3{0, 0, 3});
    y.stand->set_rotation(euler(0, 45, 0));
    const auto [distance, name] = y.ahead();
    EXPECT_EQ(name, "Crate");
    EXPECT_NEAR(distance, 9.5f, kTolerance);
}

TEST(PhysicsChanges, AColliderIsHitWhereItMovesRestsAndMovesAgain) {
    Yard y;
    for (int frame = 1; frame <= 30; ++frame) {
        y.base->set_position(Vec3{0, 0, 10.0f + 0.1f * static_cast<float>(frame)});
        y.w.step_frames(1);
    }
    EXPECT_NEAR(y.ahead().first, 12.5f, kTolerance) << "while it moves";
    y.w.step_frames(300);
    EXPECT_NEAR(y.ahead().first, 12.5f, kTolerance) << "long after it came to rest";
    y.base->set_position(Vec3{0, 0, 8});
    EXPECT_NEAR(y.ahead().first, 7.5f, kTolerance) << "moved again, before the next step";
    y.w.step_frames(1);
    EXPECT_NEAR(y.ahead().first, 7.5f, kTolerance) << "and after it";
}

TEST(PhysicsChanges, AColliderNudgedEveryFrameIsHitWhereItIsAndNotWhereItWas) {
    // Small moves stay inside the box the broadphase keeps for a moving collider, which then only
    // takes its new bounds; every ray must still see it where it went.
    Yard y;
    for (int frame = 1; frame <= 30; ++frame) {
        SCOPED_TRACE(frame);
        const float x = 0.1f * static_cast<float>(frame);
        y.base->set_position(Vec3{x, 0, 10});
        for (int stepped = 0; stepped < 2; ++stepped) {
            const auto on_it = y.ahead(Vec3{x + 0.45f, 0, 0});
            EXPECT_EQ(on_it.second, "Crate");
            EXPECT_NEAR(on_it.first, 9.5f, kTolerance);
            const auto beside = y.ahead(Vec3{x - 0.55f, 0, 0});
            EXPECT_EQ(beside.second, "Wall") << "just beside where it is";
            EXPECT_NEAR(beside.first, 49.5f, kTolerance);
            y.w.step_frames(1);
        }
    }
}

TEST(PhysicsChanges, ATurningObjectKeepsItsBulletShapeUntilItsScaleReallyChanges) {
    Yard y;
    y.box->shape = ColliderShape::Capsule;
    y.base->set_local_scale(Vec3{1.5f, 1.5f, 1.5f});
    y.w.step_frames(1);
    const std::size_t made = y.physics->shapes_made();
    // Headings whose world scale comes back a rounding error away from 1.5.
    for (int frame = 0; frame < 360; ++frame) {
        y.base->set_rotation(euler(static_cast<float>(frame) * 0.37f, static_cast<float>(frame), 0.0f));
        y.arm->set_local_rotation(euler(0.0f, 0.0f, static_cast<float>(frame) * 1.3f));
        y.w.step_frames(1);
        ASSERT_EQ(y.ahead().second, "Crate");
    }
    EXPECT_EQ(y.physics->shapes_made(), made) << "a turn is no new shape";

    y.arm->set_local_scale(Vec3{1.0f, 1.01f, 1.0f});
    y.w.step_frames(1);
    EXPECT_EQ(y.physics->shapes_made(), made + 1) << "a real change of scale is a new shape";
}

TEST(PhysicsChanges, CollidersSignedOffAndOnKeepTheirOwnShapesAndPlaces) {
    // Records of colliders signed off are handed to later ones: each must end up with its own size.
    TestWorld w;
    w.install_physics();
    std::vector<SceneObject*> posts;
    w.load_scene("Posts", [&posts](SceneBuilder& b) {
        for (int i = 0; i < 8; ++i) {
            SceneObject& post = b.object("Post " + std::to_string(i));
            post.set_position(Vec3{static_cast<float>(i) * 10.0f, 0, 10});
            post.add_component<Collider>().size = Vec3{1, 1, 1.0f + static_cast<float>(i)};
            posts.push_back(&post);
        }
    });
    w.step_frames(kSettledFrames);
    for (int i = 0; i < 8; i += 2)
        posts[i]->get_component<Collider>()->set_enabled(false);
    for (int i = 1; i < 8; i += 2) {  // a new sphere on each odd post
        Collider& sphere = posts[i]->add_component<Collider>();
        sphere.shape = ColliderShape::Sphere;
        sphere.radius = 4.0f;
    }
    posts[0]->get_component<Collider>()->set_enabled(true);
    w.step_frames(1);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(posts[i]->name());
        RaycastHit hit;
        const bool struck =
            w.world().physics()->raycast(Vec3{static_cast<float>(i) * 10.0f, 0, 0}, kForward, 100.0f, hit);
        const float expected = i % 2 == 1 ? 6.0f : i == 0 ? 9.5f : -1.0f;
        if (expected < 0.0f) {
            EXPECT_FALSE(struck);
            continue;
        }
        ASSERT_TRUE(struck);
        EXPECT_EQ(hit.object(), posts[i]);
        EXPECT_NEAR(hit.distance, expected, kTolerance);
    }
    EXPECT_EQ(w.install_physics().collider_count(), 9u);
}

TEST(PhysicsChanges, ACrateThatStartsFallingLongAfterItSettledFallsAndLands) {
    Yard y;
    y.base->set_position(Vec3{0, 5, 0});
    SceneObject& floor = y.w.world().create_object("Floor");
    floor.add_component<Collider>().size = Vec3{20, 1, 20};
    floor.set_position(Vec3{0, -0.5f, 0});
    y.w.step_frames(kSettledFrames);
    ASSERT_NEAR(y.crate->position().y, 5.0f, kTolerance);

    y.arm->add_component<Rigidbody>();  // the crate's collider now moves with the arm's body
    y.w.step_frames(180);
    EXPECT_NEAR(y.crate->position().y, 0.5f, 0.05f) << "resting on the floor, pushed out of it";
}

}  // namespace
}  // namespace hero_city
