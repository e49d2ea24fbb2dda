// Hero 1's beam held on a crowded street (100 soldiers, 50 cars, 20 alien craft): what the attack
// costs a frame, what our ray cast costs next to a bare Bullet ray test on the same colliders, how a
// ray's cost grows with the number of colliders, and whether a frame of the held beam touches the
// heap (ours or Bullet's allocator). Exits non-zero when a steady frame of the beam allocates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "backends/bullet/bullet_physics_world.h"
#include "kits/input/action_map.h"
#include "missions/health_script.h"
#include "missions/iron_man_attack.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

#include "allocation_counter.h"
#include "bare_bullet.h"
#include "bench_run.h"
#include "bench_services.h"
#include "city_parts.h"

namespace hero_city {
namespace {

using bench::box;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 120;   // two seconds: every routine list and wait list at its steady size
constexpr int kCheckedFrames = 240;  // four more
constexpr int kSoldiers = 100;
constexpr int kCars = 50;
constexpr int kCraft = 20;
constexpr float kBeamRange = 500.0f;
constexpr Vec3 kEyes{0.0f, 1.6f, 0.0f};
constexpr Vec3 kAlongStreet{0.0f, 0.0f, 1.0f};
constexpr float kWallAhead = 300.0f;
constexpr float kSoldierInLaneAhead = 60.0f;
constexpr float kEndlessHealth = 1e30f;  // a soldier the beam hurts every frame and never kills
constexpr std::array<int, 3> kFieldSizes{100, 1000, 10000};
constexpr double kRatioGoal = 1.1;
// A new collider's fields are still compared at each ray for its first frames; the rays measured
// here are those of a world past them.
constexpr int kSettleFrames = 3;

/// What the held beam meets at the end of the street.
enum class Aim : int { Wall = 0, Soldier = 1 };

SceneObject& soldier(SceneBuilder& b, Vec3 at, float health) {
    SceneObject& o = b.tagged("Soldier", "TAI");
    o.set_position(at);
    Collider& c = o.add_component<Collider>();
    c.shape = ColliderShape::Capsule;
    c.radius = 0.4f;
    c.height = 1.8f;
    HealthScript& h = o.add_component<HealthScript>();
    h.health = health;
    h.shields = 0.0f;
    return o;
}

/// A street along +Z: soldiers in ten rows either side of a clear lane down the middle, parked cars
/// along both kerbs (their colliders three levels below each car), alien craft overhead (two levels
/// below each craft), a wall at the far end, and hero 1 at the near end with his beam.
class Street {
public:
    explicit Street(Aim aim)
        : context_(bench::quiet_services()), world_(context_), physics_(world_), actions_(world_) {
        world_.register_scene("Street", [this, aim](SceneBuilder& b) { build(b, aim); });
        world_.load_scene("Street");
        for (int i = 0; i < kSettleFrames; ++i)
            world_.step(kFrameSeconds);
    }

    World& world() { return world_; }
    PhysicsWorld& physics() { return physics_; }
    IronManAttack& beam() { return *beam_; }
    const SceneObject& aimed_at() const { return *aimed_at_; }
    void step() { world_.step(kFrameSeconds); }
    void hold_fire(bool held) { world_.input().set_held(Key::H, held); }

private:
    void build(SceneBuilder& b, Aim aim) {
        box(b.object("Ground"), Vec3{400, 1, 800}).center = Vec3{0, -0.5f, 300};
        for (int i = 0; i < kSoldiers; ++i) {
            const float side = (i % 2 == 0) ? 1.0f : -1.0f;
            const float across = 1.5f + 1.5f * static_cast<float>((i / 2) % 5);
            soldier(b, Vec3{side * across, 0.9f, 10.0f + 10.0f * static_cast<float>(i / 10)}, kEndlessHealth);
        }
        bench::park_cars(b, kCars, 10.0f);
        bench::fly_craft(b, kCraft, 30.0f);
        SceneObject& wall = b.object("Wall");
        wall.set_position(Vec3{0, 25, kWallAhead});
        box(wall, Vec3{100, 50, 2});
        aimed_at_ = &wall;
        if (aim == Aim::Soldier) aimed_at_ = &soldier(b, Vec3{0, 1.6f, kSoldierInLaneAhead}, kEndlessHealth);

        beam_ = &bench::arm_beam(b, b.object("Hero"), kEyes, kBeamRange);
    }

