// What tearing part of a world down costs per object, at 1,000, 10,000 and 100,000 objects: destroying
// roots with a script, roots with a collider on the Bullet physics world (our part beyond Bullet's own
// removal of the same collision objects, measured in the same run), children of a parent that stays,
// and deactivating objects that have a waiting routine. Each teardown runs in a fresh world from cold
// caches, a fixed number of times per size (once for 100,000 colliders, whose worlds are slow to
// fill), so the brief CI run stays short; the fastest run of each size counts.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/bullet/bullet_physics_world.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

#include "bench_context.h"
#include "cold_cache.h"

namespace hero_city {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr std::array<int, 3> kSizes{1000, 10000, 100000};
constexpr int kObjectsPerSize = 10000;  // a size below this runs as many times as it takes to reach it
constexpr int kLeastRuns = 3;     // runs of every size, but for colliders, whose worlds are slow to fill
constexpr float kSpacing = 4.0f;  // colliders on a grid, none touching another
constexpr float kBoxSide = 2.0f;

/// A script with the hooks a real one has: an update a frame, and an on_destroy.
class Script final : public Component {
public:
    std::uint64_t calls = 0;

protected:
    void update() override { ++calls; }
    void on_destroy() override { ++calls; }
};

/// Waits far longer than the benchmark runs, as a countdown or a patrol does.
class Waiter final : public Component {
public:
    Routine wait_long() { co_await wait_seconds(1000.0); }

protected:
    void start() override { start_routine(wait_long()); }
};

enum class Teardown { DestroyScriptRoots, DestroyColliderRoots, DestroyChildren, DeactivateWaiting };

Vec3 grid_position(int i, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    return Vec3{static_cast<float>(i % side) * kSpacing, 1.0f, static_cast<float>(i / side) * kSpacing};
}

/// A world with `count` objects of one kind, loaded and stepped through its first frame, so every
/// component has woken and started and every collider is in the Bullet world.
class TeardownWorld {
public:
    TeardownWorld(Teardown kind, int count) : world_(bench_.context()) {
        if (kind == Teardown::DestroyColliderRoots) physics_ = std::make_unique<BulletPhysicsWorld>(world_);
        targets_.reserve(static_cast<std::size_t>(count));
        world_.register_scene("Bench", [this, kind, count](SceneBuilder& b) {
            SceneObject* parent = kind == Teardown::DestroyChildren ? &b.object("Parent") : nullptr;
            for (int i = 0; i < count; ++i) {
                SceneObject& o = b.object("Object", parent);
                o.set_position(grid_position(i, count));
                switch (kind) {
                    case Teardown::DestroyScriptRoots:
                    case Teardown::DestroyChildren:
                        o.add_component<Script>();
                        break;
                    case Teardown::DestroyColliderRoots:
                        o.add_component<Collider>().size = Vec3{kBoxSide, kBoxSide, kBoxSide};
                        break;
                    case Teardown::DeactivateWaiting:
                        o.add_component<Waiter>();
                        break;
                }
                targets_.push_back(&o);
            }
        });
        world_.load_scene("Bench");
        world_.step(kFrameSeconds);
    }
    ~TeardownWorld() { physics_.reset(); }  // the physics goes before the world

    /// The timed part: every target destroyed (or deactivated), then the frame that removes them. The
    /// frame runs with a zero interval, so it is the destruction step alone and no physics step.
    void tear_down(Teardown kind) {
        for (SceneObject* o : targets_) {
            if (kind == Teardown::DeactivateWaiting) {
                o->set_active(false);
            } else {
                world_.destroy(*o);
            }
        }
        world_.step(0.0);
    }
    std::size_t objects() const { return world_.object_count(); }

private:
    bench::BenchContext bench_;
    World world_;
    std::unique_ptr<BulletPhysicsWorld> physics_;
    std::vector<SceneObject*> targets_;
};

template <class Clock = std::chrono::steady_clock>
double seconds_since(typename Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The fastest run of every benchmark at every size, in seconds, keyed "<name>/<size>": the run least
/// disturbed by whatever else the machine does.
std::map<std::string, double>& fastest_runs() {
    static std::map<std::string, double> runs;
    return runs;
}

void keep_run(const char* name, int size, double seconds) {
    auto [it, added] = fastest_runs().try_emplace(std::string(name) + "/" + std::to_string(size), seconds);
    if (!added) it->second = std::min(it->second, seconds);
}

struct Case {
    const char* name;
    const char* label;
    Teardown kind;
};

void BM_Teardown(benchmark::State& state, Case c) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TeardownWorld world(c.kind, count);
        bench::evict_caches();
        const auto start = std::chrono::steady_clock::now();
        world.tear_down(c.kind);
        const double seconds = seconds_since(start);
        state.SetIterationTime(seconds);
        keep_run(c.name, count, seconds);
        // A teardown that left its objects, or took the parent with them, measured the wrong thing.
        const std::size_t left = c.kind == Teardown::DeactivateWaiting ? static_cast<std::size_t>(count)
                                 : c.kind == Teardown::DestroyChildren ? 1u
                                                                       : 0u;
        if (world.objects() != left) state.SkipWithError("the teardown left the wrong objects");
    }
}

