// A whole gameplay frame of a busy level-7 street: hero 1's beam held on a soldier, 100 soldier-AI
// units turning every frame after a runner who circles them (each with a hit box on its head), 50
// parked cars, 20 alien craft, 20 enemies, 1,000 static blocks, 20 crates resting on the ground and
// 20 walkers crossing trigger volumes: about 1,370 colliders. Prints the steady frame as a share of a
// 60 Hz frame (goal: at most 1%) and its allocations (goal: none). Exits non-zero when a steady frame
// allocates (operator new or Bullet's allocator), or the street did not play as built.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "backends/bullet/bullet_physics_world.h"
#include "kits/input/action_map.h"
#include "kits/soldier/soldier_aim_turn.h"
#include "kits/soldier/soldier_hit_box.h"
#include "kits/soldier/soldier_lookout.h"
#include "kits/soldier/soldier_tactics.h"
#include "missions/health_script.h"
#include "missions/iron_man_attack.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"
#include "platform/physics/collider.h"

#include "allocation_counter.h"
#include "bench_run.h"
#include "bench_services.h"
#include "city_parts.h"

namespace hero_city {
namespace {

using bench::box;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 180;  // three walks in and out of every volume: every container grown
constexpr int kFrames = 600;
constexpr int kRuns = 3;
constexpr int kSoldiers = 100;
constexpr int kCars = 50;
constexpr int kCraft = 20;
constexpr int kEnemies = 20;
constexpr int kBlocks = 1000;
constexpr int kCrates = 20;
constexpr int kWalkers = 20;
constexpr float kEndlessHealth = 1e30f;  // a soldier the beam hurts every frame and never kills
constexpr Vec3 kEyes{0.0f, 1.6f, 0.0f};
constexpr float kAimedSoldierAhead = 60.0f;
constexpr double kPi = 3.14159265358979;

/// Flies round above the soldiers once every eight seconds, high enough to be seen over their heads,
/// so every unit turns every frame.
class Runner final : public Component {
protected:
    void update() override {
        const double angle = world().time() * 2.0 * kPi / 8.0;
        object().set_position(Vec3{static_cast<float>(30.0 * std::sin(angle)), 30.0f,
                                   static_cast<float>(55.0 + 30.0 * std::cos(angle))});
    }
};

Collider& capsule(SceneObject& o) {
    Collider& c = o.add_component<Collider>();
    c.shape = ColliderShape::Capsule;
    c.radius = 0.4f;
    c.height = 1.8f;
    return c;
}

/// A soldier-AI unit: body capsule, health, lookout, tactics and aim, and a head with its hit box.
SceneObject& soldier(SceneBuilder& b, Vec3 at, SceneObject& runner) {
    SceneObject& o = b.tagged("Soldier", "TAI");
    o.set_position(at);
    capsule(o);
    HealthScript& health = o.add_component<HealthScript>();
    health.health = kEndlessHealth;
    health.shields = 0.0f;
    SoldierLookout& lookout = o.add_component<SoldierLookout>();
    lookout.sight_range = 200.0f;
    lookout.sight_angle = 360.0f;
    lookout.enemy = runner;
    SoldierTactics& tactics = o.add_component<SoldierTactics>();
    SoldierAimTurn& aim = o.add_component<SoldierAimTurn>();
    aim.turn_speed = 720.0f;
    health.myTargetScript = lookout;
    health.myAIBaseScript = tactics;
    health.rotateToAimGunScript = aim;
    SceneObject& head = b.tagged("Head", "TAI", &o);
    head.set_local_position(Vec3{0, 0.8f, 0});
    Collider& skull = head.add_component<Collider>();
    skull.shape = ColliderShape::Sphere;
    skull.radius = 0.15f;
    head.add_component<SoldierHitBox>().damage_multiplier = 2.0f;
    return o;
}

class Street {
public:
    Street() : context_(bench::quiet_services()), world_(context_), physics_(world_), actions_(world_) {
        world_.register_scene("GamePlay", [this](SceneBuilder& b) { build(b); });
        world_.load_scene("GamePlay");
        world_.input().set_held(Key::H, true);
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }

    void step() { world_.step(kFrameSeconds); }
    bool beam_on_aim() const { return beam_->hit.object() == aimed_at_; }
    float heading_of_first_soldier() const { return first_soldier_->euler_angles().y; }
    std::size_t colliders() const { return physics_.collider_count(); }

