// What putting the "GamePlay" city up and taking it down costs per collider, at two city sizes of
// thousands of buildings: reading the layout text, building it into a world with Bullet physics, and
// loading the next scene over it. Bullet alone adding and removing the same boxes is the yardstick:
// our cost per collider must stay flat from the smaller city to the larger, or grow no faster than
// Bullet's own. The shipped city is timed beside them, and a frame of the standing city must
// allocate nothing.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backends/bullet/bullet_physics_world.h"
#include "content/city_builder.h"
#include "content/city_layout_parser.h"
#include "content/city_layout_text.h"
#include "platform/core/world.h"

#include "allocation_counter.h"
#include "bench_context.h"
#include "bench_run.h"
#include "cold_cache.h"
#include "keeping_reporter.h"

namespace hero_city {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSteadyFrames = 120;

struct CitySize {
    int columns;
    int rows;
};
// Three by three plots a block, every plot built: 1,728 and 15,552 buildings.
constexpr std::array<CitySize, 2> kSizes{{{16, 12}, {48, 36}}};
constexpr int kLots = 3;

/// A city of `size` with a building on every plot, storeys and climbable walls varying plot by plot,
/// a sea to the south, a route round its edge and a spawn point: the records a real layout has.
std::string generated_layout(CitySize size) {
    std::string text = "city " + std::to_string(size.columns) + " " + std::to_string(size.rows) + " 40 12 " +
                       std::to_string(kLots) + " 4\n";
    const int across = size.columns * kLots;
    for (int row = 0; row < size.rows * kLots; ++row) {
        text += "lots ";
        for (int column = 0; column < across; ++column) {
            const int storeys = (row * 7 + column * 3) % 9;
            text += static_cast<char>((column + row) % 4 == 0 ? 'a' + storeys : '1' + storeys);
        }
        text += '\n';
    }
    const std::string east = std::to_string(size.columns * 52);
    const std::string north = std::to_string(size.rows * 52);
    text += "sea south 80\n";
    text += "route \"Ring Road\" 0 0 " + east + " 0 " + east + " " + north + " 0 " + north + " 0 0\n";
    text += "place spawn \"Start\" 26 0\n";
    return text;
}

/// Buildings, ground and sea: the colliders a layout gives.
std::size_t colliders_of(const CityLayout& layout) {
    std::size_t n = 1 + layout.seas.size();
    for (char plot : layout.plots)
        n += plot == '.' ? 0u : 1u;
    return n;
}

template <class Clock = std::chrono::steady_clock>
double seconds_since(typename Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// A world with Bullet physics that can put `layout` up and take it down again.
class CityWorld {
public:
    explicit CityWorld(const CityLayout& layout) : world_(bench_.context()), physics_(world_) {
        world_.register_scene("GamePlay", [&layout](SceneBuilder& b) { CityBuilder(b).build(layout); });
        world_.register_scene("Empty", [](SceneBuilder&) {});
    }
    /// The frame that builds the city and signs its colliders up with physics, with no time passing.
    void load() {
        world_.load_scene("GamePlay");
        world_.step(0.0);
    }
    /// The frame that loads the next scene over the city.
    void unload() {
        world_.load_scene("Empty");
        world_.step(0.0);
    }
    void step() { world_.step(kFrameSeconds); }
    std::size_t objects() const { return world_.object_count(); }

private:
    bench::BenchContext bench_;
    World world_;
    BulletPhysicsWorld physics_;
};

void BM_ParseLayout(benchmark::State& state, std::string text) {
    for (auto _ : state) {
        ParsedCityLayout parsed = parse_city_layout(text);
        if (!parsed.ok()) state.SkipWithError(parsed.problems.front().why.c_str());
        benchmark::DoNotOptimize(parsed);
    }
}

void BM_BuildCity(benchmark::State& state, std::string text) {
    const CityLayout layout = parse_city_layout(text).layout;
    for (auto _ : state) {
        CityWorld world(layout);
        const auto start = std::chrono::steady_clock::now();
        world.load();
        state.SetIterationTime(seconds_since(start));
        if (world.objects() < colliders_of(layout)) state.SkipWithError("the city was not built");
    }
}

void BM_TearDownCity(benchmark::State& state, std::string text) {
    const CityLayout layout = parse_city_layout(text).layout;
    for (auto _ : state) {
        CityWorld world(layout);
        world.load();
        world.step();
        bench::evict_caches();
        const auto start = std::chrono::steady_clock::now();
        world.unload();
        state.SetIterationTime(seconds_since(start));
        if (world.objects() != 0) state.SkipWithError("the city was not taken down");
    }
}

/// Bullet alone: a collision world given the same boxes as statics, then each removed and freed.
class BareBulletCity {
public:
    explicit BareBulletCity(const CityLayout& layout) {
        for (int row = 0; row < layout.plot_rows(); ++row) {
            for (int column = 0; column < layout.plot_columns(); ++column) {
                BuildingFootprint f;
                if (!layout.building_on(column, row, f)) continue;
                boxes_.push_back({Vec3{(f.min_x + f.max_x) / 2, f.height / 2, (f.min_z + f.max_z) / 2},
                                  Vec3{f.max_x - f.min_x, f.height, f.max_z - f.min_z}});
            }
        }
        shapes_.reserve(boxes_.size());
        objects_.reserve(boxes_.size());
    }
    ~BareBulletCity() { remove_all(); }

    void add_all() {
        for (const Box& b : boxes_) {
            auto shape = std::make_unique<btBoxShape>(btVector3(b.size.x / 2, b.size.y / 2, b.size.z / 2));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(b.centre.x, b.centre.y, b.centre.z)));
            collision_world_.addCollisionObject(
                object.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            shapes_.push_back(std::move(shape));
            objects_.push_back(std::move(object));
        }
    }
    void remove_all() {
        for (auto& o : objects_)
            collision_world_.removeCollisionObject(o.get());
        objects_.clear();
        shapes_.clear();
    }

private:
    struct Box {
        Vec3 centre;
        Vec3 size;
    };
    std::vector<Box> boxes_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld collision_world_{&dispatcher_, &broadphase_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

void BM_BareBulletAdd(benchmark::State& state, std::string text) {
    const CityLayout layout = parse_city_layout(text).layout;
    for (auto _ : state) {
        BareBulletCity bullet(layout);
        const auto start = std::chrono::steady_clock::now();
        bullet.add_all();
        state.SetIterationTime(seconds_since(start));
    }
}

void BM_BareBulletRemove(benchmark::State& state, std::string text) {
    const CityLayout layout = parse_city_layout(text).layout;
    for (auto _ : state) {
        BareBulletCity bullet(layout);
        bullet.add_all();
        bench::evict_caches();
        const auto start = std::chrono::steady_clock::now();
        bullet.remove_all();
        state.SetIterationTime(seconds_since(start));
    }
}

std::string size_name(CitySize s) { return std::to_string(s.columns) + "x" + std::to_string(s.rows); }

void register_benchmarks() {
    const auto timed = [](benchmark::internal::Benchmark* b) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
    };
    for (const CitySize size : kSizes) {
        const std::string text = generated_layout(size);
        const std::string at = "/" + size_name(size);
        benchmark::RegisterBenchmark(("BM_ParseLayout" + at).c_str(), BM_ParseLayout, text)
            ->Unit(benchmark::kMillisecond);
        timed(benchmark::RegisterBenchmark(("BM_BuildCity" + at).c_str(), BM_BuildCity, text));
        timed(benchmark::RegisterBenchmark(("BM_BareBulletAdd" + at).c_str(), BM_BareBulletAdd, text));
        timed(benchmark::RegisterBenchmark(("BM_TearDownCity" + at).c_str(), BM_TearDownCity, text));
        timed(benchmark::RegisterBenchmark(("BM_BareBulletRemove" + at).c_str(), BM_BareBulletRemove, text));
    }
    const std::string shipped(kCityLayoutText);
    timed(benchmark::RegisterBenchmark("BM_BuildCity/shipped", BM_BuildCity, shipped));
    timed(benchmark::RegisterBenchmark("BM_TearDownCity/shipped", BM_TearDownCity, shipped));
}

/// Allocations in `kSteadyFrames` frames of the shipped city standing after its first second.
std::uint64_t steady_frame_allocations() {
    const CityLayout layout = parse_city_layout(kCityLayoutText).layout;
    CityWorld world(layout);
    world.load();
    for (int i = 0; i < 60; ++i)
        world.step();
    const bench::AllocationsSince counted;
    for (int i = 0; i < kSteadyFrames; ++i)
        world.step();
    return counted.count();
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    register_benchmarks();
    bench::KeepingReporter reporter;
    if (!bench::run_registered_benchmarks(argc, argv, &reporter)) return 1;

    struct Phase {
        const char* label;
        const char* ours;
        const char* bullet;
    };
    const Phase phases[] = {{"build", "BM_BuildCity", "BM_BareBulletAdd"},
                            {"tear down", "BM_TearDownCity", "BM_BareBulletRemove"}};
    for (const Phase& p : phases) {
        std::array<double, kSizes.size()> ours{};
        std::array<double, kSizes.size()> bullet{};
        bool complete = true;
        std::printf("city %s, per collider:", p.label);
        for (std::size_t i = 0; i < kSizes.size(); ++i) {
            const std::string name = size_name(kSizes[i]);
            const double ours_ms = reporter.mean(std::string(p.ours) + "/" + name + "/");
            const double bullet_ms = reporter.mean(std::string(p.bullet) + "/" + name + "/");
            if (ours_ms < 0.0 || bullet_ms < 0.0) {
                complete = false;
                continue;
            }
            const double colliders =
                static_cast<double>(colliders_of(parse_city_layout(generated_layout(kSizes[i])).layout));
            ours[i] = ours_ms * 1e6 / colliders;  // ms to ns
            bullet[i] = bullet_ms * 1e6 / colliders;
            std::printf(" %s (%.0f colliders): ours %.0f ns, Bullet alone %.0f ns;", name.c_str(), colliders,
                        ours[i], bullet[i]);
        }
        // Bullet's broadphase tree costs more per box as it grows, for us as for anyone.
        if (complete && ours.front() > 0.0 && bullet.front() > 0.0) {
            const double ours_growth = ours.back() / ours.front();
            const double bullet_growth = bullet.back() / bullet.front();
            std::printf(
                " larger/smaller: ours %.2fx, Bullet alone %.2fx (goal: ours 1.5x or less, or no more than "
                "Bullet's)",
                ours_growth, bullet_growth);
        }
        std::printf("\n");
    }
    const std::uint64_t allocations = steady_frame_allocations();
    std::printf("steady frame of the standing city: %llu allocations in %d frames (goal 0)\n",
                static_cast<unsigned long long>(allocations), kSteadyFrames);
    return allocations == 0 ? 0 : 1;
}
