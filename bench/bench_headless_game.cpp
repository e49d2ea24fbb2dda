// A steady frame of the headless game straight in each level (input, step, account) next to the same
// world stepped bare, how many times faster than real time that runs, and whether the steady frame
// touches the heap. Exits non-zero when it does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "app/headless_game.h"
#include "platform/core/world.h"

#include "bench_folder.h"
#include "bench_run.h"

namespace hero_city {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kLevels = 12;
constexpr int kWarmUpFrames = 450;  // 7.5 s: play under way, containers grown; level 11 is lost at 12.3 s
constexpr int kMeasuredFrames = 240;

using bench::TemporaryFolder;

/// A quiet headless game straight in `level`, nobody playing, warmed up.
struct LevelRun {
    explicit LevelRun(int level) {
        HeadlessGameOptions options;
        options.data_folder = folder.path();
        options.start_level = level;
        options.quiet = true;
        options.max_frames = std::uint64_t{1} << 40;
        game = std::make_unique<HeadlessGame>(std::move(options), out, err);
        for (int i = 0; i < kWarmUpFrames; ++i)
            game->run_frame();
    }
    TemporaryFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<HeadlessGame> game;
};

void BM_HeadlessGameFrame(benchmark::State& state) {
    LevelRun run(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(run.game->run_frame());
}
BENCHMARK(BM_HeadlessGameFrame)->DenseRange(1, kLevels)->Unit(benchmark::kMicrosecond);

/// The yardstick: the same world stepped with no input applied and no account kept.
void BM_BareWorldStep(benchmark::State& state) {
    LevelRun run(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(run.game->world().step(kFrameSeconds));
}
BENCHMARK(BM_BareWorldStep)->DenseRange(1, kLevels)->Unit(benchmark::kMicrosecond);

struct Steady {
    double game_frame_ns = 0.0;
    double bare_frame_ns = 0.0;
    std::uint64_t allocations = 0;
    std::uint64_t bare_allocations = 0;
    bool ran_every_frame = true;
};

/// The same frames of the level twice, each run from its own fresh start: through the runner, then
/// stepped bare, so both windows hold the same moments of the level.
Steady steady_frames(int level) {
    Steady s;
    {
        // The process's pools (routine frames, copies) grow in the first run of a level; a run that
        // is thrown away first gives both measured runs the same start.
        LevelRun primer(level);
        for (int i = 0; i < kMeasuredFrames; ++i)
            primer.game->run_frame();
    }
    {
        LevelRun run(level);
        const bench::AllocationsSince counted;
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kMeasuredFrames; ++i)
            s.ran_every_frame = run.game->run_frame() && s.ran_every_frame;
        s.game_frame_ns =
            std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kMeasuredFrames;
        s.allocations = counted.count();
    }
    LevelRun run(level);
    const bench::AllocationsSince counted;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kMeasuredFrames; ++i)
        run.game->world().step(kFrameSeconds);
    s.bare_frame_ns =
        std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kMeasuredFrames;
    s.bare_allocations = counted.count();
    return s;
}

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    if (!bench::run_registered_benchmarks(argc, argv)) return 1;

    bool runner_allocates = false;
    bool level_allocates = false;
    bool stopped = false;
    double slowest_ns = 0.0;
    int busiest_level = 0;
    for (int level = 1; level <= kLevels; ++level) {
        const Steady s = steady_frames(level);
        if (s.game_frame_ns > slowest_ns) busiest_level = level;
        slowest_ns = std::max(slowest_ns, s.game_frame_ns);
        std::printf(
            "level %2d: headless frame %.1f us (bare world step %.1f us), %.0f times faster than real time, "
            "%llu allocations in %d steady frames (bare: %llu)\n",
            level, s.game_frame_ns / 1000.0, s.bare_frame_ns / 1000.0, kFrameSeconds * 1e9 / s.game_frame_ns,
            static_cast<unsigned long long>(s.allocations), kMeasuredFrames,
            static_cast<unsigned long long>(s.bare_allocations));
        runner_allocates = runner_allocates || s.allocations > s.bare_allocations;
        level_allocates = level_allocates || s.bare_allocations > 0;
        stopped = stopped || !s.ran_every_frame;
    }
    std::printf("slowest level: %.0f times faster than real time (goal >= 100)\n",
                kFrameSeconds * 1e9 / slowest_ns);
    const double share = slowest_ns / bench::kFrameBudgetNs;
    std::printf("busiest level %d: a steady frame takes %.2f%% of a 60 Hz frame (goal <= %.0f%%)%s\n",
                busiest_level, share * 100.0, bench::kShareGoal * 100.0,
                share <= bench::kShareGoal ? "" : "  ** over the goal **");
    if (runner_allocates)
        std::fprintf(stderr, "FAILED: the runner's input and account allocate in a steady frame\n");
    if (level_allocates)
        std::fprintf(stderr, "FAILED: a level's own steady frame allocates (the bare world step too)\n");
    if (stopped) std::fprintf(stderr, "FAILED: a run ended while it was measured\n");
    if (runner_allocates || level_allocates || stopped) return 1;
    return 0;
}
