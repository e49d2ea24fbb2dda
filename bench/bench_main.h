// The start every benchmark program shares: Google Benchmark's own figures first, then the program's
// checks and ratios.
#pragma once
#include <benchmark/benchmark.h>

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

}  // namespace hero_city::bench
