// Routine frames from size-class pools, and the hand-over of a routine's wait to its world.
#include "platform/core/routine.h"

#include <cstdio>
#include <exception>
#include <new>

#include "platform/core/block_pool.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace hero_city {

void* Routine::promise_type::operator new(std::size_t size) { return block_pool::allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    block_pool::release(frame, size);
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
