// Routine frames from size-class pools, and the hand-over of a routine's wait to its world.
#include "platform/routine.h"

#include <array>
#include <cstdio>
#include <exception>
#include <new>

#include "platform/component.h"
#include "platform/world.h"

namespace hero_city {

namespace {

// Frames of one size class are recycled through a free list threaded through the blocks. The pool
// only grows; routines run on the main thread alone, so it needs no lock.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClassCount = 64;  // frames up to 4 KiB are pooled

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClassCount>& free_lists() {
    static std::array<FreeBlock*, kClassCount> lists{};
    return lists;
}

std::size_t size_class(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t cls = size_class(size);
    if (cls == 0 || cls > kClassCount) return ::operator new(size);
    FreeBlock*& head = free_lists()[cls - 1];
    if (head != nullptr) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    return ::operator new(cls* kClassBytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t cls = size_class(size);
    if (cls == 0 || cls > kClassCount) {
        ::operator delete(frame);
        return;
    }
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = free_lists()[cls - 1];
    free_lists()[cls - 1] = block;
}

void Routine::promise_type::unhandled_exception() noexcept {
    // Scripts do not throw; a throwing routine is a programming error that must not go unnoticed.
    std::fputs("hero-city: a timed routine threw an exception\n", stderr);
    std::terminate();
}

void WaitFor::await_suspend(Routine::Handle routine) const {
    Component* owner = routine.promise().owner;
    owner->world().add_wait(*owner, routine.promise().id, kind, seconds);
}

}  // namespace hero_city
