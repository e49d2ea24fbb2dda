// A frame of the busiest shipped level in a real 1280x720 window under the software renderer (the
// city, the touch controls, the HUD and the ads, as the window draws them): the
// game's own part (input, step, account) and the drawing, each timed and each checked for heap
// allocations, the best of three runs beside the same game frames back to back and after an idle as
// long as the drawing; and the renderer's kept lists beside making them from every object each frame,
// as the renderer used to. Needs a display (CI runs it under xvfb-run); without a window it fails.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <thread>

#include "app/headless_game.h"
#include "app/scene_cues_reader.h"
#include "backends/desktop/desktop_window.h"
#include "backends/desktop/overlay_painter.h"
#include "backends/desktop/scene/scene_roster.h"
#include "backends/desktop/scene_renderer.h"
#include "backends/desktop/widget_painter.h"
#include "platform/core/world.h"

#include "bench_folder.h"
#include "bench_run.h"

namespace hero_city {
namespace {

using Clock = std::chrono::steady_clock;

/// Level 11 fights the most soldiers with the most going on at once of the shipped levels.
constexpr int kBusiestLevel = 11;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmUpFrames = 450;  // 7.5 s: the fight under way, containers grown
constexpr int kDrawnWarmUpFrames = 30;
constexpr int kMeasuredFrames = 60;
constexpr int kRuns = 3;

/// The program's one window, opened on first use; none when there is no display.
DesktopWindow* shared_window() {
    static std::unique_ptr<DesktopWindow> window = [] {
        DesktopWindow::Settings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        auto opened = DesktopWindow::open(settings);
        if (!opened.ok()) {
            std::fprintf(stderr, "FAILED: %s\n", opened.error().c_str());
            return std::unique_ptr<DesktopWindow>();
        }
        return std::move(opened.value());
    }();
    return window.get();
}

/// The level in the window, warmed up. Each measure has a run of its own: nobody plays, and the
/// soldiers win the level a few seconds after the warm-up.
struct DesktopRun {
    DesktopRun() : window(shared_window()) {
        if (window == nullptr) return;
        HeadlessGameOptions options;
        options.data_folder = folder.path();
        options.start_level = kBusiestLevel;
        options.quiet = true;
        options.max_frames = std::uint64_t{1} << 40;
        options.screen_width = window->width();
        options.screen_height = window->height();
        game = std::make_unique<HeadlessGame>(std::move(options), out, err);
        renderer = std::make_unique<SceneRenderer>();
        for (int i = 0; i < kWarmUpFrames; ++i) {
            game->run_frame();
            if (i >= kWarmUpFrames - kDrawnWarmUpFrames) draw();
        }
    }
    bool ready() const { return window != nullptr && game != nullptr && game->ready(); }
    /// Drawing and presenting: everything of a frame but the game's own part, as the window draws it.
    void draw() {
        World& world = game->world();
        const int width = window->width();
        const int height = window->height();
        window->begin_frame();
        renderer->draw(world, cues.read(world), width, height);
        overlay.paint_controls(world, width, height);
        painter.paint(world, game->widget_input(), width, height);
        overlay.paint_ads(world, width, height);
        window->draw_widgets();
        window->show();
        // The software renderer works behind the call; the frame is drawn only once it is finished.
        glFinish();
    }

