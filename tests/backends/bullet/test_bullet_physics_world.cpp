// Bullet's broadphase keeps colliders that moved lately in one tree and resting ones in another;
// waking a resting collider must not reach the heap in the middle of play, through Bullet's own
// allocator, which operator new does not see.
#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

std::atomic<std::uint64_t> g_bullet_allocations{0};

void* counting_alloc(std::size_t size) {
    g_bullet_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void counting_free(void* p) { std::free(p); }

// Before any Bullet object exists, so every block is freed by the function that made it.
[[maybe_unused]] const bool g_counter_installed =
    (btAlignedAllocSetCustom(counting_alloc, counting_free), true);

constexpr Vec3 kStride{0.05f, 0, 0};
constexpr Vec3 kSentryStart{0, 0, 10};
// Far longer than any hold of a collider among Bullet's moving proxies would be.
constexpr int kRestFrames = 600;
constexpr int kWalkFrames = 60;

/// Moves its object one stride a frame while `walking`.
class Pacer final : public Component {
public:
    bool walking = false;
    void update() override {
        if (walking) object().set_position(object().position() + kStride);
    }
};

/// A 1-unit box "Sentry" at z = 10 among a row of resting blocks, with or without a Pacer, and a
/// "Runner" walking all the while far behind.
struct Post {
    explicit Post(bool with_script) {
        w.install_physics();
        w.load_scene("Post", [this, with_script](SceneBuilder& b) {
            for (int i = 0; i < 32; ++i) {
                SceneObject& block = b.object("Block");
                block.set_position(Vec3{static_cast<float>(i) * 3.0f - 48.0f, 0, 30});
                block.add_component<Collider>();
            }
            // Always on the move, so the tree of moving proxies is never empty.
            SceneObject& runner = b.object("Runner");
            runner.set_position(Vec3{0, 0, -50});
            runner.add_component<Collider>();
            runner.add_component<Pacer>().walking = true;
            sentry = &b.object("Sentry");
            sentry->set_position(kSentryStart);
            sentry->add_component<Collider>();
            if (with_script) pacer = &sentry->add_component<Pacer>();
        });
        w.step_frames(2);
    }
    void walk(int frames) {
        if (pacer != nullptr) pacer->walking = true;
        for (int i = 0; i < frames; ++i) {
            if (pacer == nullptr) sentry->set_position(sentry->position() + kStride);
            w.step_frames();
        }
        if (pacer != nullptr) pacer->walking = false;
    }

    TestWorld w;
    SceneObject* sentry = nullptr;
    Pacer* pacer = nullptr;
};

struct WakeCase {
    const char* why;
    bool with_script;
    bool walked_before;
};

TEST(BulletPhysicsWorld, AColliderWakingAfterALongRestAllocatesNothing) {
    const WakeCase cases[] = {
        {"its own script walked it, then it rested", true, true},
        {"its script leaves it idle from the load on", true, false},
        {"moved from outside, then it rested", false, true},
        {"resting since the load, first moved from outside late in play", false, false},
    };
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(c.why);
        Post post(c.with_script);
        if (c.walked_before) post.walk(kWalkFrames);
        post.w.step_frames(kRestFrames);

        const Vec3 before = post.sentry->position();
        const std::uint64_t allocations = g_bullet_allocations.load();
        post.walk(kWalkFrames);
        EXPECT_EQ(g_bullet_allocations.load() - allocations, 0u);

        // The woken collider is found where it went, not where it rested.
        const Vec3 now = post.sentry->position();
        EXPECT_NEAR(now.x - before.x, kStride.x * kWalkFrames, 1e-3f);
        RaycastHit hit;
        ASSERT_TRUE(post.w.world().physics()->raycast(Vec3{now.x, 0, 0}, Vec3{0, 0, 1}, 100.0f, hit));
        EXPECT_EQ(hit.object(), post.sentry);
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
        EXPECT_FALSE(post.w.world().physics()->raycast(Vec3{before.x, 0, 0}, Vec3{0, 0, 1}, 20.0f, hit))
            << "nothing is left where it rested";
    }
}

/// Notes the names of what enters its object's trigger volume.
class Gatekeeper final : public Component {
public:
    std::vector<std::string> entered;
    void on_trigger_enter(SceneObject& other) override { entered.push_back(other.name()); }
};

TEST(BulletPhysicsWorld, AVolumeFirstEnteredLateInPlayAllocatesNothing) {
    TestWorld w;
    w.install_physics();
    Pacer* walker = nullptr;
    Gatekeeper* gate = nullptr;
    w.load_scene("Gate", [&](SceneBuilder& b) {
        SceneObject& runner = b.object("Runner");  // keeps the tree of moving proxies busy
        runner.set_position(Vec3{0, 0, -50});
        runner.add_component<Collider>();
        runner.add_component<Pacer>().walking = true;
        SceneObject& soldier = b.object("Soldier");
        soldier.add_component<Collider>();
        walker = &soldier.add_component<Pacer>();
        SceneObject& volume = b.object("Gate");
        volume.set_position(Vec3{2.5f, 0, 0});
        volume.add_component<Collider>().isTrigger = true;
        gate = &volume.add_component<Gatekeeper>();
    });
    w.step_frames(kRestFrames);

    const std::uint64_t allocations = g_bullet_allocations.load();
    walker->walking = true;
    w.step_frames(kWalkFrames);
    EXPECT_EQ(g_bullet_allocations.load() - allocations, 0u);
    EXPECT_EQ(gate->entered, std::vector<std::string>{"Soldier"});
}

