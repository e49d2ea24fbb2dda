// Component: its routines and scheduled calls; the hooks themselves are called by the world.
#include "platform/core/component.h"

#include <algorithm>

#include "platform/core/block_pool.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

// Keeps a component's coroutines in a list searched by id, and hands its scheduled calls to the
// world. Starting a routine adds its entry and resumes it at once; after a resume, `finish_resume`
// drops the entry if the routine is done or was asked to stop. Stopping a routine while it
// executes only marks it, because its frame must outlive the code running in it.
void* Component::operator new(std::size_t size) { return block_pool::allocate(size); }

// The virtual destructor makes `size` that of the most derived type, as at allocation, so the
// block returns to its own size class: 100 bytes is class 2 both times.
void Component::operator delete(void* component, std::size_t size) noexcept {
    block_pool::release(component, size);
}

void* Component::Cold::operator new(std::size_t size) { return block_pool::allocate(size); }

void Component::Cold::operator delete(void* cold, std::size_t size) noexcept {
    block_pool::release(cold, size);
}

Component::Component() : cold_(std::make_unique<Cold>()) {}

Component::~Component() { destroy_routines(); }

World& Component::world() const { return object_->world(); }

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ != nullptr) object_->world().component_enabled_changed(*this);
}

RoutineId Component::start_routine(Routine routine) {
    if (object_ == nullptr || !object_->active_in_hierarchy()) {
        const std::string name = object_ != nullptr ? object_->name() : std::string("(no object)");
        if (ProcessContext::has_current())
            ProcessContext::current().log().error("Routine not started: the object '", name, "' is inactive");
        return {};  // the frame goes with `routine`
    }
    Routine::Handle handle = routine.release();
    RoutineId id{cold_->next_routine_id++};
    // After 4294967295 the counter wraps to 0 and moves on to 1, so 0 is never given out as an id.
    if (cold_->next_routine_id == 0) cold_->next_routine_id = 1;
    // Owner, id and list entry must be set before `resume_routine`, which finds the entry by id
    // and runs the body.
    handle.promise().owner = this;
    handle.promise().id = id;
    cold_->routines.push_back(RunningRoutine{id, handle});
    resume_routine(id);
    return id;
}

Component::RunningRoutine* Component::find_routine(RoutineId id) {
    for (auto& r : cold_->routines)
        if (r.id == id) return &r;
    return nullptr;
}

void Component::resume_routine(RoutineId id) {
    RunningRoutine* r = find_routine(id);
    // Resuming a coroutine that is not suspended is undefined, so a running entry is left alone.
    if (r == nullptr || r->running) return;
    r->running = true;
    r->wait = 0;  // the world has just ended it
    Routine::Handle handle = r->handle;
    handle.resume();
    finish_resume(id);
}

void Component::finish_resume(RoutineId id) {
    // Look it up again: routines started or stopped during the resume may have moved the entry.
    RunningRoutine* r = find_routine(id);
    if (r == nullptr) return;
    r->running = false;
    if (!r->handle.done() && !r->stop_requested) return;
    end_routine(*r);
    cold_->routines.erase(cold_->routines.begin() + (r - cold_->routines.data()));
}

void Component::end_routine(RunningRoutine& r) {
    r.handle.destroy();
    r.handle = {};
    // A routine stopped in mid-wait takes its wait out of the world; one that just ran has 0 here.
    if (r.wait != 0 && object_ != nullptr) object_->world().cancel_wait(r.wait);
    r.wait = 0;
}

void Component::stop_routine(RoutineId id) {
    RunningRoutine* r = find_routine(id);
    if (r == nullptr) return;
    if (r->running) {
        r->stop_requested = true;
        return;
    }
    end_routine(*r);
    cold_->routines.erase(cold_->routines.begin() + (r - cold_->routines.data()));
}

// Ended entries are erased after the loop, by their null handle, so nothing shifts during it. With
// one routine waiting and one running, the first goes now and the second stays listed until
// `finish_resume`.
void Component::stop_all_routines() {
    if (cold_->routines.empty()) return;
    for (auto& r : cold_->routines) {
        if (r.running) {
            r.stop_requested = true;
        } else {
            end_routine(r);
        }
    }
    std::erase_if(cold_->routines, [](const RunningRoutine& r) { return !r.handle; });
}

void Component::destroy_routines() {
    for (auto& r : cold_->routines)
        if (r.handle) r.handle.destroy();
    cold_->routines.clear();
}

void Component::add_scheduled_call(void (Component::*method)(), double delay, double interval,
                                   bool repeating) {
    if (object_ == nullptr) return;
    object_->world().add_call(*this, method, delay, interval, repeating);
}

void Component::cancel_scheduled_calls() {
    if (object_ != nullptr) object_->world().cancel_calls_of(*this);
}

// Searches the calls of the whole world, passing over cancelled ones still listed.
bool Component::has_scheduled_calls() const {
    if (object_ == nullptr) return false;
    for (const auto& call : object_->world().calls_)
        if (!call.cancelled && call.owner.get() == this) return true;
    return false;
}

}  // namespace hero_city
