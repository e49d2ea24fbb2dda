// The start every benchmark program shares: Google Benchmark's own figures first, then the program's
// checks and ratios.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>

namespace hero_city::bench {

/// Runs the registered benchmarks, shown through `reporter` when one is given. False when the command
/// line has arguments Google Benchmark does not know; the program then exits 1.
inline bool run_benchmarks(int& argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    if (reporter != nullptr)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

/// A program's exit code from its checks: 0 when they held, else 1 after "FAILED: `why`" on stderr.
inline int verdict(bool failed, const char* why) {
    if (!failed) return 0;
    std::fprintf(stderr, "FAILED: %s\n", why);
    return 1;
}

}  // namespace hero_city::bench
