// Ray casts through the Bullet physics world: the nearest hit, its fields, what rays pass through,
// the maximum length, rays from inside a collider, layers, and poses seen the moment they change.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Casts rays into small scenes through the physics world's raycast and checks the hit, its
// distance and the hit record. A fixture installs physics, loads a scene and keeps pointers to its
// objects; a test then changes those objects and casts. Tables of cases build a new fixture per
// row where the row edits the scene, so no edit leaks into the next. In many tests no frame is
// stepped between the change and the ray, so the raycast itself must pick the change up. Expected
// distances come from plain geometry: middle of the collider, minus half its depth, minus the
// start of the ray.
constexpr Vec3 kForward{0, 0, 1};
constexpr float kTolerance = 1e-3f;

/// Two 1-unit boxes ahead of the origin on +Z: "Near" at z = 5 (front face 4.5) and "Far" at
/// z = 10 (front face 9.5).
struct Corridor {
    // Physics is installed before the scene loads, so the colliders are added to a world that
    // already has it. The sizes are left at their defaults, and the distances in the tests rest on
    // that default being a 1-unit cube: 5 - 0.5 = 4.5 and 10 - 0.5 = 9.5.
    Corridor() {
        w.install_physics();
        w.load_scene("Corridor", [this](SceneBuilder& b) {
            near_box = &b.object("Near");
            far_box = &b.object("Far");
            near_box->set_position(Vec3{0, 0, 5});
            far_box->set_position(Vec3{0, 0, 10});
            near_box->add_component<Collider>();
            far_box->add_component<Collider>();
        });
    }
    // Looks the component up anew at each call and dereferences the result, so it needs "Near" to
    // still carry a collider.
    Collider& near_collider() { return *near_box->get_component<Collider>(); }
    PhysicsWorld& physics() { return *w.world().physics(); }
    // Fixes the direction to +Z. Tests that need another direction call raycast through physics()
    // instead. The default mask leaves out the ignore-ray-casts layer, so a case about that layer
    // has to pass its own.
    bool cast(Vec3 origin, float length, RaycastHit& hit, LayerMask layers = kDefaultRaycastLayers) {
        return physics().raycast(origin, kForward, length, hit, layers);
    }

    TestWorld w;
    SceneObject* near_box = nullptr;
    SceneObject* far_box = nullptr;
};

// Compares by component, with EXPECT rather than ASSERT, so one wrong axis does not hide the other
// two.
void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, kTolerance);
    EXPECT_NEAR(a.y, b.y, kTolerance);
    EXPECT_NEAR(a.z, b.z, kTolerance);
}

TEST(PhysicsRays, NearestHitGivesColliderPointNormalAndDistance) {
    Corridor c;
    RaycastHit hit;
    // The ray starts off the axis but within the half unit the box reaches to each side. A hit
    // point that wrongly reported the middle of the face would show in x and y.
    ASSERT_TRUE(c.cast(Vec3{0.2f, -0.1f, 0}, 100.0f, hit));
    EXPECT_EQ(hit.collider.get(), &c.near_collider());
    EXPECT_EQ(hit.object(), c.near_box);
    expect_near(hit.point, Vec3{0.2f, -0.1f, 4.5f});
    expect_near(hit.normal, Vec3{0, 0, -1});
    EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
}

// One row of the table: `change` runs on a new corridor, then a single ray goes along +Z from
// `origin`. `distance` is measured from that origin, not from the world's, and is not read when
// `expected` is null.
struct PassCase {
    const char* why;
    std::function<void(Corridor&)> change;
    Vec3 origin;
    float length;
    LayerMask layers;
    const char* expected;  // object hit, or nullptr for a miss
    float distance;
};