TEST(BulletPhysicsWorld, CollidersRestingSinceTheLoadAndMovedLateAreMetWhereTheyGo) {
    // More crates than a level has of them, so the last ones wake as Bullet alone wakes them.
    constexpr int kCrates = 100;
    constexpr float kLift = 5.0f;
    TestWorld w;
    w.install_physics();
    std::vector<SceneObject*> crates;
    Gatekeeper* gate = nullptr;
    w.load_scene("Yard", [&](SceneBuilder& b) {
        for (int i = 0; i < kCrates; ++i) {
            SceneObject& crate = b.object("Crate " + std::to_string(i));
            crate.set_position(Vec3{static_cast<float>(i) * 3.0f, 0, 10});
            crate.add_component<Collider>();
            crates.push_back(&crate);
        }
        SceneObject& gate_object = b.object("Gate");
        gate_object.set_position(Vec3{0, kLift, 11.4f});  // just reaching where crate 0 goes
        Collider& volume = gate_object.add_component<Collider>();
        volume.isTrigger = true;
        volume.size = Vec3{1, 1, 2};
        gate = &gate_object.add_component<Gatekeeper>();
    });
    w.step_frames(kRestFrames);

    for (SceneObject* crate : crates)
        crate->set_position(crate->position() + Vec3{0, kLift, 0});  // snatched into the air at once
    w.step_frames(1);
    EXPECT_EQ(gate->entered, std::vector<std::string>{"Crate 0"})
        << "the gate, resting too, sees the first crate come";

    PhysicsWorld& physics = *w.world().physics();
    for (int i = 0; i < kCrates; ++i) {
        SCOPED_TRACE(crates[static_cast<std::size_t>(i)]->name());
        const float x = static_cast<float>(i) * 3.0f;
        RaycastHit hit;
        ASSERT_TRUE(physics.raycast(Vec3{x, kLift + 0.2f, 0}, Vec3{0, 0, 1}, 20.0f, hit));
        EXPECT_EQ(hit.object(), crates[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
        EXPECT_FALSE(physics.raycast(Vec3{x, 0, 0}, Vec3{0, 0, 1}, 20.0f, hit))
            << "nothing left where it rested";
    }
}

/// Moves its object by `stride` a frame.
class Glider final : public Component {
public:
    Vec3 stride;
    void update() override { object().set_position(object().position() + stride); }
};

struct PassCase {
    float speed;           // world units a frame, along x
    bool mover_is_volume;  // the mover is the trigger volume and what it passes is a resting block
    const char* why;
};

TEST(BulletPhysicsWorld, AMoverMeetsWhatLiesAheadAtAnySpeedEitherWay) {
    // The mover starts 10 units from the resting middle one of three things in a row and passes it;
    // the others lie well off its way. Slow movers stay long in their tree box, fast ones leave it
    // at nearly every frame; the box reaches ahead along their way.
    const PassCase cases[] = {
        {0.02f, false, "a slow block through a volume"},
        {0.3f, false, "a quick block through a volume"},
        {-0.3f, false, "a quick block coming the other way"},
        {0.9f, false, "a block nearly its own size a frame"},
        {0.3f, true, "a quick volume over a block"},
        {-0.9f, true, "a fast volume the other way"},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        w.install_physics();
        Gatekeeper* gate = nullptr;
        w.load_scene("Pass", [&](SceneBuilder& b) {
            for (int i = 0; i < 3; ++i) {
                SceneObject& still = b.object("Still " + std::to_string(i));
                still.set_position(Vec3{0, 0, static_cast<float>(i - 1) * 5.0f});
                still.add_component<Collider>().isTrigger = !c.mover_is_volume;
                if (!c.mover_is_volume && i == 1) gate = &still.add_component<Gatekeeper>();
            }
            SceneObject& mover = b.object("Mover");
            mover.set_position(Vec3{c.speed > 0.0f ? -10.0f : 10.0f, 0, 0});
            mover.add_component<Collider>().isTrigger = c.mover_is_volume;
            mover.add_component<Glider>().stride = Vec3{c.speed, 0, 0};
            if (c.mover_is_volume) gate = &mover.add_component<Gatekeeper>();
        });
        const int frames = static_cast<int>(20.0f / std::fabs(c.speed)) + 1;
        w.step_frames(frames);
        EXPECT_EQ(gate->entered, std::vector<std::string>{c.mover_is_volume ? "Still 1" : "Mover"});
    }
}

}  // namespace
}  // namespace hero_city
