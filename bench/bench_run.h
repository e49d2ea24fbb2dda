// The start every physics benchmark program shares: Bullet's allocator counted beside operator new,
// then Google Benchmark's own figures.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>

#include <LinearMath/btAlignedAllocator.h>

#include "allocation_counter.h"
#include "bench_main.h"

namespace hero_city::bench {

/// Counts Bullet's allocations from here on, then runs the registered benchmarks, shown through
/// `reporter` when one is given. False when the command line has arguments Google Benchmark does not
/// know; the program then exits 1.
inline bool run_registered_benchmarks(int& argc, char** argv,
                                      benchmark::BenchmarkReporter* reporter = nullptr) {
    btAlignedAllocSetCustom(bullet_alloc, bullet_free);
    return run_benchmarks(argc, argv, reporter);
}

/// A 60 Hz frame, and the share of it a whole gameplay frame may take.
inline constexpr double kFrameBudgetNs = 1e9 / 60.0;
inline constexpr double kShareGoal = 0.01;

/// Prints `what`'s steady frame of `frame_ns` as a share of a 60 Hz frame against the goal.
inline void print_frame_share(const char* what, std::size_t colliders, double frame_ns) {
    const double share = frame_ns / kFrameBudgetNs;
    std::printf("%s among %zu colliders: %.1f us, %.2f%% of a 60 Hz frame (goal <= %.0f%%)%s\n", what,
                colliders, frame_ns / 1000.0, share * 100.0, kShareGoal * 100.0,
                share <= kShareGoal ? "" : "  ** over the goal **");
}

/// The mean time of one call of `frame` over `frames` calls, in nanoseconds, the best of `runs` runs;
/// `between_runs` is called after each run, outside the timed frames, to look at what the run did.
template <typename Frame, typename BetweenRuns>
double best_mean_frame_ns(int runs, int frames, Frame&& frame, BetweenRuns&& between_runs) {
    using Clock = std::chrono::steady_clock;
    double best = 1e300;
    for (int r = 0; r < runs; ++r) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < frames; ++i)
            frame();
        best =
            std::min(best, std::chrono::duration<double, std::nano>(Clock::now() - start).count() / frames);
        between_runs();
    }
    return best;
}

template <typename Frame>
double best_mean_frame_ns(int runs, int frames, Frame&& frame) {
    return best_mean_frame_ns(runs, frames, frame, [] {});
}

}  // namespace hero_city::bench
