// How physics cost grows with a city's size: a ray cast right after a physics step, and right after
// one object moved, next to a bare Bullet ray test on the same world, among 100 to 100,000
// colliders (goal: at most 1.1x at each size); and a frame of N resting colliders with only a few
// bodies moving (goal: the frame among 100,000 at most 1.5x the frame among 1,000). Each world is
// built once and measured over fixed counts, so the brief run stays short. Exits non-zero when a
// steady frame allocates (operator new or Bullet's allocator), or a bare ray ends elsewhere than ours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "backends/bullet/bullet_physics_world.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include "allocation_counter.h"
#include "bare_bullet.h"
#include "bench_run.h"
#include "bench_services.h"
#include "city_parts.h"

namespace hero_city {
namespace {

using bench::box;

using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::array<int, 4> kSizes{100, 1000, 10000, 100000};
constexpr int kBodies = 4;
constexpr int kWarmUpFrames = 120;  // past a new collider's first frames, every container grown
constexpr int kSettleFrames = 150;
constexpr int kRaySamples = 300;
constexpr int kFrames = 400;
constexpr int kRuns = 3;
constexpr double kRayGoal = 1.1;
constexpr double kFrameGoal = 1.5;
constexpr float kSpacing = 4.0f;
constexpr std::int64_t kScatter = 7919;  // a prime that divides no size, so every place is taken once

/// The same ray whatever the city's size: from just outside it along its second row, ending on the
/// row's first block, so a bigger city adds colliders but no work along the ray.
constexpr Vec3 kRayFrom{-3.0f, 1.0f, kSpacing};
constexpr Vec3 kRayDirection{1.0f, 0.0f, 0.0f};
constexpr float kRayLength = 30.0f;

/// `blocks` resting boxes in a square grid on a floor, a few crates resting on the floor beside it
/// (bodies pushed out of the floor every step), and one "Mover" box far from the ray that a test
/// moves by hand.
class City {
public:
    explicit City(int blocks) : context_(bench::quiet_services()), world_(context_), physics_(world_) {
        world_.register_scene("City", [this, blocks](SceneBuilder& b) {
            SceneObject& floor = b.object("Floor");
            floor.set_position(Vec3{0, -0.5f, 0});
            box(floor, Vec3{4000, 1, 4000});
            const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(blocks))));
            for (int i = 0; i < blocks; ++i) {
                // Built in a scattered order, as a city's authored districts are, not row by row:
                // Bullet inserts proxies one at a time, and rows make each insert deeper than the last.
                const int at = static_cast<int>((static_cast<std::int64_t>(i) * kScatter) % blocks);
                SceneObject& block = b.object("Block");
                block.set_position(Vec3{static_cast<float>(at % side) * kSpacing, 1,
                                        static_cast<float>(at / side) * kSpacing});
                box(block, Vec3{2, 2, 2});
            }
            for (int i = 0; i < kBodies; ++i) {
                SceneObject& crate = b.object("Crate");
                crate.set_position(Vec3{-20.0f - static_cast<float>(i) * 3.0f, 0.5f, -20});
                box(crate, Vec3{1, 1, 1});
                crate.add_component<Rigidbody>();
            }
            mover_ = &b.object("Mover");
            mover_->set_position(kMoverHome);
            mover_box_ = &box(*mover_, Vec3{1, 1, 1});
        });
        world_.load_scene("City");
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }

    void step() { world_.step(kFrameSeconds); }
    World& world() { return world_; }
    PhysicsWorld& physics() { return physics_; }
    SceneObject& mover() { return *mover_; }
    const Collider& mover_box() const { return *mover_box_; }
    /// The mover's pose for sample `i`: back and forth by a unit, never near the ray.
    static Vec3 mover_at(int i) { return kMoverHome + Vec3{static_cast<float>(i % 2), 0, 0}; }

private:
    static constexpr Vec3 kMoverHome{-40.0f, 0.5f, -40.0f};

    ProcessContext context_;
    World world_;
    BulletPhysicsWorld physics_;
    SceneObject* mover_ = nullptr;
    Collider* mover_box_ = nullptr;
};

double ns_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::nano>(b - a).count();
}

struct RayFigures {
    double ours_ns = 0.0;
    double bare_ns = 0.0;
    bool same_hit = true;  ///< every ray of both ended on the same point, so both did the same work
    double ratio() const { return ours_ns / bare_ns; }
};

enum class Before { Step, OneMove };