// The lengths 4.4 and 4.6 lie on either side of the face at 4.5 by much more than the tolerance,
// so those two rows test the length limit and not rounding. An infinite length is a valid ray,
// while one that is not a number is refused in a later test.
TEST(PhysicsRays, WhatARayHitsAndPassesThrough) {
    const auto none = [](Corridor&) {};
    const PassCase cases[] = {
        {"the nearest of two", none, {}, 100.0f, kDefaultRaycastLayers, "Near", 4.5f},
        {"a length short of the first face misses", none, {}, 4.4f, kDefaultRaycastLayers, nullptr, 0},
        {"a length just past the first face hits it", none, {}, 4.6f, kDefaultRaycastLayers, "Near", 4.5f},
        {"an infinite length is a long ray",
         none,
         {},
         std::numeric_limits<float>::infinity(),
         kDefaultRaycastLayers,
         "Near",
         4.5f},
        {"the ignore-ray-casts layer is passed through",
         [](Corridor& c) { c.near_box->set_layer(kIgnoreRaycastLayer); },
         {},
         100.0f,
         kDefaultRaycastLayers,
         "Far",
         9.5f},
        {"a mask that names the ignore-ray-casts layer hits it",
         [](Corridor& c) { c.near_box->set_layer(kIgnoreRaycastLayer); },
         {},
         100.0f,
         kAllLayers,
         "Near",
         4.5f},
        {"a mask without the object's layer passes it",
         [](Corridor& c) { c.near_box->set_layer(5); },
         {},
         100.0f,
         kAllLayers & ~(LayerMask{1} << 5),
         "Far",
         9.5f},
        {"a layer outside 0..31 is in no mask",
         [](Corridor& c) { c.near_box->set_layer(40); },
         {},
         100.0f,
         kAllLayers,
         "Far",
         9.5f},
        {"trigger volumes are hit",
         [](Corridor& c) { c.near_collider().isTrigger = true; },
         {},
         100.0f,
         kDefaultRaycastLayers,
         "Near",
         4.5f},
        {"an inactive object is passed",
         [](Corridor& c) { c.near_box->set_active(false); },
         {},
         100.0f,
         kDefaultRaycastLayers,
         "Far",
         9.5f},
        {"a disabled collider is passed",
         [](Corridor& c) { c.near_collider().set_enabled(false); },
         {},
         100.0f,
         kDefaultRaycastLayers,
         "Far",
         9.5f},
        {"an object whose destruction was asked for is passed at once",
         [](Corridor& c) { c.w.world().destroy(*c.near_box); },
         {},
         100.0f,
         kDefaultRaycastLayers,
         "Far",
         9.5f},
        {"a collider holding the origin is never hit; what lies beyond is",
         none,
         {0, 0, 5},
         100.0f,
         kDefaultRaycastLayers,
         "Far",
         4.5f},
        {"a sphere holding the origin is never hit either",
         [](Corridor& c) {
             // The sphere spans z = 3 to 7 and the ray starts at 5.5, inside it. Its far side at 7
             // must not count as a hit, which leaves the face of "Far": 9.5 - 5.5 = 4.
             c.near_collider().shape = ColliderShape::Sphere;
             c.near_collider().radius = 2.0f;
         },
         {0, 0, 5.5f},
         100.0f,
         kDefaultRaycastLayers,
         "Far",
         4.0f},
        {"a turned capsule holding the origin is never hit",
         [](Corridor& c) {
             // Direction 0 is the X axis, and the quarter turn about Y lays the capsule along Z,
             // from 3 to 7. The origin at 6.5 is inside it only because of the turn: unturned, it
             // would span 4.5 to 5.5. The ray goes on to "Far": 9.5 - 6.5 = 3.
             Collider& capsule = c.near_collider();
             capsule.shape = ColliderShape::Capsule;
             capsule.radius = 0.5f;
             capsule.height = 4.0f;
             capsule.direction = 0;
             c.near_box->set_rotation(euler(0, 90, 0));
         },
         {0, 0, 6.5f},
         100.0f,
         kDefaultRaycastLayers,
         "Far",
         3.0f},
        {"an object moved just before the ray is hit where it is now",
         [](Corridor& c) {
             c.near_box->set_position(Vec3{0, 0, 2});
         },
         {},
         100.0f,
         kDefaultRaycastLayers,
         "Near",
         1.5f},
        {"an object moved out of the way is passed",
         [](Corridor& c) {
             // The box now spans x = 2.5 to 3.5, well clear of the ray at x = 0.
             c.near_box->set_position(Vec3{3, 0, 5});
         },
         {},
         100.0f,
         kDefaultRaycastLayers,
         "Far",
         9.5f},
        {"a sphere's front",
         [](Corridor& c) {
             c.near_collider().shape = ColliderShape::Sphere;
             c.near_collider().radius = 1.0f;
         },
         {},
         100.0f,
         kDefaultRaycastLayers,
         "Near",
         4.0f},
        {"a capsule along the ray: its cap, half its height before the middle",
         [](Corridor& c) {
             // Height counts the caps: 5 - 4 / 2 = 3. Were the caps added on top of it, the hit
             // would come at 2.5.
             Collider& capsule = c.near_collider();
             capsule.shape = ColliderShape::Capsule;
             capsule.radius = 0.5f;
             capsule.height = 4.0f;
             capsule.direction = 2;
         },
         {},
         100.0f,
         kDefaultRaycastLayers,
         "Near",
         3.0f},
        {"a capsule across the ray: its girth",
         [](Corridor& c) {
             // The direction keeps its default, which must not be Z: across the ray only the
             // radius counts, 5 - 0.25 = 4.75.
             Collider& capsule = c.near_collider();
             capsule.shape = ColliderShape::Capsule;
             capsule.radius = 0.25f;
             capsule.height = 4.0f;
         },
         {},
         100.0f,
         kDefaultRaycastLayers,
         "Near",
         4.75f},
        {"the object's scale stretches the box",
         [](Corridor& c) {
             // Scaling works about the object's middle, so the depth of 3 reaches 1.5 towards the
             // ray: 5 - 1.5 = 3.5.
             c.near_box->set_local_scale(Vec3{1, 1, 3});
         },
         {},
         100.0f,
         kDefaultRaycastLayers,
         "Near",
         3.5f},
        {"the center is in local units: turned and scaled with the object",
         [](Corridor& c) {
             // The offset of 1 is doubled by the scale and reversed by the half turn, which puts
             // the middle at 5 - 2 = 3. The box is 2 units deep by then, so its face is at 3 - 1 =
             // 2.
             c.near_collider().center = Vec3{0, 0, 1};
             c.near_box->set_local_scale(Vec3{2, 2, 2});
             c.near_box->set_rotation(euler(0, 180, 0));
         },
         {},
         100.0f,
         kDefaultRaycastLayers,
         "Near",
         2.0f},
    };
    for (const auto& pc : cases) {
        SCOPED_TRACE(pc.why);
        Corridor c;
        pc.change(c);
        RaycastHit hit;
        const bool hit_any = c.cast(pc.origin, pc.length, hit, pc.layers);
        // A miss must also leave the record without an object, so a caller that looks only at the
        // record is not misled.
        if (pc.expected == nullptr) {
            EXPECT_FALSE(hit_any);
            EXPECT_EQ(hit.object(), nullptr);
            continue;
        }
        // ASSERT guards the name lookup below from a null object, at the price of ending the whole
        // test and leaving later rows unrun.
        ASSERT_TRUE(hit_any);
        ASSERT_NE(hit.object(), nullptr);
        EXPECT_EQ(hit.object()->name(), pc.expected);
        EXPECT_NEAR(hit.distance, pc.distance, kTolerance);
        // Holds because the direction is +Z: from 5.5 with distance 4 the point must be at z =
        // 9.5.
        EXPECT_NEAR(hit.point.z, pc.origin.z + pc.distance, kTolerance);
    }
}

