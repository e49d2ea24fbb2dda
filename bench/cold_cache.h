// Memory as cold as a scene's after a frame of other work, for benchmarks that compare sizes.
#pragma once
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace hero_city::bench {

/// Touches more memory than this machine's last-level cache holds, so a timed part starts cold
/// whatever its size, and sizes compare the work done per object rather than how much fit in the cache.
inline void evict_caches() {
    static std::vector<unsigned char> junk(std::size_t{64} << 20);
    for (std::size_t i = 0; i < junk.size(); i += 64)
        ++junk[i];
    benchmark::DoNotOptimize(junk.data());
    benchmark::ClobberMemory();
}

}  // namespace hero_city::bench
