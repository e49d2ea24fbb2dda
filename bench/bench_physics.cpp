// What a frame of physics costs in a city of static blocks with trigger volumes walked in and out of,
// bodies resting on the ground and a ray a frame, and whether a steady frame touches the heap (ours
// or Bullet's own allocator). Exits non-zero when a steady frame allocates.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "backends/bullet/bullet_physics_world.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include "allocation_counter.h"
#include "bench_run.h"
#include "bench_services.h"
#include "city_parts.h"

namespace hero_city {
namespace {

using bench::EntryCounter;
using bench::Walker;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 180;   // three walks in and out of every volume: every container grown
constexpr int kCheckedFrames = 240;  // four more
constexpr std::array<int, 2> kBlockCounts{1000, 10000};
constexpr int kVolumes = 20;
constexpr int kRestingBodies = 20;
constexpr float kSpacing = 4.0f;

/// Casts one ray a frame down the city's first street, as a hero's beam does while held.
class Beam final : public Component {
public:
    std::uint64_t* hits = nullptr;

protected:
    void update() override {
        RaycastHit hit;
        if (world().physics()->raycast(object().position(), Vec3{0, 0, 1}, 500.0f, hit)) ++*hits;
    }
};

/// In-memory files and silent audio; warnings still reach the terminal.
Services bench_services() {
    Services s = bench::quiet_services();
    s.log->set_echo(true);
    s.log->set_echo_level(LogLevel::Warning);
    return s;
}

/// A world with `blocks` static boxes in a grid on a floor, kVolumes trigger volumes each walked
/// through by a kinematic walker, kRestingBodies bodies lying on the floor and a beam.
class City {
public:
    explicit City(int blocks) : context_(bench_services()), world_(context_), physics_(world_) {
        world_.register_scene("City", [this, blocks](SceneBuilder& b) {
            SceneObject& floor = b.object("Floor");
            floor.set_position(Vec3{0, -0.5f, 0});
            floor.add_component<Collider>().size = Vec3{4000, 1, 4000};
            const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(blocks))));
            for (int i = 0; i < blocks; ++i) {
                SceneObject& block = b.object("Block");
                block.set_position(Vec3{(i % side) * kSpacing + 2, 1, (i / side) * kSpacing + 2});
                block.add_component<Collider>().size = Vec3{2, 2, 2};
            }
            for (int i = 0; i < kVolumes; ++i) {
                const Vec3 at{-20.0f - i * 10.0f, 1, -20};
                SceneObject& volume = b.object("Volume");
                volume.set_position(at);
                Collider& box = volume.add_component<Collider>();
                box.isTrigger = true;
                box.size = Vec3{2, 2, 2};
                volume.add_component<EntryCounter>().entries = &entries;
                SceneObject& walker = b.object("Walker");
                walker.add_component<Walker>().home = at;
                walker.add_component<Collider>().shape = ColliderShape::Capsule;
                walker.add_component<Rigidbody>().isKinematic = true;
            }
            for (int i = 0; i < kRestingBodies; ++i) {
                SceneObject& crate = b.object("Crate");
                crate.set_position(Vec3{-20.0f - i * 3.0f, 0.5f, -60});
                crate.add_component<Collider>();
                crate.add_component<Rigidbody>();
            }
            SceneObject& eyes = b.object("Eyes");
            eyes.set_position(Vec3{2, 1, -10});
            eyes.add_component<Beam>().hits = &hits;
        });
        world_.load_scene("City");
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }
    void step() { world_.step(kFrameSeconds); }

    std::uint64_t entries = 0;
    std::uint64_t hits = 0;

private:
    ProcessContext context_;
    World world_;
    BulletPhysicsWorld physics_;
};

void BM_PhysicsFrame(benchmark::State& state) {
    City city(static_cast<int>(state.range(0)));
    const bench::AllocationsSince counted;
    for (auto _ : state) {
        city.step();
        benchmark::DoNotOptimize(city.hits);
    }
    bench::count_allocations_per_frame(state, counted);
}

BENCHMARK(BM_PhysicsFrame)->Arg(kBlockCounts[0])->Arg(kBlockCounts[1])->Unit(benchmark::kMicrosecond);

struct SteadyRun {
    std::uint64_t allocations = 0;
    std::uint64_t entries = 0;
    std::uint64_t hits = 0;
};

SteadyRun steady_run(int blocks) {
    City city(blocks);
    const bench::AllocationsSince counted;
    const std::uint64_t entries_before = city.entries;
    const std::uint64_t hits_before = city.hits;
    for (int i = 0; i < kCheckedFrames; ++i)
        city.step();
    return SteadyRun{counted.count(), city.entries - entries_before, city.hits - hits_before};
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_registered_benchmarks(argc, argv)) return 1;

    bool failed = false;
    for (int blocks : kBlockCounts) {
        const SteadyRun run = steady_run(blocks);
        std::printf(
            "steady physics frames among %d blocks: %llu allocations in %d frames, %llu entries, %llu hits\n",
            blocks, static_cast<unsigned long long>(run.allocations), kCheckedFrames,
            static_cast<unsigned long long>(run.entries), static_cast<unsigned long long>(run.hits));
        // A run without entries or hits measured nothing worth trusting.
        if (run.allocations > 0 || run.entries == 0 || run.hits != kCheckedFrames) failed = true;
    }
    return bench::verdict(failed, "a steady physics frame allocates, or the city did not play");
}