    std::uint64_t entries = 0;

private:
    void build(SceneBuilder& b) {
        box(b.object("Ground"), Vec3{600, 1, 800}).center = Vec3{0, -0.5f, 300};
        SceneObject& runner = b.tagged("Runner", "Players");
        runner.add_component<Runner>();
        runner.add_component<CharacterHealth>();  // soldiers fight only what can be hurt
        // Soldiers in ten rows either side of the beam's lane.
        for (int i = 0; i < kSoldiers; ++i) {
            const float side = (i % 2 == 0) ? 1.0f : -1.0f;
            const float across = 1.5f + 1.5f * static_cast<float>((i / 2) % 5);
            SceneObject& unit =
                soldier(b, Vec3{side * across, 0.9f, 10.0f + 10.0f * static_cast<float>(i / 10)}, runner);
            if (i == 0) first_soldier_ = &unit;
        }
        aimed_at_ = &soldier(b, Vec3{0, 1.6f, kAimedSoldierAhead}, runner);
        bench::park_cars(b, kCars, 12.0f);
        bench::fly_craft(b, kCraft, 60.0f);
        for (int i = 0; i < kEnemies; ++i) {
            SceneObject& enemy = b.tagged("Enemy", "Enemy");
            enemy.set_position(
                Vec3{30.0f + 3.0f * static_cast<float>(i % 5), 0.9f, 20.0f * static_cast<float>(i / 5)});
            capsule(enemy);
        }
        // The city beyond the street: a grid of blocks off to the side.
        for (int i = 0; i < kBlocks; ++i) {
            SceneObject& block = b.object("Block");
            block.set_position(
                Vec3{60.0f + 4.0f * static_cast<float>(i % 32), 1, 4.0f * static_cast<float>(i / 32)});
            box(block, Vec3{2, 2, 2});
        }
        bench::rest_crates(b, kCrates);
        bench::walk_through_volumes(b, kWalkers, entries);
        SceneObject& wall = b.object("Wall");
        wall.set_position(Vec3{0, 25, 300});
        box(wall, Vec3{100, 50, 2});

        beam_ = &bench::arm_beam(b, b.tagged("Hero 1", "Player"), kEyes, 500.0f);
    }

    ProcessContext context_;
    World world_;
    BulletPhysicsWorld physics_;
    ActionMap actions_;
    IronManAttack* beam_ = nullptr;
    SceneObject* aimed_at_ = nullptr;
    SceneObject* first_soldier_ = nullptr;
};

void BM_GameplayFrame(benchmark::State& state) {
    Street street;
    for (auto _ : state)
        street.step();
}
BENCHMARK(BM_GameplayFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

struct SteadyFrames {
    double frame_ns = 1e300;  ///< mean of a run, the best of kRuns
    std::uint64_t allocations = 0;
    int frames_on_aim = 0;
    int frames_turned = 0;  ///< frames in which the first soldier's heading changed
    std::uint64_t entries = 0;
};

SteadyFrames steady_frames(Street& street) {
    SteadyFrames run;
    const bench::AllocationsSince counted;
    const std::uint64_t entries_before = street.entries;
    run.frame_ns = bench::best_mean_frame_ns(kRuns, kFrames, [&] {
        const float heading = street.heading_of_first_soldier();
        street.step();
        if (street.beam_on_aim()) ++run.frames_on_aim;
        if (street.heading_of_first_soldier() != heading) ++run.frames_turned;
    });
    run.allocations = counted.count();
    run.entries = street.entries - entries_before;
    return run;
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_registered_benchmarks(argc, argv)) return 1;

    Street street;
    const SteadyFrames run = steady_frames(street);
    const int frames = kFrames * kRuns;
    bench::print_frame_share("gameplay frame", street.colliders(), run.frame_ns);
    std::printf(
        "steady frames: %llu allocations in %d frames (%.2f a frame), beam on aim %d, first soldier "
        "turned %d, %llu trigger entries\n",
        static_cast<unsigned long long>(run.allocations), frames,
        static_cast<double>(run.allocations) / frames, run.frames_on_aim, run.frames_turned,
        static_cast<unsigned long long>(run.entries));
    // A street whose beam missed, whose soldiers stood still or whose walkers entered nothing measured
    // nothing worth trusting.
    return bench::verdict(run.allocations > 0 || run.frames_on_aim != frames ||
                              run.frames_turned < frames * 9 / 10 || run.entries == 0,
                          "a steady gameplay frame allocates, or the street did not play as built");
}
