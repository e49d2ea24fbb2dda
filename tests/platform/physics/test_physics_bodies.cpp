// Bodies in the Bullet physics world: falling under gravity, travelling at their velocity, kinematic
// bodies left to scripts, landing on solid colliders, and a frozen clock freezing them all.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

constexpr double kDt = TestWorld::kFrameSeconds;
constexpr float kGravity = 9.81f;
constexpr Vec3 kStart{0, 100, 0};

/// Drop after n steps of semi-implicit Euler from rest: each step adds g·dt to the speed, then
/// moves by the new speed, so the drop is g·dt²·n(n+1)/2 (a little more than ½·g·t²).
float drop_after(int steps) { return static_cast<float>(kGravity * kDt * kDt * steps * (steps + 1) / 2.0); }

/// One 1-unit box "Crate" with a body, high above everything.
struct Drop {
    explicit Drop(const std::function<void(SceneObject&, Rigidbody&)>& setup = {}) {
        physics = &w.install_physics();
        w.load_scene("Drop", [this, &setup](SceneBuilder& b) {
            crate = &b.object("Crate");
            crate->set_position(kStart);
            crate->add_component<Collider>();
            body = &crate->add_component<Rigidbody>();
            if (setup) setup(*crate, *body);
        });
    }

    TestWorld w;
    BulletPhysicsWorld* physics = nullptr;
    SceneObject* crate = nullptr;
    Rigidbody* body = nullptr;
};

struct MoveCase {
    const char* why;
    std::function<void(SceneObject&, Rigidbody&)> setup;
    Vec3 expected_move;  // after one second of 60 frames, the scene's own frame included
};