/// Mean ray cost over kRaySamples, the best of kRuns runs. Before each of our rays the world steps
/// (or one object moves, then the ray brings it up to date); before each bare ray Bullet's own
/// broadphase pass runs (or the same object's copy is moved and its bounds updated, timed with it).
RayFigures ray_figures(City& city, bench::BareBullet& bare, Before before) {
    btCollisionObject* mover_copy = bare.copy_of(city.mover_box());
    RayFigures best{1e300, 1e300, mover_copy != nullptr};
    RaycastHit hit;
    Vec3 point;
    for (int run = 0; run < kRuns; ++run) {
        double ours = 0.0;
        double alone = 0.0;
        for (int i = 0; i < kRaySamples; ++i) {
            if (before == Before::Step) city.step();
            const Clock::time_point a = Clock::now();
            if (before == Before::OneMove) city.mover().set_position(City::mover_at(i));
            const bool ours_hit = city.physics().raycast(kRayFrom, kRayDirection, kRayLength, hit);
            const Clock::time_point b = Clock::now();
            if (before == Before::Step) bare.step();
            const Clock::time_point c = Clock::now();
            if (before == Before::OneMove && mover_copy != nullptr)
                bare.follow(*mover_copy, city.mover_box());
            const bool bare_hit = bare.raycast(kRayFrom, kRayDirection, kRayLength, point);
            const Clock::time_point d = Clock::now();
            ours += ns_between(a, b);
            alone += ns_between(c, d);
            if (!ours_hit || !bare_hit || distance(hit.point, point) > 1e-3f) best.same_hit = false;
        }
        best.ours_ns = std::min(best.ours_ns, ours / kRaySamples);
        best.bare_ns = std::min(best.bare_ns, alone / kRaySamples);
    }
    return best;
}

struct FrameFigures {
    double frame_ns = 0.0;
    std::uint64_t allocations = 0;
};

/// Mean frame cost over kFrames, the best of kRuns runs, and the allocations of all of them; the
/// first frames, in which the mover that rays left behind comes to rest in the broadphase, are not
/// steady and not counted.
FrameFigures frame_figures(City& city) {
    for (int i = 0; i < kSettleFrames; ++i)
        city.step();
    FrameFigures figures{1e300, 0};
    const bench::AllocationsSince counted;
    for (int run = 0; run < kRuns; ++run) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kFrames; ++i)
            city.step();
        figures.frame_ns = std::min(figures.frame_ns, ns_between(start, Clock::now()) / kFrames);
    }
    figures.allocations = counted.count();
    return figures;
}

// --- Google Benchmark figures ------------------------------------------------------------------

void BM_RestingCityFrame(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    for (auto _ : state)
        city.step();
}
BENCHMARK(BM_RestingCityFrame)
    ->ArgName("colliders")
    ->Arg(kSizes[1])
    ->Arg(kSizes[2])
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_registered_benchmarks(argc, argv)) return 1;

    bool failed = false;
    double frame_at_1000 = 0.0;
    double frame_at_largest = 0.0;
    for (int size : kSizes) {
        City city(size);
        bench::BareBullet bare(city.world());
        for (Before before : {Before::Step, Before::OneMove}) {
            const RayFigures ray = ray_figures(city, bare, before);
            std::printf(
                "ray right after %-10s among %6d colliders: ours %7.0f ns, bare Bullet %7.0f ns, ratio "
                "%.2fx (goal <= %.1fx)%s\n",
                before == Before::Step ? "a step," : "one move,", size, ray.ours_ns, ray.bare_ns, ray.ratio(),
                kRayGoal, ray.ratio() <= kRayGoal ? "" : "  ** over the goal **");
            if (!ray.same_hit) {
                std::fprintf(stderr, "FAILED: a bare Bullet ray ended elsewhere than ours\n");
                failed = true;
            }
        }
        const FrameFigures frame = frame_figures(city);
        std::printf(
            "frame among %6d resting colliders and %d bodies: %8.2f us, %llu allocations in %d frames\n",
            size, kBodies, frame.frame_ns / 1000.0, static_cast<unsigned long long>(frame.allocations),
            kFrames * kRuns);
        if (frame.allocations > 0) failed = true;
        if (size == 1000) frame_at_1000 = frame.frame_ns;
        frame_at_largest = frame.frame_ns;
    }
    const double growth = frame_at_largest / frame_at_1000;
    std::printf("frame among %d colliders / frame among 1000: %.2fx (goal <= %.1fx)%s\n", kSizes.back(),
                growth, kFrameGoal, growth <= kFrameGoal ? "" : "  ** over the goal **");
    return bench::verdict(failed, "a steady frame allocates, or a bare Bullet ray ended elsewhere");
}
