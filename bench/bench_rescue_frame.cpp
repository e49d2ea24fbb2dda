// A steady frame of the real "GamePlay" scene on level 12, the busiest rescue: SpiderGirl walking her
// street to and fro with a rescued person riding at her side, five alien craft drifting over the
// streets, the zones and the harbour water waiting. The person keeps up through `CarriedPerson`; the
// baseline does the same work the engine's own way, the person a child of the hero, so the figures show
// what the follower costs over the transform the engine keeps anyway. Prints each frame as a share of
// a 60 Hz frame (goal: at most 1%) and its allocations (goal: none). Exits non-zero when a steady frame
// allocates, or the level did not play as built (the hero stood still, the craft did not drift, the
// person was left behind).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "backends/bullet/bullet_physics_world.h"
#include "content/carried_person.h"
#include "content/gameplay_scene.h"
#include "kits/input/action_map.h"
#include "kits/vehicles/route_follower.h"
#include "level/game_manager.h"
#include "platform/core/world.h"

#include "allocation_counter.h"
#include "bench_run.h"
#include "bench_services.h"

namespace hero_city {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 600;  // ten seconds: every turn of the walk made once, containers grown
constexpr int kFrames = 600;
constexpr int kRuns = 3;
constexpr int kLevel = 12;
constexpr int kSpiderGirl = 5;
constexpr int kFramesPerLeg = 240;  // four seconds one way along her street, then back
constexpr int kCraft = 5;

/// How the rescued person keeps up with the hero.
enum class Carry { Follower, ChildOfHero };

class RescueFrame {
public:
    explicit RescueFrame(Carry carry)
        : context_(bench::quiet_services()), world_(context_), physics_(world_), actions_(world_) {
        GameManager& game = GameManager::Instance();
        game.CurrentLevel = kLevel;
        game.CurrentPlayer = kSpiderGirl;
        game.SessionStatus = 1;
        world_.register_scene("GamePlay", build_gameplay_city_scene);
        world_.load_scene("GamePlay");
        world_.step(kFrameSeconds);
        hero_ = world_.find("SpiderGirl");
        person_ = find_any("Level 12 Carried Person 1");
        if (hero_ == nullptr || person_ == nullptr) return;
        if (carry == Carry::ChildOfHero) {
            person_->get_component<CarriedPerson>()->set_enabled(false);
            person_->set_parent(hero_);
            person_->set_local_position(CarriedPerson().offset);
        }
        // As the first pick-up leaves it.
        person_->set_active(true);
        for (int c = 1; c <= kCraft; ++c)
            if (SceneObject* craft = world_.find("Level 12 Alien Craft " + std::to_string(c)))
                craft_[c - 1] = craft->get_component<RouteFollower>();
        actions_.scripted().set_move({0, 1});
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }

    bool built() const { return hero_ != nullptr && person_ != nullptr; }

    void step() {
        if (++frame_ % kFramesPerLeg == 0) actions_.scripted().turn({180.0f, 0.0f});
        world_.step(kFrameSeconds);
    }

    Vec3 hero_position() const { return hero_->position(); }
    float person_gap() const { return distance(person_->position(), hero_->position()); }
    float craft_travelled() const {
        float sum = 0.0f;
        for (const RouteFollower* r : craft_)
            if (r != nullptr) sum += r->travelled();
        return sum;
    }
    std::size_t colliders() const { return physics_.collider_count(); }

private:
    SceneObject* find_any(const std::string& name) const {
        for (SceneObject* o : world_.all_objects())
            if (o->name() == name) return o;
        return nullptr;
    }

    ProcessContext context_;
    World world_;
    BulletPhysicsWorld physics_;
    ActionMap actions_;
    SceneObject* hero_ = nullptr;
    SceneObject* person_ = nullptr;
    RouteFollower* craft_[kCraft] = {};
    int frame_ = 0;
};

void BM_RescueFrame(benchmark::State& state) {
    RescueFrame level(Carry::Follower);
    for (auto _ : state)
        level.step();
}
BENCHMARK(BM_RescueFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_RescueFramePersonAsChildOfHero(benchmark::State& state) {
    RescueFrame level(Carry::ChildOfHero);
    for (auto _ : state)
        level.step();
}
BENCHMARK(BM_RescueFramePersonAsChildOfHero)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

struct SteadyFrames {
    double frame_ns = 1e300;  ///< mean of a run, the best of kRuns
    std::uint64_t allocations = 0;
    float walked = 0.0f;       ///< world units the hero moved, summed frame by frame
    float craft_drift = 0.0f;  ///< world units the craft flew
    float widest_gap = 0.0f;   ///< the farthest the person was from the hero after a frame
};

SteadyFrames steady_frames(RescueFrame& level) {
    SteadyFrames run;
    const float drift_before = level.craft_travelled();
    const bench::AllocationsSince counted;
    run.frame_ns = bench::best_mean_frame_ns(kRuns, kFrames, [&] {
        const Vec3 was = level.hero_position();
        level.step();
        run.walked += distance(was, level.hero_position());
        run.widest_gap = std::max(run.widest_gap, level.person_gap());
    });
    run.allocations = counted.count();
    run.craft_drift = level.craft_travelled() - drift_before;
    return run;
}

/// Prints one carry's figures; false when it did not play as built or allocated.
bool report(const char* what, Carry carry) {
    RescueFrame level(carry);
    if (!level.built()) {
        std::fprintf(stderr, "FAILED: %s: level 12 has no SpiderGirl or no carried person\n", what);
        return false;
    }
    const SteadyFrames run = steady_frames(level);
    const int frames = kFrames * kRuns;
    bench::print_frame_share(what, level.colliders(), run.frame_ns);
    std::printf(
        "  %llu allocations in %d frames, hero walked %.1f units, craft drifted %.1f units, person at most "
        "%.2f units from the hero\n",
        static_cast<unsigned long long>(run.allocations), frames, run.walked, run.craft_drift,
        run.widest_gap);
    // Four units a second for the whole run, all five craft at five a second, the person at her side.
    const float seconds = static_cast<float>(frames * kFrameSeconds);
    if (run.allocations > 0 || run.walked < 0.9f * 4.0f * seconds ||
        run.craft_drift < 0.9f * kCraft * 5.0f * seconds || run.widest_gap > 2.0f) {
        std::fprintf(stderr, "FAILED: %s allocates in a steady frame, or the level did not play as built\n",
                     what);
        return false;
    }
    return true;
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_registered_benchmarks(argc, argv)) return 1;
    const bool follower = report("level 12 rescue frame, person carried by CarriedPerson", Carry::Follower);
    const bool child =
        report("level 12 rescue frame, person a child of the hero (baseline)", Carry::ChildOfHero);
    return follower && child ? 0 : 1;
}