    ProcessContext context_;
    World world_;
    BulletPhysicsWorld physics_;
    ActionMap actions_;
    IronManAttack* beam_ = nullptr;
    SceneObject* aimed_at_ = nullptr;
};

/// `count` static boxes in a square grid 4 units apart on the ground: a city of that many colliders.
class Field {
public:
    explicit Field(int count) : context_(bench::quiet_services()), world_(context_), physics_(world_) {
        world_.register_scene("Field", [count](SceneBuilder& b) {
            const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
            for (int i = 0; i < count; ++i) {
                SceneObject& block = b.object("Block");
                block.set_position(
                    Vec3{4.0f * static_cast<float>(i % side), 1, 4.0f * static_cast<float>(i / side)});
                box(block, Vec3{2, 2, 2});
            }
        });
        world_.load_scene("Field");
        for (int i = 0; i < kSettleFrames; ++i)
            world_.step(kFrameSeconds);
    }
    World& world() { return world_; }
    PhysicsWorld& physics() { return physics_; }

private:
    ProcessContext context_;
    World world_;
    BulletPhysicsWorld physics_;
};

/// The same ray whatever the field's size: from just outside the field along its second row, ending on
/// the row's first block, so a bigger field adds colliders but no work along the ray.
constexpr Vec3 kFieldRayFrom{-3.0f, 1.0f, 4.0f};
constexpr Vec3 kFieldRayDirection{1.0f, 0.0f, 0.0f};
constexpr float kFieldRayLength = 30.0f;

// --- Google Benchmark figures ------------------------------------------------------------------

void BM_StreetFrame(benchmark::State& state) {
    const bool held = state.range(0) != 0;
    Street street(static_cast<Aim>(state.range(1)));
    street.hold_fire(held);
    for (int i = 0; i < kWarmUpFrames; ++i)
        street.step();
    const bench::AllocationsSince counted;
    for (auto _ : state)
        street.step();
    bench::count_allocations_per_frame(state, counted);
}
BENCHMARK(BM_StreetFrame)
    ->ArgNames({"beam_held", "aim_soldier"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

/// The attack alone: one `AttakIronMan` per frame, timed; the rest of the frame untimed.
void BM_BeamAttack(benchmark::State& state) {
    Street street(static_cast<Aim>(state.range(0)));
    for (int i = 0; i < kWarmUpFrames; ++i) {
        street.beam().AttakIronMan();
        street.step();
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        street.beam().AttakIronMan();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        street.step();
    }
}
BENCHMARK(BM_BeamAttack)
    ->ArgName("aim_soldier")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_StreetRay(benchmark::State& state) {
    Street street(Aim::Wall);
    bench::BareBullet bare(street.world());
    RaycastHit hit;
    Vec3 point;
    const bool wrapper = state.range(0) != 0;
    for (auto _ : state) {
        const bool struck = wrapper ? street.physics().raycast(kEyes, kAlongStreet, kBeamRange, hit)
                                    : bare.raycast(kEyes, kAlongStreet, kBeamRange, point);
        benchmark::DoNotOptimize(struck);
    }
}
BENCHMARK(BM_StreetRay)->ArgName("wrapper")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_FieldRay(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    bench::BareBullet bare(field.world());
    RaycastHit hit;
    Vec3 point;
    const bool wrapper = state.range(1) != 0;
    for (auto _ : state) {
        const bool struck =
            wrapper ? field.physics().raycast(kFieldRayFrom, kFieldRayDirection, kFieldRayLength, hit)
                    : bare.raycast(kFieldRayFrom, kFieldRayDirection, kFieldRayLength, point);
        benchmark::DoNotOptimize(struck);
    }
}
BENCHMARK(BM_FieldRay)
    ->ArgNames({"colliders", "wrapper"})
    ->ArgsProduct({{kFieldSizes[0], kFieldSizes[1], kFieldSizes[2]}, {0, 1}})
    ->Unit(benchmark::kNanosecond);

// --- checked figures ---------------------------------------------------------------------------

/// Nanoseconds per call of `cast`, the best of five runs of `calls` calls.
template <class Cast>
double ns_per_call(Cast cast, int calls) {
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i)
            benchmark::DoNotOptimize(cast());
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(end - start).count() / calls);
    }
    return best;
}

struct RayCosts {
    double wrapper_ns = 0.0;
    double bare_ns = 0.0;
    bool same_hit = false;  ///< both rays ended on the same point, so both did the same work
    double ratio() const { return wrapper_ns / bare_ns; }
};

template <class Scene>
RayCosts ray_costs(Scene& scene, Vec3 from, Vec3 direction, float length, int calls) {
    bench::BareBullet bare(scene.world());
    RaycastHit hit;
    Vec3 point;
    RayCosts costs;
    costs.same_hit = scene.physics().raycast(from, direction, length, hit) &&
                     bare.raycast(from, direction, length, point) && distance(hit.point, point) < 1e-3f;
    costs.wrapper_ns =
        ns_per_call([&] { return scene.physics().raycast(from, direction, length, hit); }, calls);
    costs.bare_ns = ns_per_call([&] { return bare.raycast(from, direction, length, point); }, calls);
    return costs;
}

struct SteadyBeam {
    std::uint64_t allocations = 0;
    int frames_on_aim = 0;  ///< frames whose ray ended on what the beam was aimed at
};

SteadyBeam steady_beam(Aim aim) {
    Street street(aim);
    street.hold_fire(true);
    for (int i = 0; i < kWarmUpFrames; ++i)
        street.step();
    SteadyBeam run;
    const bench::AllocationsSince counted;
    for (int i = 0; i < kCheckedFrames; ++i) {
        street.step();
        if (street.beam().hit.object() == &street.aimed_at()) ++run.frames_on_aim;
    }
    run.allocations = counted.count();
    return run;
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_registered_benchmarks(argc, argv)) return 1;