    DesktopWindow* window;
    bench::TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<HeadlessGame> game;
    std::unique_ptr<SceneRenderer> renderer;
    SceneCuesReader cues;
    WidgetPainter painter;
    OverlayPainter overlay;
};

void BM_GamePartOfAFrame(benchmark::State& state) {
    DesktopRun run;
    if (!run.ready()) return state.SkipWithError("no window");
    const bench::AllocationsSince counted;
    for (auto _ : state)
        benchmark::DoNotOptimize(run.game->run_frame());
    bench::count_allocations_per_frame(state, counted);
}
// Fixed counts keep every timed frame inside the fight, before the level is decided.
BENCHMARK(BM_GamePartOfAFrame)->Iterations(4 * kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_DrawingOfAFrame(benchmark::State& state) {
    DesktopRun run;
    if (!run.ready()) return state.SkipWithError("no window");
    const bench::AllocationsSince counted;
    for (auto _ : state)
        run.draw();
    bench::count_allocations_per_frame(state, counted);
    state.counters["shapes"] = static_cast<double>(run.renderer->shapes_drawn());
}
BENCHMARK(BM_DrawingOfAFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

/// The renderer's lists kept while nothing comes or goes: what a steady frame pays for them.
void BM_KeptLists(benchmark::State& state) {
    DesktopRun run;
    if (!run.ready()) return state.SkipWithError("no window");
    SceneRoster roster;
    roster.refresh(run.game->world());
    for (auto _ : state)
        benchmark::DoNotOptimize(roster.refresh(run.game->world()));
}
BENCHMARK(BM_KeptLists)->Unit(benchmark::kMicrosecond);

/// The yardstick: the same lists made from every object of the world, each frame.
void BM_ListsMadeEachFrame(benchmark::State& state) {
    DesktopRun run;
    if (!run.ready()) return state.SkipWithError("no window");
    for (auto _ : state) {
        SceneRoster roster;
        benchmark::DoNotOptimize(roster.refresh(run.game->world()));
    }
}
BENCHMARK(BM_ListsMadeEachFrame)->Unit(benchmark::kMicrosecond);

/// This thread's processor time, ns: on a shared machine the wall clock also counts the time other
/// programs had the core.
double thread_cpu_ns() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

struct Steady {
    double game_ns = 0.0;
    double game_cpu_ns = 0.0;
    double draw_ns = 0.0;
    std::uint64_t game_allocations = 0;
    std::uint64_t draw_allocations = 0;
    bool ran_every_frame = true;
};

/// Game frames, each followed by `between` (the drawing, or what stands in for it), timed apart.
template <typename Between>
Steady steady_frames(DesktopRun& run, Between&& between) {
    Steady s;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const bench::AllocationsSince game_allocations;
        Clock::time_point start = Clock::now();
        const double cpu_start = thread_cpu_ns();
        s.ran_every_frame = run.game->run_frame() && s.ran_every_frame;
        s.game_cpu_ns += thread_cpu_ns() - cpu_start;
        s.game_ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        s.game_allocations += game_allocations.count();
        const bench::AllocationsSince draw_allocations;
        start = Clock::now();
        between();
        s.draw_ns += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        s.draw_allocations += draw_allocations.count();
    }
    s.game_ns /= kMeasuredFrames;
    s.game_cpu_ns /= kMeasuredFrames;
    s.draw_ns /= kMeasuredFrames;
    return s;
}

/// The quickest of `kRuns` runs of drawn frames, and the run it came from.
struct BestRun {
    Steady frames;
    std::size_t shapes = 0;
    std::uint64_t list_rebuilds = 0;
    bool ready = false;
};

/// Drawn frames over runs of their own, kept from the run whose game part was quickest, as the headless
/// benchmarks take the best of their runs: a neighbour's burst on the shared machine lands in one run,
/// not in the game. The allocations and endings of every run count.
BestRun best_drawn_run() {
    BestRun best;
    best.frames.game_ns = 1e300;
    Steady all;
    for (int r = 0; r < kRuns; ++r) {
        // One game at a time: a run ends before the next one starts.
        DesktopRun run;
        if (!run.ready()) return BestRun{};
        const Steady s = steady_frames(run, [&] { run.draw(); });
        all.game_allocations += s.game_allocations;
        all.draw_allocations += s.draw_allocations;
        all.ran_every_frame = all.ran_every_frame && s.ran_every_frame;
        if (s.game_ns < best.frames.game_ns)
            best = BestRun{s, run.renderer->shapes_drawn(), run.renderer->roster().rebuilds(), true};
    }
    best.frames.game_allocations = all.game_allocations;
    best.frames.draw_allocations = all.draw_allocations;
    best.frames.ran_every_frame = all.ran_every_frame;
    return best;
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    // Bullet's allocations are counted from here on.
    if (!bench::run_registered_benchmarks(argc, argv)) return 1;
    // Runs of their own, so the measured frames are in the middle of the level's fight.
    const BestRun best = best_drawn_run();
    const Steady& s = best.frames;
    if (!best.ready) {
        std::fprintf(stderr, "FAILED: the desktop frame needs a window (run it under xvfb-run)\n");
        return 1;
    }
    const double share = s.game_ns / bench::kFrameBudgetNs;
    std::printf(
        "level %d at %dx%d: a frame takes %.2f ms: the game's part %.1f us (%.2f%% of a 60 Hz frame, "
        "goal <= %.0f%%)%s, drawing and presenting %.2f ms (%zu shapes); the best of %d runs\n",
        kBusiestLevel, kWidth, kHeight, (s.game_ns + s.draw_ns) / 1e6, s.game_ns / 1000.0, share * 100.0,
        bench::kShareGoal * 100.0, share <= bench::kShareGoal ? "" : "  ** over the goal **", s.draw_ns / 1e6,
        best.shapes, kRuns);
    std::printf("the game's part in processor time of its thread: %.1f us (%.2f%% of a 60 Hz frame)\n",
                s.game_cpu_ns / 1000.0, s.game_cpu_ns / bench::kFrameBudgetNs * 100.0);
    // The yardsticks: the same frames back to back, and with the thread idle as long as the drawing
    // took instead of drawing. A core left idle for milliseconds on this shared machine loses its
    // caches to other guests, so the idle frame shows what any paced frame costs, drawn or not.
    DesktopRun idle_run;
    const auto drawing_time = std::chrono::nanoseconds(static_cast<long long>(s.draw_ns));
    const Steady idle = steady_frames(idle_run, [&] { std::this_thread::sleep_for(drawing_time); });
    DesktopRun back_to_back_run;
    const Steady back_to_back = steady_frames(back_to_back_run, [] {});
    std::printf(
        "the game's part with nothing drawn: %.1f us back to back, %.1f us after an idle as long as "
        "the drawing\n",
        back_to_back.game_ns / 1000.0, idle.game_ns / 1000.0);
    std::printf(
        "heap allocations in %d steady frames of %d runs: game %llu, drawing %llu; the lists were made %llu "
        "times\n",
        kMeasuredFrames, kRuns, static_cast<unsigned long long>(s.game_allocations),
        static_cast<unsigned long long>(s.draw_allocations),
        static_cast<unsigned long long>(best.list_rebuilds));
    if (!s.ran_every_frame) return bench::verdict(true, "the level ended while it was measured");
    return bench::verdict(s.game_allocations > 0 || s.draw_allocations > 0, "a steady drawn frame allocates");
}