TEST(PhysicsBodies, GravityVelocityAndKinematicBodies) {
    const float fall = drop_after(60);
    const MoveCase cases[] = {
        {"gravity pulls a body down", {}, {0, -fall, 0}},
        {"without gravity a body at rest stays",
         [](SceneObject&, Rigidbody& b) { b.useGravity = false; },
         {}},
        {"without gravity a body keeps its velocity",
         [](SceneObject&, Rigidbody& b) {
             b.useGravity = false;
             b.velocity = Vec3{3, 0, 0};
         },
         {3, 0, 0}},
        {"gravity and a velocity add up",
         [](SceneObject&, Rigidbody& b) {
             b.velocity = Vec3{0, 0, -2};
         },
         {0, -fall, -2}},
        {"a kinematic body is moved neither by gravity nor by its velocity",
         [](SceneObject&, Rigidbody& b) {
             b.isKinematic = true;
             b.velocity = Vec3{3, 0, 0};
         },
         {}},
        {"a disabled body stays", [](SceneObject&, Rigidbody& b) { b.set_enabled(false); }, {}},
        {"a body on an inactive object stays", [](SceneObject& o, Rigidbody&) { o.set_active(false); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Drop d(c.setup);
        d.w.step_frames(59);
        const Vec3 moved = d.crate->position() - kStart;
        EXPECT_NEAR(moved.x, c.expected_move.x, 1e-3f);
        EXPECT_NEAR(moved.y, c.expected_move.y, 1e-3f);
        EXPECT_NEAR(moved.z, c.expected_move.z, 1e-3f);
    }
}

TEST(PhysicsBodies, FallingFollowsGravityOverTime) {
    Drop d;
    d.w.step_frames(59);
    EXPECT_NEAR(d.body->velocity.y, -kGravity, 1e-3f) << "after one second";
    // Half g t² is the exact fall; the steps overshoot it by half a step's worth of speed.
    EXPECT_NEAR(kStart.y - d.crate->position().y, 0.5f * kGravity, kGravity * kDt);
}

TEST(PhysicsBodies, AtTimeScaleZeroNothingMovesAndFallingResumesAfter) {
    Drop d;
    const Vec3 position = d.crate->position();
    const Vec3 velocity = d.body->velocity;
    d.w.context().time_scale = 0.0f;
    d.w.step_frames(30);
    EXPECT_EQ(d.crate->position(), position);
    EXPECT_EQ(d.body->velocity, velocity);
    d.w.context().time_scale = 1.0f;
    d.w.step_frames(1);
    EXPECT_NEAR(kStart.y - d.crate->position().y, drop_after(2), 1e-4f);
}

TEST(PhysicsBodies, ABodyLandsOnAFloorAndRestsThere) {
    Drop d([](SceneObject& crate, Rigidbody&) {
        crate.set_position(Vec3{0, 3, 0});
        SceneObject& floor = crate.world().create_object("Floor");
        floor.add_component<Collider>().size = Vec3{10, 1, 10};  // top face at y = 0.5
    });
    d.w.step_seconds(3.0);
    EXPECT_NEAR(d.crate->position().y, 1.0f, 0.01f) << "its bottom face on the floor's top";
    EXPECT_LE(std::fabs(d.body->velocity.y), kGravity * kDt + 1e-4f) << "at most one step's speed";
}

/// Moves its object by `stride` each frame while `going`: a car on its route, a lift.
class Mover final : public Component {
public:
    bool going = false;
    Vec3 stride;
    void update() override {
        if (going) object().set_position(object().position() + stride);
    }
};

/// What sets a crate that has lain still on its floor long enough going again.
struct WakeCase {
    const char* what;
    std::function<void(SceneObject& crate, Rigidbody& body, SceneObject& floor, Mover& car)> disturb;
    Vec3 moved;  // one second later
    float tolerance;
};

TEST(PhysicsBodies, ACrateAtRestIsSetGoingByWhateverCouldMoveIt) {
    const float fall = drop_after(60);  // the second after it is let go
    const WakeCase cases[] = {
        // The car reaches where the crate lay and pushes it out of its way; the physics step comes
        // before the scripts' updates, so the car's last stride is met at the next step.
        {"a car drives into it", [](SceneObject&, Rigidbody&, SceneObject&, Mover& car) { car.going = true; },
         Vec3{0.95f, 0, 0}, 0.01f},
        {"a script gives it a speed",
         [](SceneObject&, Rigidbody& body, SceneObject&, Mover&) {
             body.velocity = Vec3{0, 0, 3};
         },
         Vec3{0, 0, 3.0f}, 0.05f},
        {"a script lifts it",  // it falls back onto its floor
         [](SceneObject& crate, Rigidbody&, SceneObject&, Mover&) {
             crate.set_position(crate.position() + Vec3{0, 2, 0});
         },
         Vec3{}, 0.01f},
        {"its floor is taken away",
         [](SceneObject&, Rigidbody&, SceneObject& floor, Mover&) { floor.set_active(false); },
         Vec3{0, -fall, 0}, 0.05f},
        {"gravity pulls the other way",
         [](SceneObject& crate, Rigidbody&, SceneObject&, Mover&) {
             static_cast<BulletPhysicsWorld&>(*crate.world().physics()).gravity = Vec3{0, 9.81f, 0};
         },
         Vec3{0, fall, 0}, 0.05f},
        {"its floor slides away under it",
         [](SceneObject&, Rigidbody&, SceneObject& floor, Mover&) {
             floor.set_position(floor.position() + Vec3{0, 0, 20});
         },
         Vec3{0, -fall, 0}, 0.05f},
    };
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* floor = nullptr;
        Mover* car = nullptr;
        Drop d([&](SceneObject& crate, Rigidbody&) {
            crate.set_position(Vec3{0, 1.5f, 0});
            floor = &crate.world().create_object("Floor");
            floor->add_component<Collider>().size = Vec3{10, 1, 10};  // top face at y = 0.5
            SceneObject& car_object = crate.world().create_object("Car");
            car_object.set_position(Vec3{-3, 1, 0});
            car_object.add_component<Collider>();
            car = &car_object.add_component<Mover>();
            car->stride = Vec3{0.05f, 0, 0};  // three units a second
        });
        d.w.step_seconds(3.0);  // long enough to lie still
        const Vec3 rest = d.crate->position();
        ASSERT_NEAR(rest.y, 1.0f, 0.01f);
        d.w.step_seconds(3.0);
        EXPECT_EQ(d.crate->position(), rest) << "lying still, it stays where it lies";

        c.disturb(*d.crate, *d.body, *floor, *car);
        d.w.step_seconds(1.0);
        const Vec3 moved = d.crate->position() - rest;
        EXPECT_NEAR(moved.x, c.moved.x, c.tolerance);
        EXPECT_NEAR(moved.y, c.moved.y, c.tolerance);
        EXPECT_NEAR(moved.z, c.moved.z, c.tolerance);
    }
}

TEST(PhysicsBodies, ABodyPassesThroughTriggerVolumesAndEntersThem) {
    int entries = 0;
    struct Counter final : Component {
        int* count = nullptr;
        void on_trigger_enter(SceneObject&) override { ++*count; }
    };
    Drop d([&entries](SceneObject& crate, Rigidbody&) {
        crate.set_position(Vec3{0, 3, 0});
        SceneObject& water = crate.world().create_object("Water");
        Collider& volume = water.add_component<Collider>();
        volume.size = Vec3{10, 1, 10};
        volume.isTrigger = true;
        water.add_component<Counter>().count = &entries;
    });
    d.w.step_seconds(2.0);
    EXPECT_LT(d.crate->position().y, -5.0f) << "a trigger volume stops nothing";
    EXPECT_EQ(entries, 1);
}

TEST(PhysicsBodies, ABodyIsStoppedByAWallAndSlidesAlongIt) {
    Drop d([](SceneObject& crate, Rigidbody& body) {
        body.useGravity = false;
        body.velocity = Vec3{6, 0, 3};
        SceneObject& wall = crate.world().create_object("Wall");
        wall.set_position(Vec3{3, 100, 0});
        wall.add_component<Collider>().size = Vec3{1, 10, 40};  // near face at x = 2.5
    });
    d.w.step_seconds(2.0);
    EXPECT_NEAR(d.crate->position().x, 2.0f, 0.01f);
    EXPECT_NEAR(d.body->velocity.x, 0.0f, 1e-3f);
    EXPECT_NEAR(d.body->velocity.z, 3.0f, 1e-3f);
    EXPECT_NEAR(d.crate->position().z, 6.0f, 0.1f);
}

TEST(PhysicsBodies, ChildCollidersMoveWithTheBodyAndRaysSeeThemThere) {
    Drop d([](SceneObject& crate, Rigidbody&) {
        crate.get_component<Collider>()->set_enabled(false);
        SceneObject& hull = crate.world().create_object("Hull");
        hull.set_parent(&crate);
        hull.set_local_position(Vec3{0, 0, 0});
        hull.add_component<Collider>();
    });
    d.w.step_frames(59);
    RaycastHit hit;
    const Vec3 ahead = d.crate->position() + Vec3{0, 0, -10};
    ASSERT_TRUE(d.w.world().physics()->raycast(ahead, Vec3{0, 0, 1}, 20.0f, hit));
    EXPECT_EQ(hit.object()->name(), "Hull");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

TEST(PhysicsBodies, ImpulsesChangeVelocityByMassAndBadOnesAreRefused) {
    Drop d([](SceneObject&, Rigidbody& b) { b.useGravity = false; });
    d.body->mass = 4.0f;
    d.body->add_impulse(Vec3{8, 0, 0});
    EXPECT_EQ(d.body->velocity, (Vec3{2, 0, 0}));

    d.body->mass = 0.0f;
    d.body->add_impulse(Vec3{8, 0, 0});
    d.body->mass = 1.0f;
    d.body->isKinematic = true;
    d.body->add_impulse(Vec3{8, 0, 0});
    EXPECT_EQ(d.body->velocity, (Vec3{2, 0, 0}));
    EXPECT_EQ(d.w.log_texts(LogLevel::Warning),
              (std::vector<std::string>{"Impulse ignored: the body on 'Crate' has no positive mass",
                                        "Impulse ignored: the body on 'Crate' is kinematic"}));
}

TEST(PhysicsBodies, AVelocityThatIsNotANumberStopsTheBodyWithAWarning) {
    Drop d([](SceneObject&, Rigidbody& b) { b.useGravity = false; });
    d.body->velocity = Vec3{std::numeric_limits<float>::quiet_NaN(), 0, 0};
    d.w.step_frames(2);
    EXPECT_EQ(d.crate->position(), kStart);
    EXPECT_EQ(d.body->velocity, Vec3{});
    EXPECT_TRUE(d.w.logged("The body on 'Crate' has a velocity that is not a number; it stops"));
}

struct FixedStepCase {
    const char* why;
    double frame_seconds;
    int frames;
    int expected_steps;
};

TEST(PhysicsBodies, FixedStepsComeFromAnAccumulatorAtMostFiveAFrame) {
    const FixedStepCase cases[] = {
        {"two steps in a frame twice as long", 2.0 / 60.0, 10, 20},
        {"one step every second frame of half length", 0.5 / 60.0, 10, 5},
        {"a long frame runs five steps and drops the rest", 1.0, 2, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        BulletPhysicsWorld& physics = w.install_physics();
        physics.fixed_step_seconds = 1.0 / 60.0;
        w.load_scene("Drift", [](SceneBuilder& b) {
            auto& body = b.object("Drifter").add_component<Rigidbody>();
            body.useGravity = false;
            body.velocity = Vec3{60, 0, 0};  // one unit per fixed step
        });
        SceneObject* drifter = w.find("Drifter");
        const float before = drifter->position().x;
        for (int i = 0; i < c.frames; ++i)
            w.world().step(c.frame_seconds);
        EXPECT_NEAR(drifter->position().x - before, static_cast<float>(c.expected_steps), 1e-3f);
    }
}

TEST(PhysicsBodies, BodiesSignedOffAndBackInAnyOrderMoveOnlyWhileEnabled) {
    // Signing off leaves holes in the physics' list of bodies, and signing back fills them or
    // finds the body its place again; every body must still move exactly while it is enabled.
    constexpr int kCrates = 8;
    TestWorld w;
    w.install_physics();
    std::vector<Rigidbody*> bodies;
    w.load_scene("Crates", [&](SceneBuilder& b) {
        for (int i = 0; i < kCrates; ++i) {
            SceneObject& crate = b.object("Crate");
            crate.set_position(Vec3{static_cast<float>(i) * 4.0f, 100, 0});
            crate.add_component<Collider>();
            Rigidbody& body = crate.add_component<Rigidbody>();
            body.useGravity = false;
            body.velocity = Vec3{0, -6, 0};  // a tenth of a unit a frame
            bodies.push_back(&body);
        }
    });
    const auto heights = [&] {
        std::vector<float> out;
        for (Rigidbody* body : bodies)
            out.push_back(body->object().position().y);
        return out;
    };
    // Most leave (enough that the list is tidied at the next step), some come back into a tidied
    // list, some later still.
    const std::vector<std::vector<int>> phases = {{0, 1, 3, 5, 7}, {1, 5}, {}, {0, 3, 7}};
    std::vector<bool> enabled(kCrates, true);
    for (const auto& toggled : phases) {
        for (int i : toggled) {
            enabled[static_cast<std::size_t>(i)] = !enabled[static_cast<std::size_t>(i)];
            bodies[static_cast<std::size_t>(i)]->set_enabled(enabled[static_cast<std::size_t>(i)]);
        }
        const std::vector<float> before = heights();
        w.step_frames(10);
        const std::vector<float> after = heights();
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(before[i] - after[i], enabled[i] ? 1.0f : 0.0f, 1e-3f);
        }
    }
}

}  // namespace
}  // namespace hero_city