/// The yardstick for colliders: Bullet alone, a collision world holding the same boxes at the same
/// places with the same broadphase, each removed and freed as any user of Bullet must.
class BareBulletWorld {
public:
    explicit BareBulletWorld(int count) {
        shapes_.reserve(static_cast<std::size_t>(count));
        objects_.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const Vec3 p = grid_position(i, count);
            auto shape = std::make_unique<btBoxShape>(btVector3(kBoxSide / 2, kBoxSide / 2, kBoxSide / 2));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            collision_world_.addCollisionObject(
                object.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            shapes_.push_back(std::move(shape));
            objects_.push_back(std::move(object));
        }
    }
    ~BareBulletWorld() {
        for (const auto& o : objects_)
            if (o) collision_world_.removeCollisionObject(o.get());
    }

    void remove_all() {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            collision_world_.removeCollisionObject(objects_[i].get());
            objects_[i].reset();
            shapes_[i].reset();
        }
    }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld collision_world_{&dispatcher_, &broadphase_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

constexpr const char* kBareBullet = "BM_BareBulletRemoval";

void BM_BareBulletRemoval(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BareBulletWorld world(count);
        bench::evict_caches();
        const auto start = std::chrono::steady_clock::now();
        world.remove_all();
        const double seconds = seconds_since(start);
        state.SetIterationTime(seconds);
        keep_run(kBareBullet, count, seconds);
    }
}
constexpr std::array<Case, 4> kCases{{
    {"BM_DestroyScriptRoots", "destroy roots with a script", Teardown::DestroyScriptRoots},
    {"BM_DestroyColliderRoots", "destroy roots with a collider", Teardown::DestroyColliderRoots},
    {"BM_DestroyChildren", "destroy children of a parent that stays", Teardown::DestroyChildren},
    {"BM_DeactivateWaiting", "deactivate objects with a waiting routine", Teardown::DeactivateWaiting},
}};
void register_benchmarks() {
    for (const Case& c : kCases) {
        const bool colliders = c.kind == Teardown::DestroyColliderRoots;
        for (int size : kSizes) {
            const int runs = std::max(colliders ? 1 : kLeastRuns, kObjectsPerSize / size);
            benchmark::RegisterBenchmark(c.name, BM_Teardown, c)
                ->Arg(size)
                ->Iterations(runs)
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
            if (colliders)
                benchmark::RegisterBenchmark(kBareBullet, BM_BareBulletRemoval)
                    ->Arg(size)
                    ->Iterations(runs)
                    ->UseManualTime()
                    ->Unit(benchmark::kMicrosecond);
        }
    }
}

/// Nanoseconds per object of the fastest run of one benchmark at one size; negative when it did not run.
double ns_per_object(const char* name, int size) {
    auto it = fastest_runs().find(std::string(name) + "/" + std::to_string(size));
    return it == fastest_runs().end() ? -1.0 : it->second * 1e9 / size;
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    register_benchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (const Case& c : kCases) {
        const bool ours_beyond_bullet = c.kind == Teardown::DestroyColliderRoots;
        std::array<double, kSizes.size()> per_object{};
        bool complete = true;
        std::printf("%s%s:", c.label, ours_beyond_bullet ? " (our part beyond Bullet's removal)" : "");
        for (std::size_t i = 0; i < kSizes.size(); ++i) {
            double ns = ns_per_object(c.name, kSizes[i]);
            if (ours_beyond_bullet) {
                const double bullet = ns_per_object(kBareBullet, kSizes[i]);
                if (bullet < 0.0) ns = -1.0;
                if (ns >= 0.0) {
                    std::printf(" [Bullet %.0f ns]", bullet);
                    ns -= bullet;
                }
            }
            if (ns < 0.0) {
                complete = false;
                continue;
            }
            per_object[i] = ns;
            std::printf(" %d: %.0f ns/object;", kSizes[i], per_object[i]);
        }
        if (complete && per_object.front() > 0.0)
            std::printf(" largest/smallest %.2fx (goal 1.5x or less)",
                        per_object.back() / per_object.front());
        std::printf("\n");
    }
    return 0;
}
