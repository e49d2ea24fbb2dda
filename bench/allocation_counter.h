// Counts every heap allocation of a benchmark program, so a window of frames can be checked for none.
// Include it in the one source file of a program: it replaces the global operator new and delete.
#pragma once
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace hero_city::bench {

inline std::atomic<std::uint64_t> g_allocations{0};

inline void* counted_alloc(std::size_t size, std::size_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* p = alignment <= alignof(std::max_align_t)
                  ? std::malloc(size)
                  : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

/// The allocations counted from its making on.
class AllocationsSince {
public:
    std::uint64_t count() const { return g_allocations.load() - start_; }

private:
    std::uint64_t start_ = g_allocations.load();
};

/// Shows a benchmark's allocations from `counted` on, per iteration (a frame), beside its times.
inline void count_allocations_per_frame(benchmark::State& state, const AllocationsSince& counted) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(counted.count()), benchmark::Counter::kAvgIterations);
}

/// For `btAlignedAllocSetCustom`, so Bullet's own allocations are counted too.
inline void* bullet_alloc(std::size_t size) { return counted_alloc(size, 0); }
inline void bullet_free(void* p) { std::free(p); }

}  // namespace hero_city::bench

void* operator new(std::size_t size) { return hero_city::bench::counted_alloc(size, 0); }
void* operator new[](std::size_t size) { return hero_city::bench::counted_alloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) {
    return hero_city::bench::counted_alloc(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return hero_city::bench::counted_alloc(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
