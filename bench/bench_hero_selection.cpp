// Hero selection with its turntable always turning: what a frame costs with the selection scripts
// (ray, turn, statistics, labels, pairing) next to a frame whose ray and turn the bench does by hand on
// the same scene, and whether a steady frame touches the heap (ours or Bullet's allocator). Exits
// non-zero when a steady frame allocates or the turning run did not see all five heroes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "backends/bullet/bullet_physics_world.h"
#include "frontend/player_selection.h"
#include "frontend/playerselection_new.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"

#include "bench_context.h"
#include "bench_run.h"

namespace hero_city {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Long enough to fill the log's ring twice and to pass every hero a few times.
constexpr int kWarmUpFrames = 1200;
constexpr int kCheckedFrames = 600;
// An arrow press every 1.45 s: a 72-degree turn takes 1.44 s, so the turntable never rests for long.
constexpr int kFramesPerPress = 87;
constexpr float kTurnDegreesPerSecond = 50.0f;

/// Who turns the turntable and casts the selection ray: its scripts, or the bench by hand.
enum class Driver : int { Scripts = 0, ByHand = 1 };

/// The hero selection scene of level 1: five tagged models on a turntable before the camera, the
/// selection controller with its bars, labels and buttons.
class Showroom {
public:
    explicit Showroom(Driver driver) : world_(bench_.context()), physics_(world_), driver_(driver) {
        GameManager::Instance().Initialized = true;
        SaveData::Instance = std::make_shared<SaveData>(12, 0);
        world_.register_scene("PlayerSelection", [this](SceneBuilder& b) { build(b); });
        world_.load_scene("PlayerSelection");
        world_.step(kFrameSeconds);
        if (driver_ == Driver::ByHand) turntable_->set_enabled(false);
    }

    void step() {
        if (frame_++ % kFramesPerPress == 0) press_right();
        if (driver_ == Driver::ByHand) turn_and_cast_by_hand();
        world_.step(kFrameSeconds);
    }
    int hero_in_view() const { return selection_->current; }

private:
    void press_right() {
        if (driver_ == Driver::Scripts) {
            turntable_->Rightbtn();
        } else {
            yaw_ += 72;
        }
    }
    /// The bare work of one frame: the same ray into the same scene and the same turn towards the
    /// target, with no statistics, labels or pairing.
    void turn_and_cast_by_hand() {
        SceneObject& table = turntable_->object();
        const Quat wanted = euler(0.0f, static_cast<float>(yaw_), 0.0f);
        const Quat now = table.rotation();
        const float apart = angle_between(now, wanted);
        if (apart > 0.0f)
            table.set_rotation(slerp_unclamped(
                now, wanted,
                std::min(1.0f, kTurnDegreesPerSecond * static_cast<float>(kFrameSeconds) / apart)));
        benchmark::DoNotOptimize(
            physics_.raycast(camera_->position(), camera_->forward(), Playerselection_new::range, hit_));
    }

    void build(SceneBuilder& b) {
        SceneObject& ui = b.object("Canvas");
        SceneObject& loading = b.object("LoadingScreen", &ui);
        auto& bar = b.object("FillBar", &loading).add_component<Slider>();
        selection_ = &b.object("SelectionController").add_component<PlayerSelection>();
        auto& elements = selection_->Selection_UI;
        elements.LoadingScreen = &loading;
        elements.FillBar = &bar;
        elements.Speed_Bar = &b.object("SpeedBar", &ui).add_component<Image>();
        elements.Handling_Bar = &b.object("HandlingBar", &ui).add_component<Image>();
        elements.Acceleration_Bar = &b.object("AccelerationBar", &ui).add_component<Image>();
        elements.InfoText = &b.object("InfoText", &ui).add_component<TextLabel>();
        elements.PlayBtn = &b.object("PlayBtn", &ui);
        SceneObject& next = b.object("NextBtn", &ui);
        next.add_component<Button>();
        elements.NextBtn = &next;
        elements.PrevBtn = &b.object("PrevBtn", &ui);
        for (int hero = 1; hero <= 5; ++hero) {
            PlayerAttributes a;
            a.Info = "A hero that unlocks later than the others, with a long text to show";
            a.Speed = 20 * hero - 5;
            a.Handling = 100 - 10 * hero;
            a.Acceleration = 10 * hero;
            a.LevelRequired = hero == 5 ? 13 : 1;  // one locked hero: its text is shown every frame in view
            selection_->Players.push_back(a);
        }
        SceneObject& camera_object = b.object("SelectionCamera");
        camera_object.set_position(Vec3{0.0f, 1.0f, -34.0f});
        camera_ = &camera_object.add_component<Camera>();
        SceneObject& table = b.object("Turntable");
        turntable_ = &table.add_component<Playerselection_new>();
        turntable_->cam = camera_;
        turntable_->Playersnames = &b.object("PlayerName", &ui).add_component<TextLabel>();
        const char* tags[] = {"One", "Two", "Three", "Four", "Five"};
        for (int k = 0; k < 5; ++k) {
            SceneObject& model = b.tagged(std::string("HeroModel") + tags[k], tags[k], &table);
            model.set_local_position(
                rotate(euler(0.0f, -72.0f * static_cast<float>(k), 0.0f), Vec3{0, 1, -3}));
            auto& collider = model.add_component<Collider>();
            collider.shape = ColliderShape::Sphere;
            collider.radius = 0.6f;
        }
    }

    bench::BenchContext bench_;
    World world_;
    BulletPhysicsWorld physics_;
    Driver driver_;
    PlayerSelection* selection_ = nullptr;
    Playerselection_new* turntable_ = nullptr;
    Camera* camera_ = nullptr;
    RaycastHit hit_;
    int yaw_ = 0;
    int frame_ = 0;
};

void BM_TurningShowroomFrame(benchmark::State& state) {
    Showroom room(static_cast<Driver>(state.range(0)));
    for (int i = 0; i < kWarmUpFrames; ++i)
        room.step();
    const bench::AllocationsSince counted;
    for (auto _ : state)
        room.step();
    bench::count_allocations_per_frame(state, counted);
}
BENCHMARK(BM_TurningShowroomFrame)->ArgName("by_hand")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

struct SteadyRun {
    std::uint64_t allocations = 0;
    std::size_t heroes_seen = 0;
};

SteadyRun steady_run() {
    Showroom room(Driver::Scripts);
    for (int i = 0; i < kWarmUpFrames; ++i)
        room.step();
    std::set<int> seen;
    SteadyRun run;
    const bench::AllocationsSince counted;
    for (int i = 0; i < kCheckedFrames; ++i) {
        room.step();
        if (seen.size() < 5) {
            // Counted outside the window: the set allocates, the frames must not.
            const std::uint64_t paused = bench::g_allocations.load();
            seen.insert(room.hero_in_view());
            bench::g_allocations.store(paused);
        }
    }
    run.allocations = counted.count();
    run.heroes_seen = seen.size();
    return run;
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_registered_benchmarks(argc, argv)) return 1;

    const SteadyRun run = steady_run();
    std::printf("turning showroom: %llu allocations in %d frames, %zu of 5 heroes in view\n",
                static_cast<unsigned long long>(run.allocations), kCheckedFrames, run.heroes_seen);
    return bench::verdict(
        run.allocations > 0 || run.heroes_seen != 5,
        "a steady frame of hero selection allocates, or the turntable did not pass every hero");
}
