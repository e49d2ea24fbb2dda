// The start every physics benchmark program shares: Bullet's allocator counted beside operator new,
// then Google Benchmark's own figures.
#pragma once
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include "allocation_counter.h"
#include "bench_main.h"

namespace hero_city::bench {

/// False when the command line has arguments Google Benchmark does not know; the program then exits 1.
inline bool run_registered_benchmarks(int& argc, char** argv) {
    btAlignedAllocSetCustom(bullet_alloc, bullet_free);
    return run_benchmarks(argc, argv);
}

}  // namespace hero_city::bench
