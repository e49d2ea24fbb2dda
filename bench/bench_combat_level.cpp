// A steady frame of the real "GamePlay" scene on level 11, the busiest of the levels that fight:
// fourteen gangsters (soldiers chasing along the streets and firing, aliens of the character kit
// striking and shooting) in a fight with hero 3 at the spawn, who outlasts them. Beside it, the same
// scene with the gangsters taken out before the first frame: what the city, the hero and the frame's
// scripts cost without the fight. Prints both as a share of a 60 Hz frame (goal: at most 1%) and the
// fight's allocations (goal: none). Exits non-zero when a steady fight frame allocates (operator new
// or Bullet's allocator), or when the gangsters did not fight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "backends/bullet/bullet_physics_world.h"
#include "content/gameplay_scene.h"
#include "frontend/hero_roster.h"
#include "kits/input/action_map.h"
#include "level/game_manager.h"
#include "missions/health_script.h"
#include "platform/animation/animation_step.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"

#include "allocation_counter.h"
#include "bench_run.h"
#include "bench_services.h"

namespace hero_city {
namespace {

constexpr int kLevel = 11;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 900;  // fifteen seconds: every gangster near enough has closed in
constexpr int kFrames = 600;
constexpr int kRuns = 3;
// The hero's: far more than the gangsters take in a run, so the fight never ends.
constexpr float kHeroHealth = 1e7f;

class Level11 {
public:
    explicit Level11(bool with_gangsters)
        : context_(bench::quiet_services()),
          world_(context_),
          physics_(world_),
          animation_(world_),
          actions_(world_) {
        GameManager& game = GameManager::Instance();
        game.CurrentLevel = kLevel;
        game.CurrentPlayer = required_hero(kLevel);
        game.SessionStatus = 1;
        world_.register_scene("GamePlay", build_gameplay_city_scene);
        world_.load_scene("GamePlay");
        step();
        const std::string hero(hero_name(required_hero(kLevel)));
        hero_ = world_.find(hero)->get_component<CharacterHealth>();
        hero_->max_health = kHeroHealth;
        hero_->change_health(kHeroHealth);
        // The soldiers shoot the hero's player-side unit: it must outlast the run as well.
        unit_ = world_.find(hero + " Unit")->get_component<HealthScript>();
        unit_->health = kHeroHealth;
        if (!with_gangsters)
            for (const char* tag : {"TAI", "Enemy"})
                for (SceneObject* gangster : world_.find_all_with_tag(tag))
                    gangster->set_active(false);
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }

    void step() { world_.step(kFrameSeconds); }
    std::size_t colliders() const { return physics_.collider_count(); }
    /// What the hero and his unit have left between them.
    float hero_health() const { return hero_->health() + unit_->health; }

private:
    ProcessContext context_;
    World world_;
    BulletPhysicsWorld physics_;
    AnimationStep animation_;
    ActionMap actions_;
    CharacterHealth* hero_ = nullptr;
    HealthScript* unit_ = nullptr;
};

/// Argument 1: the fight; 0: the same scene without the gangsters.
void BM_Level11Frame(benchmark::State& state) {
    Level11 level(state.range(0) != 0);
    for (auto _ : state)
        level.step();
}
BENCHMARK(BM_Level11Frame)->Arg(1)->Arg(0)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

struct SteadyFrames {
    double frame_ns = 1e300;  ///< mean of a run, the best of kRuns
    std::uint64_t allocations = 0;
    float hero_hurt = 0.0f;
};

SteadyFrames steady_frames(Level11& level) {
    SteadyFrames run;
    const float health_before = level.hero_health();
    const bench::AllocationsSince counted;
    run.frame_ns = bench::best_mean_frame_ns(kRuns, kFrames, [&] { level.step(); });
    run.allocations = counted.count();
    run.hero_hurt = health_before - level.hero_health();
    return run;
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_registered_benchmarks(argc, argv)) return 1;

    Level11 fight(true);
    const SteadyFrames busy = steady_frames(fight);
    Level11 quiet(false);
    const SteadyFrames calm = steady_frames(quiet);
    bench::print_frame_share("level 11 fight frame", fight.colliders(), busy.frame_ns);
    bench::print_frame_share("level 11 without the fight", quiet.colliders(), calm.frame_ns);
    const int frames = kFrames * kRuns;
    std::printf("fight: %llu allocations in %d frames (%.2f a frame); the gangsters took %.0f health\n",
                static_cast<unsigned long long>(busy.allocations), frames,
                static_cast<double>(busy.allocations) / frames, static_cast<double>(busy.hero_hurt));
    // A fight in which nobody hurt the hero measured an idle street, not a fight.
    return bench::verdict(busy.allocations > 0 || !(busy.hero_hurt > 0.0f),
                          "a steady fight frame allocates, or the gangsters did not fight");
}
