// Size-class pools for the engine's small, short- or long-lived blocks: routine frames and components.
#pragma once
#include <cstddef>

namespace hero_city::block_pool {

/// A block of at least `size` bytes. Blocks of one size class are carved from shared slabs in address
/// order, so components made one after another lie side by side and a frame's update pass walks memory
/// in order. Blocks above the pooled sizes come from the global heap. Main thread only.
void* allocate(std::size_t size);
/// Gives back a block from `allocate` with the same `size`. Slabs are kept for the process's lifetime.
void release(void* block, std::size_t size) noexcept;

}  // namespace hero_city::block_pool