/// A long street of 30 resting 1-unit boxes "Block" on +Z at z = 10, 13, ... 97, and a "Runner" box
/// that has moved since, parked aside at x = 5 until a case puts it on the street.
struct LongStreet {
    // The last block is at 10 + 3 * 29 = 97. Blocks are 1 deep and 3 apart, which leaves gaps of 2
    // units that a ray can start in.
    static constexpr int kBlocks = 30;

    // The first steps run with the runner still where it was created, so the later set_position
    // moves a collider that physics has already stepped with. The second steps run after that
    // move. The blocks are never moved after loading.
    LongStreet() {
        w.install_physics();
        w.load_scene("Street", [this](SceneBuilder& b) {
            for (int k = 0; k < kBlocks; ++k) {
                SceneObject& block = b.object("Block");
                block.set_position(Vec3{0, 0, 10.0f + 3.0f * static_cast<float>(k)});
                block.add_component<Collider>();
            }
            runner = &b.object("Runner");
            runner->add_component<Collider>();
        });
        w.step_frames(3);
        runner->set_position(Vec3{5, 0, 0});
        w.step_frames(3);
    }

    TestWorld w;
    SceneObject* runner = nullptr;
};

// The runner is placed right before the ray with no step after it, so its new place has to be seen
// along with the blocks that have long been at rest. The backward ray meets a far face instead of
// a front one: 100 - 97.5 = 2.5.
TEST(PhysicsRays, ALongRayAmongRestingAndMovingCollidersHitsTheNearest) {
    struct StreetCase {
        const char* why;
        Vec3 runner_at;
        Vec3 origin;
        Vec3 direction;
        float length;
        const char* expected;  // nullptr: a miss
        float distance;
    };
    // The same spot where the fixture parks the runner, so these cases leave it where it was.
    constexpr Vec3 kAside{5, 0, 0};
    constexpr Vec3 kOrigin{0, 0, 0};
    constexpr Vec3 kBack{0, 0, -1};
    constexpr Vec3 kAslant{1, 0, 1};
    constexpr float kFar = 1000.0f;
    // Turns a stretch along z into length along the slanted ray. The ray keeps x = z and meets the
    // runner's face at z = 4.8, after already passing x = 4.5, so the distance is 4.8 * 1.414 =
    // 6.788, in world units although the direction given is not of unit length.
    constexpr float kRoot2 = 1.41421356f;
    const StreetCase cases[] = {
        {"the first block, every other behind it", kAside, kOrigin, kForward, kFar, "Block", 9.5f},
        {"between blocks, the next one", kAside, {0, 0, 11}, kForward, kFar, "Block", 1.5f},
        {"the runner before every block", {0, 0, 5}, kOrigin, kForward, kFar, "Runner", 4.5f},
        {"the runner between two blocks far along", {0, 0, 60}, {0, 0, 59}, kForward, kFar, "Runner", 0.5f},
        {"a block before the runner", {0, 0, 60}, kOrigin, kForward, kFar, "Block", 9.5f},
        {"backwards, the last block", kAside, {0, 0, 100}, kBack, kFar, "Block", 2.5f},
        {"aslant, the runner off the street", {5, 0, 5.3f}, kOrigin, kAslant, kFar, "Runner", 4.8f * kRoot2},
        {"too short to reach the first block", kAside, kOrigin, kForward, 9.0f, nullptr, 0.0f},
    };
    for (const StreetCase& c : cases) {
        SCOPED_TRACE(c.why);
        LongStreet street;
        street.runner->set_position(c.runner_at);
        RaycastHit hit;
        const bool struck = street.w.world().physics()->raycast(c.origin, c.direction, c.length, hit);
        // Checks hit and miss in one go. After it, a miss must skip the rest, since both the
        // expected name and the object are null.
        ASSERT_EQ(struck, c.expected != nullptr);
        if (!struck) continue;
        EXPECT_EQ(hit.object()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, kTolerance);
    }
}