    bool failed = false;
    {
        Street street(Aim::Wall);
        const RayCosts street_ray = ray_costs(street, kEyes, kAlongStreet, kBeamRange, 20000);
        std::printf("street ray: our ray cast %.0f ns, bare Bullet %.0f ns, ratio %.2fx (goal <= %.1fx)%s\n",
                    street_ray.wrapper_ns, street_ray.bare_ns, street_ray.ratio(), kRatioGoal,
                    street_ray.ratio() <= kRatioGoal ? "" : "  ** over the goal **");
        failed = failed || !street_ray.same_hit;
    }
    double previous_wrapper = 0.0;
    double previous_bare = 0.0;
    for (int count : kFieldSizes) {
        Field field(count);
        const RayCosts costs =
            ray_costs(field, kFieldRayFrom, kFieldRayDirection, kFieldRayLength, 200000 / count + 200);
        std::printf("ray among %5d colliders: our ray cast %9.0f ns, bare Bullet %6.0f ns, ratio %7.2fx",
                    count, costs.wrapper_ns, costs.bare_ns, costs.ratio());
        if (previous_wrapper > 0.0)
            std::printf("; ten times the colliders: ours x%.1f, Bullet x%.1f",
                        costs.wrapper_ns / previous_wrapper, costs.bare_ns / previous_bare);
        std::printf("\n");
        failed = failed || !costs.same_hit;
        previous_wrapper = costs.wrapper_ns;
        previous_bare = costs.bare_ns;
    }

    for (Aim aim : {Aim::Wall, Aim::Soldier}) {
        const SteadyBeam run = steady_beam(aim);
        std::printf("beam held on the %s: %llu allocations in %d frames, %d frames on aim\n",
                    aim == Aim::Wall ? "wall" : "soldier", static_cast<unsigned long long>(run.allocations),
                    kCheckedFrames, run.frames_on_aim);
        // A run whose ray missed its aim measured nothing worth trusting.
        if (run.allocations > 0 || run.frames_on_aim != kCheckedFrames) failed = true;
    }
    if (failed) {
        std::fprintf(
            stderr,
            "FAILED: a steady frame of the held beam allocates, the beam missed its aim, or a bare Bullet "
            "ray ended elsewhere than ours\n");
        return 1;
    }
    return 0;
}
