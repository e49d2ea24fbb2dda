// The minimap laying out a city's markers around a hero who turns every frame: what the map adds to a
// frame, next to a bare loop doing the same layout over a plain array, and whether a steady frame of
// the map touches the heap. Exits non-zero when it does.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_main.h"
#include "kits/minimap/minimap_icon.h"
#include "kits/minimap/minimap_view.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

#include "allocation_counter.h"
#include "bench_context.h"
#include "keeping_reporter.h"

namespace hero_city {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWarmUpFrames = 10;
constexpr int kCheckedFrames = 120;
constexpr std::array<int, 2> kMarkerCounts{200, 2000};
constexpr float kSpread = 150.0f;    // markers lie within this many world units of the hero, each way
constexpr float kReach = 100.0f;     // the map's world radius
constexpr float kMapUnits = 100.0f;  // the map's radius on screen
const char* const kIcons[] = {"soldier", "car", "craft", "objective"};

/// Where marker `i` of `count` lies: a grid around the origin.
Vec3 marker_position(int i, int count) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float step = 2.0f * kSpread / static_cast<float>(side);
    return Vec3{-kSpread + step * static_cast<float>(i % side), 0.0f,
                -kSpread + step * static_cast<float>(i / side)};
}
// A city's mix: one marker in ten on an inactive object, one in seven hidden, one in five pinned.
bool in_play(int i) { return i % 10 != 0; }
bool hidden(int i) { return i % 7 == 0; }
bool pinned(int i) { return i % 5 == 0; }

/// Turns its object one degree a frame, as a hero looking around does.
class Turner final : public Component {
protected:
    void update() override { object().set_euler_angles(object().euler_angles() + Vec3{0.0f, 1.0f, 0.0f}); }
};

/// A world of `markers` markers around a turning hero, with or without a map following him.
class MarkedCity {
public:
    MarkedCity(int markers, bool with_map) : world_(bench_.context()) {
        world_.register_scene("City", [this, markers, with_map](SceneBuilder& b) {
            SceneObject& hero = b.object("Hero");
            hero.add_component<Turner>();
            for (int i = 0; i < markers; ++i) {
                SceneObject& marked = b.object("Marked");
                marked.set_position(marker_position(i, markers));
                MinimapIcon& icon = marked.add_component<MinimapIcon>();
                icon.icon = kIcons[i % 4];
                icon.pinned = pinned(i);
                if (hidden(i)) icon.hide();
                if (!in_play(i)) marked.set_active(false);
            }
            if (!with_map) return;
            view_ = &b.object("Minimap").add_component<MinimapView>();
            view_->targets = {WeakRef<SceneObject>(&hero)};
            view_->world_radius = kReach;
            view_->map_radius = kMapUnits;
        });
        world_.load_scene("City");
        step();  // the scene is built in this frame
        if (view_ != nullptr) view_->choose_target(0);
        for (int i = 0; i < kWarmUpFrames; ++i)
            step();
    }
    void step() { world_.step(kFrameSeconds); }
    std::size_t shown() const { return view_ != nullptr ? view_->blips().size() : 0; }

private:
    bench::BenchContext bench_;
    World world_;
    MinimapView* view_ = nullptr;
};

void BM_FrameWithMap(benchmark::State& state) {
    MarkedCity city(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        city.step();
        benchmark::DoNotOptimize(city.shown());
    }
}

void BM_FrameWithoutMap(benchmark::State& state) {
    MarkedCity city(static_cast<int>(state.range(0)), false);
    for (auto _ : state)
        city.step();
}

/// The yardstick: the same layout, turn and reach test over markers held in a plain array, written
/// into a reused list, with none of the scene around it.
struct BareMarker {
    Vec3 position;
    std::string icon;
    bool shown = true;
    bool pinned = false;
};

void BM_BareLayout(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<BareMarker> markers;
    for (int i = 0; i < count; ++i)
        if (in_play(i)) markers.push_back({marker_position(i, count), kIcons[i % 4], !hidden(i), pinned(i)});
    std::vector<MinimapBlip> out(markers.size());
    float heading = 0.0f;
    for (auto _ : state) {
        heading += 0.0174533f;
        const float c = std::cos(heading);
        const float s = std::sin(heading);
        const float scale = kMapUnits / kReach;
        std::size_t n = 0;
        for (const BareMarker& m : markers) {
            if (!m.shown) continue;
            float x = (m.position.x * c - m.position.z * s) * scale;
            float y = (m.position.x * s + m.position.z * c) * scale;
            const float reach = std::sqrt(x * x + y * y);
            const bool beyond = reach > kMapUnits;
            if (beyond && !m.pinned) continue;
            if (beyond) {
                x *= kMapUnits / reach;
                y *= kMapUnits / reach;
            }
            MinimapBlip& blip = out[n++];
            blip.x = x;
            blip.y = y;
            blip.icon = m.icon;
            blip.on_edge = beyond;
        }
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_FrameWithMap)->Arg(kMarkerCounts[0])->Arg(kMarkerCounts[1]);
BENCHMARK(BM_FrameWithoutMap)->Arg(kMarkerCounts[0])->Arg(kMarkerCounts[1]);
BENCHMARK(BM_BareLayout)->Arg(kMarkerCounts[0])->Arg(kMarkerCounts[1]);

struct SteadyRun {
    std::uint64_t allocations = 0;
    std::size_t shown = 0;  ///< markers on the map in the last frame: the run measured real work
};

SteadyRun steady_run(int markers) {
    MarkedCity city(markers, true);
    const bench::AllocationsSince counted;
    for (int i = 0; i < kCheckedFrames; ++i)
        city.step();
    return SteadyRun{counted.count(), city.shown()};
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    bench::KeepingReporter reporter;
    if (!bench::run_benchmarks(argc, argv, &reporter)) return 1;

    for (int count : kMarkerCounts) {
        const std::string arg = "/" + std::to_string(count);
        const double with_map = reporter.mean("BM_FrameWithMap" + arg);
        const double without = reporter.mean("BM_FrameWithoutMap" + arg);
        const double bare = reporter.mean("BM_BareLayout" + arg);
        if (with_map > 0.0 && without > 0.0 && bare > 0.0)
            std::printf(
                "map's share of a frame at %d markers: %.0f ns, bare layout %.0f ns: %.2fx (goal 2x or "
                "less)\n",
                count, with_map - without, bare, (with_map - without) / bare);
    }

    bool failed = false;
    for (int count : kMarkerCounts) {
        const SteadyRun run = steady_run(count);
        std::printf("steady frames of the map at %d markers: %llu allocations in %d frames, %zu on the map\n",
                    count, static_cast<unsigned long long>(run.allocations), kCheckedFrames, run.shown);
        if (run.allocations > 0) {
            std::fprintf(stderr, "FAILED: a steady frame of the map allocates on the heap\n");
            failed = true;
        }
        if (run.shown == 0) {
            std::fprintf(stderr, "FAILED: the map showed no marker, so nothing was measured\n");
            failed = true;
        }
    }
    return failed ? 1 : 0;
}
