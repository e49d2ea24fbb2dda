// A steady frame of the shipped "GamePlay" scene, level by level: the whole city, its HUD, sounds,
// minimap and heroes, and the played level's craft patrolling, cars driving and soldiers fighting a
// hero who stands at his spawn and cannot fall. The quietest frame is the city's own cost; the busiest
// level is measured against the goal (at most 1% of a 60 Hz frame). Exits non-zero when a steady
// frame of any level allocates (operator new or Bullet's allocator), or a level did not play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "backends/bullet/bullet_physics_world.h"
#include "content/gameplay_scene.h"
#include "frontend/hero_roster.h"
#include "kits/input/action_map.h"
#include "kits/vehicles/route_follower.h"
#include "level/game_controller.h"
#include "level/game_manager.h"
#include "missions/health_script.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"

#include "allocation_counter.h"
#include "bench_run.h"
#include "bench_services.h"

namespace hero_city {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kLevels = 12;
constexpr int kWarmUpFrames = 1200;  // twenty seconds: every patrol and fight under way, containers grown
constexpr int kFrames = 300;
constexpr int kRuns = 2;
constexpr float kUnbeatable = 1e30f;

/// The shipped scene on one level, started as the menus start it.
class ShippedLevel {
public:
    explicit ShippedLevel(int level)
        : context_(bench::quiet_services()), world_(context_), physics_(world_), actions_(world_) {
        GameManager& game = GameManager::Instance();
        game.CurrentLevel = level;
        game.CurrentPlayer = required_hero(level);
        game.SessionStatus = 1;
        world_.register_scene("GamePlay", build_gameplay_city_scene);
        world_.load_scene("GamePlay");
        step();
        // The hero stands through the whole fight, so the frame measured stays one of play.
        for (CharacterHealth* health : world_.find_objects_of_type<CharacterHealth>()) {
            if (!health->object().compare_tag("Player")) continue;
            health->max_health = kUnbeatable;
            health->change_health(kUnbeatable);
        }
        for (HealthScript* unit : world_.find_objects_of_type<HealthScript>())
            if (unit->object().compare_tag("Players")) unit->health = kUnbeatable;
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }

    void step() { world_.step(kFrameSeconds); }
    std::size_t colliders() const { return physics_.collider_count(); }
    /// Vehicles of the level still on their way.
    int moving_vehicles() const {
        int n = 0;
        for (const RouteFollower* r : world_.find_objects_of_type<RouteFollower>())
            if (r->travelled() > 0.0f && !r->finished()) ++n;
        return n;
    }
    bool decided() const {
        const GameController* c = world_.find_object_of_type<GameController>();
        return c == nullptr || c->level_decided();
    }

private:
    ProcessContext context_;
    World world_;
    BulletPhysicsWorld physics_;
    ActionMap actions_;
};

struct Steady {
    double frame_ns = 1e300;  ///< mean of a run, the best of kRuns
    std::uint64_t allocations = 0;
    std::size_t colliders = 0;
    int moving = 0;
    bool decided = false;
};

Steady measure(int level) {
    ShippedLevel shipped(level);
    Steady s;
    const bench::AllocationsSince counted;
    s.frame_ns = bench::best_mean_frame_ns(kRuns, kFrames, [&] { shipped.step(); });
    s.allocations = counted.count();
    s.colliders = shipped.colliders();
    s.moving = shipped.moving_vehicles();
    s.decided = shipped.decided();
    return s;
}

void BM_ShippedLevelFrame(benchmark::State& state) {
    ShippedLevel shipped(static_cast<int>(state.range(0)));
    for (auto _ : state)
        shipped.step();
}
BENCHMARK(BM_ShippedLevelFrame)->DenseRange(1, kLevels)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_registered_benchmarks(argc, argv)) return 1;

    std::array<Steady, kLevels> levels;
    int busiest = 0;
    int quietest = 0;
    bool failed = false;
    for (int n = 1; n <= kLevels; ++n) {
        Steady& s = levels[static_cast<std::size_t>(n - 1)];
        s = measure(n);
        std::printf(
            "level %2d: %7.1f us a frame, %zu colliders, %d vehicles on the move, %llu allocations in "
            "%d frames%s\n",
            n, s.frame_ns / 1000.0, s.colliders, s.moving, static_cast<unsigned long long>(s.allocations),
            kFrames * kRuns, s.decided ? "  ** the level ended while measured **" : "");
        if (s.frame_ns > levels[static_cast<std::size_t>(busiest)].frame_ns) busiest = n - 1;
        if (s.frame_ns < levels[static_cast<std::size_t>(quietest)].frame_ns) quietest = n - 1;
        failed = failed || s.allocations > 0 || s.decided;
    }
    const Steady& top = levels[static_cast<std::size_t>(busiest)];
    const Steady& base = levels[static_cast<std::size_t>(quietest)];
    std::printf(
        "quietest level %d (the city's own frame): %.1f us; busiest level %d: %.1f us, %.1fx the quietest\n",
        quietest + 1, base.frame_ns / 1000.0, busiest + 1, top.frame_ns / 1000.0,
        top.frame_ns / base.frame_ns);
    bench::print_frame_share("busiest shipped level's frame", top.colliders, top.frame_ns);
    return bench::verdict(failed,
                          "a steady frame of a shipped level allocates, or a level ended while measured");
}
