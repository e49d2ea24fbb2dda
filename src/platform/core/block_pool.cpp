// Slabs carved into free lists, one per size class.
#include "platform/core/block_pool.h"

#include <array>
#include <new>
#include <vector>

#include "platform/core/address_sanitizer.h"

namespace hero_city::block_pool {

namespace {

constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClassCount = 64;        // blocks up to 4 KiB are pooled
constexpr std::size_t kSlabBytes = 64 * 1024;  // one slab holds 16 to 1,024 blocks of its class

// AddressSanitizer can only catch a use after free in memory that really goes back to the heap.
constexpr bool kPooled = !kAddressSanitized;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, kClassCount> free_lists{};
    std::vector<void*> slabs;  // kept so the slabs stay reachable for leak checkers
};

Pools& pools() {
    static Pools p;
    return p;
}

std::size_t size_class(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

bool pooled(std::size_t cls) { return kPooled && cls > 0 && cls <= kClassCount; }

/// Threads a new slab's blocks into the free list in address order.
void refill(std::size_t cls) {
    const std::size_t block_bytes = cls * kClassBytes;
    const std::size_t blocks = kSlabBytes / block_bytes;
    // Slabs start on a cache line, so a block of one class spans as few lines as its size allows: a
    // small script and the engine's part of it share one line instead of straddling two.
    auto* slab =
        static_cast<unsigned char*>(::operator new (blocks* block_bytes, std::align_val_t{kClassBytes}));
    Pools& p = pools();
    p.slabs.push_back(slab);
    FreeBlock*& head = p.free_lists[cls - 1];
    for (std::size_t i = blocks; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(slab + i * block_bytes);
        block->next = head;
        head = block;
    }
}

}  // namespace

void* allocate(std::size_t size) {
    const std::size_t cls = size_class(size);
    if (!pooled(cls)) return ::operator new(size);
    FreeBlock*& head = pools().free_lists[cls - 1];
    if (head == nullptr) refill(cls);
    FreeBlock* block = head;
    head = block->next;
    return block;
}

void release(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    const std::size_t cls = size_class(size);
    if (!pooled(cls)) {
        ::operator delete(block);
        return;
    }
    auto* free_block = static_cast<FreeBlock*>(block);
    FreeBlock*& head = pools().free_lists[cls - 1];
    free_block->next = head;
    head = free_block;
}

}  // namespace hero_city::block_pool