TEST(PhysicsRays, ARayRightAfterAnotherSeesWhatChangedInBetween) {
    // Rays in a row skip refreshing the Bullet copy only while nothing in the scene changed.
    struct Change {
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*apply)(Corridor&);
        const char* expected;  // nullptr: nothing hit
        float distance;
        const char* why;
    };
    const Change changes[] = {
        {[](Corridor& c) {
             c.near_box->set_position(Vec3{0, 0, 7});
         },
         "Near", 6.5f, "moved"},
        {[](Corridor& c) { c.near_box->set_active(false); }, "Far", 9.5f, "deactivated"},
        {[](Corridor& c) { c.near_collider().set_enabled(false); }, "Far", 9.5f, "collider disabled"},
        {[](Corridor& c) { c.w.world().destroy(*c.near_box); }, "Far", 9.5f, "destroyed"},
        {[](Corridor& c) {
             // A second collider on "Far", its middle at 10 - 7 = 3 and its face at 2.5. It lies
             // before "Near", so a ray that missed the addition would report "Near" at 4.5.
             c.far_box->add_component<Collider>().center = Vec3{0, 0, -7};
         },
         "Far", 2.5f, "a collider added"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.why);
        Corridor c;
        RaycastHit hit;
        // This first ray is what gives the test its point: it brings the Bullet copy up to date,
        // so the second ray would return the old answer if the change went unnoticed.
        ASSERT_TRUE(c.cast({}, 100.0f, hit));
        change.apply(c);
        ASSERT_TRUE(c.cast({}, 100.0f, hit));
        ASSERT_NE(hit.object(), nullptr);
        EXPECT_EQ(hit.object()->name(), change.expected);
        EXPECT_NEAR(hit.distance, change.distance, kTolerance);
    }
}

TEST(PhysicsRays, RaysThatCannotBeCastHitNothingAndClearTheLastHit) {
    struct BadRay {
        const char* why;
        Vec3 origin;
        Vec3 direction;
        float length;
    };
    // Every ordered comparison with this value is false, so a check such as `length <= 0` alone
    // would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const BadRay rays[] = {
        {"zero direction", {}, {0, 0, 0}, 100.0f},
        {"direction not a number", {}, {nan, 0, 1}, 100.0f},
        {"origin not a number", {nan, 0, 0}, kForward, 100.0f},
        {"length 0", {}, kForward, 0.0f},
        {"negative length", {}, kForward, -5.0f},
        {"length not a number", {}, kForward, nan},
    };
    Corridor c;
    for (const auto& r : rays) {
        SCOPED_TRACE(r.why);
        RaycastHit hit;
        // Fills the record with a real hit first; otherwise the null check after the refused ray
        // would pass even if raycast left the record untouched.
        ASSERT_TRUE(c.cast({}, 100.0f, hit));
        EXPECT_FALSE(c.physics().raycast(r.origin, r.direction, r.length, hit));
        EXPECT_EQ(hit.collider.get(), nullptr);
    }
}

TEST(PhysicsRays, DirectionNeedNotBeUnitLength) {
    Corridor c;
    RaycastHit hit;
    // The distance and the length limit are in world units, not in multiples of the direction.
    // Without normalizing, the distance would come out as 4.5 / 20 = 0.225.
    ASSERT_TRUE(c.physics().raycast({}, Vec3{0, 0, 20}, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
}

// The collider sits two levels below "Car", and the hit names the object that carries it, so
// callers climb with parent() to reach the car. Destroying the car takes the panel along. The
// record filled earlier must then read as null by itself, with no new ray to refresh it.
TEST(PhysicsRays, HitObjectsParentChainIsReachableAndTheRecordForgetsADestroyedCollider) {
    TestWorld w;
    w.install_physics();
    w.load_scene("Car", [](SceneBuilder& b) {
        SceneObject& car = b.object("Car");
        SceneObject& body = b.object("Body", &car);
        SceneObject& panel = b.tagged("Panel", "carDestory", &body);
        car.set_position(Vec3{0, 0, 8});
        panel.add_component<Collider>();
    });
    RaycastHit hit;
    ASSERT_TRUE(w.world().physics()->raycast({}, kForward, 50.0f, hit));
    ASSERT_NE(hit.object(), nullptr);
    EXPECT_TRUE(hit.object()->compare_tag("carDestory"));
    ASSERT_NE(hit.object()->parent(), nullptr);
    ASSERT_NE(hit.object()->parent()->parent(), nullptr);
    EXPECT_EQ(hit.object()->parent()->parent()->name(), "Car");

    w.world().destroy(*w.find("Car"));
    w.step_frames(1);
    EXPECT_EQ(hit.collider.get(), nullptr);
    EXPECT_EQ(hit.object(), nullptr);
    EXPECT_FALSE(w.world().physics()->raycast({}, kForward, 50.0f, hit));
}

// Twelve links hang in a chain with the collider on a tip below the last, and only links far above
// it are changed. No frame is stepped, so each ray must work out the pose through the whole chain.
TEST(PhysicsRays, ACollidersPoseFollowsEveryAncestorHoweverDeep) {
    TestWorld w;
    w.install_physics();
    SceneObject* root = nullptr;
    SceneObject* middle = nullptr;
    w.load_scene("Tower", [&root, &middle](SceneBuilder& b) {
        root = &b.object("Link");
        SceneObject* link = root;
        for (int depth = 1; depth < 12; ++depth) {
            link = &b.object("Link", link);
            if (depth == 6) middle = link;
        }
        b.object("Tip", link).add_component<Collider>();
    });
    RaycastHit hit;
    const auto distance_ahead = [&w, &hit]() {
        // A miss gives -1, which no hit can return, so it fails the comparison instead of passing
        // with an old distance.
        return w.world().physics()->raycast({}, kForward, 100.0f, hit) ? hit.distance : -1.0f;
    };
    root->set_position(Vec3{0, 0, 10});
    EXPECT_NEAR(distance_ahead(), 9.5f, kTolerance);
    middle->set_local_position(Vec3{0, 0, -4});
    EXPECT_NEAR(distance_ahead(), 5.5f, kTolerance);
    // The tip has no offset from the middle link, so the scale deepens the box without shifting
    // it: 10 - 4 - 1.5 = 4.5.
    middle->set_local_scale(Vec3{1, 1, 3});
    EXPECT_NEAR(distance_ahead(), 4.5f, kTolerance) << "three units deep now, the middle still at z = 6";
}

TEST(PhysicsRays, SizesThatCannotBeBuiltAreWarnedOfOnceAndStillHit) {
    Corridor c;
    // Each axis is bad in its own way: negative, not a number and zero. All three together must
    // give one warning, not three.
    c.near_collider().size = Vec3{-1, std::numeric_limits<float>::quiet_NaN(), 0};
    RaycastHit hit;
    ASSERT_TRUE(c.cast({}, 100.0f, hit));
    EXPECT_EQ(hit.object(), c.near_box) << "the box is still there, made tiny";
    // Further steps and a second ray give the warning its chance to repeat. The comparison with a
    // list of one then also fails on any other warning.
    c.w.step_frames(3);
    ASSERT_TRUE(c.cast({}, 100.0f, hit));
    const auto warnings = c.w.log_texts(LogLevel::Warning);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"The collider on 'Near' has a size or scale of 0, below 0 or "
                                        "not a number; using 0.001"}));
}

// The ray comes from above because that tells the axes apart: upright, the top is at 6 / 2 = 3 and
// the distance 10 - 3 = 7; lying down, the top would be at 0.5 and the distance 9.5.
TEST(PhysicsRays, ACapsuleDirectionOutsideTheAxesIsWarnedOfAndStandsUpright) {
    Corridor c;
    Collider& capsule = c.near_collider();
    capsule.shape = ColliderShape::Capsule;
    capsule.radius = 0.5f;
    capsule.height = 6.0f;
    capsule.direction = 7;
    RaycastHit hit;
    ASSERT_TRUE(c.physics().raycast(Vec3{0, 10, 5}, Vec3{0, -1, 0}, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 7.0f, kTolerance) << "the top cap stands 3 units above the middle";
    EXPECT_TRUE(c.w.logged("The collider on 'Near' has capsule direction 7; using 1 (Y)"));
}

}  // namespace
}  // namespace hero_city
