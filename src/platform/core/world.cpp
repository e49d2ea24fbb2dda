// The world's frame: the eleven steps in their order, and the lifecycle rules they rely on.
#include "platform/core/world.h"

#include "platform/services/device.h"
#include "platform/services/preference_store.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace hero_city {

namespace {

/// Scripts author their delays as floats, and 0.2f is a hair above 0.2: taken as it is, a 0.2 s wait
/// would miss frame N + 12 by far more than the due tolerance. A length that a float holds exactly is
/// read as the shortest decimal that float prints as, which is what its author wrote.
double authored_seconds(double seconds) {
    if (!std::isfinite(seconds)) return seconds;
    const auto as_float = static_cast<float>(seconds);
    if (static_cast<double>(as_float) != seconds) return seconds;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, as_float);
    double decimal = seconds;
    std::from_chars(text, written.ptr, decimal);
    return decimal;
}
// Float sums of frame intervals drift; a due time this close counts as reached, so a
// once-a-second call at 1/60 s steps runs every 60 frames exactly.
constexpr double kDueTolerance = 1e-9;
constexpr std::size_t kReserve = 1024;
}  // namespace

World::World(ProcessContext& context) : context_(context), previous_world_(context.world_) {
    context_.world_ = this;
    objects_.reserve(kReserve);
    starts_next_.reserve(kReserve);
    starts_now_.reserve(kReserve);
    updaters_.reserve(kReserve);
    late_updaters_.reserve(kReserve);
    game_waits_.reserve(kReserve);
    real_waits_.reserve(kReserve);
    one_frame_waits_.reserve(kReserve);
    due_waits_.reserve(kReserve);
    not_yet_due_.reserve(64);
    calls_.reserve(kReserve);
    calls_booked_in_step_.reserve(kReserve);
    delayed_destructions_.reserve(64);
    doomed_.reserve(kReserve);
    revisit_.reserve(64);
    losing_children_.reserve(64);
    walk_.reserve(kReserve);
    walk_frames_.reserve(64);
    doom_walk_.reserve(kReserve);
    context_.prefs().load();
}

World::~World() {
    destroy_all_but_survivors(false);
    context_.prefs().flush();
    context_.world_ = previous_world_;
}

// --- frame ---------------------------------------------------------------------------------

bool World::step(double unscaled_dt) {
    if (context_.device().quit_requested()) return false;
    ++frame_;
    // An infinite interval would make every wait, call and delayed destruction due at once, and
    // game time could never come back from it.
    if (!std::isfinite(unscaled_dt) || unscaled_dt < 0.0) {
        log().warning("Frame interval of ", unscaled_dt, " s refused; the frame runs with 0 s");
        unscaled_dt = 0.0;
    }
    unscaled_dt_ = unscaled_dt;
    const double scale = context_.time_scale > 0.0f ? static_cast<double>(context_.time_scale) : 0.0;
    dt_ = unscaled_dt_ * scale;
    if (!std::isfinite(dt_)) {
        log().warning("Time scale ", context_.time_scale, " refused; the frame runs with 0 s");
        dt_ = 0.0;
    }
    time_ += dt_;
    real_time_ += unscaled_dt_;

    if (load_pending_ && frame_ >= pending_load_.due_frame) replace_scene();

    ++step_serial_;
    input_.advance();
    run_hook(FrameStep::Actions);
    context_.device().poll();
    context_.main_thread_queue().drain();
    run_hook(FrameStep::WidgetInput);

    ++step_serial_;
    run_starts();

    ++step_serial_;
    if (dt_ > 0.0) run_hook(FrameStep::Physics);

    ++step_serial_;
    run_updates(updaters_, false);

    ++step_serial_;
    in_call_step_ = true;  // calls booked from here on, by routines too, wait for the next frame
    run_routines();
    run_scheduled_calls();

    ++step_serial_;
    run_hook(FrameStep::Animation);

    ++step_serial_;
    run_updates(late_updaters_, true);

    ++step_serial_;
    run_destruction();

    run_hook(FrameStep::Drawing);
    context_.prefs().flush();
    return true;
}

void World::run_hook(FrameStep step) {
    if (FrameStepHook* hook = hooks_[static_cast<std::size_t>(step)]) hook->run_step(*this, dt_);
}

void World::set_step_hook(FrameStep step, FrameStepHook* hook) {
    hooks_[static_cast<std::size_t>(step)] = hook;
}

bool World::starts_later(const DueStart& a, const DueStart& b) { return a.serial > b.serial; }

void World::run_starts() {
    // Passes repeat until none starts anything, so a component made due by another's start (enabled,
    // added or copied) starts in this same step: in this pass when it comes later in creation order
    // than the one that made it due, else in the next.
    in_start_step_ = true;
    while (!starts_next_.empty()) {
        starts_now_.swap(starts_next_);
        start_cursor_ = 0;
        while (!starts_now_.empty()) {
            std::pop_heap(starts_now_.begin(), starts_now_.end(), starts_later);
            const DueStart due = starts_now_.back();
            starts_now_.pop_back();
            Component* c = due.component;
            c->start_queued_ = false;
            if (!c->runnable_ || c->started_) continue;  // disabled, deactivated or doomed meanwhile
            start_cursor_ = due.serial;
            c->started_ = true;
            c->updates_from_step_ = step_serial_ + 1;  // runnable since this step or an earlier one
            c->start();
        }
    }
    in_start_step_ = false;
    start_cursor_ = 0;
}

void World::queue_start(Component& c) {
    if (c.start_queued_ || c.started_) return;
    c.start_queued_ = true;
    const std::uint64_t serial = c.cold_->serial;
    auto& heap = in_start_step_ && serial > start_cursor_ ? starts_now_ : starts_next_;
    heap.push_back(DueStart{serial, &c});
    std::push_heap(heap.begin(), heap.end(), starts_later);
}

template <class List>
void World::run_updates(List& list, bool late) {
    const std::uint64_t step = step_serial_;
    const std::size_t count = list.size();  // components added during the step wait a frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c == nullptr || c->updates_from_step_ > step) continue;
        if (late) {
            c->late_update();
        } else {
            c->update();
        }
    }
}

void World::deliver_trigger_enter(SceneObject& own, SceneObject& other) {
    for (std::size_t i = 0; i < own.components_.size(); ++i) {
        if (!own.active_in_hierarchy_ || own.doomed_ || !other.active_in_hierarchy_ || other.doomed_) return;
        Component& c = *own.components_[i];
        if (c.started_) c.on_trigger_enter(other);
    }
}

// --- routines and scheduled calls ----------------------------------------------------------

void World::add_wait(Component& owner, RoutineId routine, WaitKind kind, double seconds) {
    const double length = authored_seconds(seconds);
    // A length within the tolerance is due at the next routine step, as a one-frame wait is.
    if (!(length > kDueTolerance)) kind = WaitKind::NextFrame;
    DueQueue<Wait>& queue = wait_queue(kind);
    Wait wait{&owner, routine, next_wait_number_++, frame_, 0.0};
    if (kind != WaitKind::NextFrame) wait.due = (kind == WaitKind::RealSeconds ? real_time_ : time_) + length;
    const std::uint32_t slot = queue.hold(wait);
    if (kind == WaitKind::NextFrame) {
        one_frame_waits_.push_back(slot);
    } else {
        queue.queue(slot, wait.due, wait.number);
    }
    if (Component::RunningRoutine* r = owner.find_routine(routine)) {
        r->waiting = true;
        r->wait_kind = kind;
        r->wait_slot = slot;
    }
}

void World::cancel_wait(WaitKind kind, std::uint32_t slot) { wait_queue(kind).cancel(slot); }

void World::take_due_waits(DueQueue<Wait>& queue, double now) {
    std::uint32_t slot = 0;
    while (queue.take_due(now, slot)) {
        // Only a length that rounding brings within the tolerance of its start can be due in the
        // frame it began; it waits for the next frame as every wait does.
        auto& list = queue[slot].begun_frame < frame_ ? due_waits_ : not_yet_due_;
        list.push_back(DueWait{queue[slot].number, &queue, slot});
    }
}

void World::resume_due(DueQueue<Wait>& queue, std::uint32_t slot) {
    if (queue.cancelled(slot)) {  // its routine ended after the wait fell due
        queue.release(slot);
        return;
    }
    const Wait wait = queue[slot];
    queue.release(slot);
    Component& owner = *wait.owner;
    if (owner.object_->doomed_) {
        // Doomed: no resumption; the routine goes with its component at the end of the frame.
        if (Component::RunningRoutine* r = owner.find_routine(wait.routine)) r->waiting = false;
        return;
    }
    owner.resume_routine(wait.routine);
}

void World::run_routines() {
    // Resumptions go in the order the waits began; waits begun during this step are looked at in
    // the next frame's.
    due_waits_.clear();
    take_due_waits(game_waits_, time_ + kDueTolerance);
    take_due_waits(real_waits_, real_time_ + kDueTolerance);
    for (const DueWait& w : not_yet_due_)
        w.queue->queue(w.slot, (*w.queue)[w.slot].due, w.number);
    not_yet_due_.clear();
    std::sort(due_waits_.begin(), due_waits_.end(),
              [](const DueWait& a, const DueWait& b) { return a.number < b.number; });
    std::size_t one_frame_due = 0;
    while (one_frame_due < one_frame_waits_.size() &&
           game_waits_[one_frame_waits_[one_frame_due]].begun_frame < frame_)
        ++one_frame_due;

    std::size_t next_one_frame = 0;
    std::size_t next_timed = 0;
    while (next_one_frame < one_frame_due || next_timed < due_waits_.size()) {
        const bool one_frame_first =
            next_timed == due_waits_.size() ||
            (next_one_frame < one_frame_due &&
             game_waits_[one_frame_waits_[next_one_frame]].number < due_waits_[next_timed].number);
        if (one_frame_first) {
            resume_due(game_waits_, one_frame_waits_[next_one_frame++]);
        } else {
            const DueWait w = due_waits_[next_timed++];
            resume_due(*w.queue, w.slot);
        }
    }
    one_frame_waits_.erase(one_frame_waits_.begin(),
                           one_frame_waits_.begin() + static_cast<std::ptrdiff_t>(one_frame_due));
}

void World::add_call(Component& owner, void (Component::*method)(), double delay, double interval,
                     bool repeating) {
    if (repeating && !(interval > 0.0)) {
        log().error("Repeating call on '", owner.object().name(),
                    "' needs an interval above 0; it runs once");
        repeating = false;
    }
    ScheduledCall call;
    call.owner = &owner;
    call.method = method;
    call.first_due = time_ + std::max(0.0, authored_seconds(delay));
    call.interval = repeating ? authored_seconds(interval) : 0.0;
    call.order = next_call_order_++;
    call.repeating = repeating;
    call.next = owner.cold_->first_call;
    const CallSlot slot = calls_.hold(call);
    if (call.next != kNoCall) calls_[call.next].previous = slot;
    owner.cold_->first_call = slot;
    if (in_call_step_) {
        calls_booked_in_step_.push_back(slot);
    } else {
        calls_.queue(slot, call.first_due, call.order);
    }
}

void World::unlink_call(CallSlot slot) {
    ScheduledCall& call = calls_[slot];
    if (call.previous != kNoCall) {
        calls_[call.previous].next = call.next;
    } else {
        call.owner->cold_->first_call = call.next;
    }
    if (call.next != kNoCall) calls_[call.next].previous = call.previous;
    call.previous = kNoCall;
    call.next = kNoCall;
}

void World::cancel_calls_of(Component& component) {
    // A call that is running, or booked in this step, is only marked: its holder lets it go.
    CallSlot slot = component.cold_->first_call;
    while (slot != kNoCall) {
        const CallSlot next = calls_[slot].next;
        calls_[slot].previous = kNoCall;
        calls_[slot].next = kNoCall;
        calls_.cancel(slot);
        slot = next;
    }
    component.cold_->first_call = kNoCall;
}

void World::run_scheduled_calls() {
    const double now = time_ + kDueTolerance;
    CallSlot slot = 0;
    while (calls_.take_due(now, slot)) {
        ScheduledCall& call = calls_[slot];
        Component* owner = call.owner;
        const auto method = call.method;
        if (call.repeating) {
            ++call.runs;
        } else {
            unlink_call(slot);
        }
        (owner->*method)();
        // The run may have booked calls and moved the pool: look the call up again.
        const ScheduledCall& after = calls_[slot];
        if (after.repeating && !calls_.cancelled(slot)) {
            calls_.queue(slot, after.due(), after.order);
        } else {
            calls_.release(slot);
        }
    }
    in_call_step_ = false;
    for (const CallSlot booked : calls_booked_in_step_) {
        if (calls_.cancelled(booked)) {
            calls_.release(booked);
        } else {
            calls_.queue(booked, calls_[booked].first_due, calls_[booked].order);
        }
    }
    calls_booked_in_step_.clear();
}

// --- objects and hierarchy -----------------------------------------------------------------

SceneObject& World::new_object(std::string name, SceneObject* parent, bool wake_now) {
    objects_.add(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_[objects_.size() - 1];
    o.serial_ = next_serial_++;
    ++roster_version_;
    if (parent != nullptr) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        if (parent->doomed_) doom(o);
    }
    if (wake_now) {
        o.woken_ = true;
        o.active_in_hierarchy_ = o.active_self_ && (parent == nullptr || parent->active_in_hierarchy_);
    }
    return o;
}

SceneObject& World::create_object(std::string name) {
    return new_object(std::move(name), nullptr, !in_building());
}

void World::register_component(Component& c) {
    ++shape_epoch_;
    c.cold_->serial = next_serial_++;
    if (c.type_->updates) updaters_.add(&c);
    if (c.type_->late_updates) late_updaters_.add(&c);
    SceneObject& o = *c.object_;
    if (o.woken_ && o.active_in_hierarchy_ && !in_building()) {
        run_awake(c);
        if (c.enabled_ && o.active_in_hierarchy_ && !c.enable_ran_) run_on_enable(c);
    }
    refresh_runnable(c);
}

void World::run_awake(Component& c) {
    c.awoken_ = true;
    // Woken on a doomed object (added, or activated, by a hook): it owes an on_destroy.
    if (c.object_->doomed_) revisit_.push_back(c.object_);
    c.awake();
}

void World::run_on_enable(Component& c) {
    c.enable_ran_ = true;
    refresh_runnable(c);
    if (c.object_->doomed_) revisit_.push_back(c.object_);  // it owes an on_disable
    c.on_enable();
}

void World::refresh_runnable(Component& c) {
    const SceneObject& o = *c.object_;
    const bool runnable = c.enabled_ && c.awoken_ && o.active_in_hierarchy_ && !o.doomed_;
    if (runnable == c.runnable_) return;
    ++roster_version_;
    c.runnable_ = runnable;
    c.updates_from_step_ = runnable && c.started_ ? step_serial_ + 1 : ~std::uint64_t{0};
    if (runnable) queue_start(c);
}

void World::set_pose_watcher(PoseWatcher* watcher) {
    pose_watcher_ = watcher;
    ++pose_epoch_;
}

void World::note_pose_change(SceneObject& o) {
    if (pose_watcher_ == nullptr || o.pose_noted_in_ == pose_epoch_) return;
    o.pose_noted_in_ = pose_epoch_;
    pose_watcher_->pose_changed(o);
}

void World::wake_objects_from(std::size_t first_index) {
    for (std::size_t i = first_index; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        if (o == nullptr || o->woken_) continue;
        o->woken_ = true;
        if (!o->active_self_ || (o->parent_ != nullptr && !o->parent_->active_in_hierarchy_)) continue;
        o->active_in_hierarchy_ = true;
        ++roster_version_;
        enter_hierarchy(*o);
        // Children woken earlier (an object put under a later one while building) follow their parent.
        refresh_children(*o);
    }
}

void World::refresh_hierarchy(SceneObject& o) {
    if (refresh_activity(o)) refresh_children(o);
}

bool World::refresh_activity(SceneObject& o) {
    if (!o.woken_ || in_building()) return false;
    const bool now = o.active_self_ && (o.parent_ == nullptr || o.parent_->active_in_hierarchy_);
    if (now == o.active_in_hierarchy_) return false;
    ++roster_version_;
    o.active_in_hierarchy_ = now;
    if (now) {
        enter_hierarchy(o);
    } else {
        leave_hierarchy(o);
    }
    return true;
}

void World::refresh_children(SceneObject& top) {
    // Hooks may move children away or bring new ones meanwhile. Each walk goes over the children
    // there were when it began and takes each one that is still a child when its turn comes; one
    // brought in was already brought in line by its own move. The walk keeps its own stack, so a
    // hierarchy of any depth costs no call depth; a hook that changes activity meanwhile walks on
    // top of it and leaves it as it found it.
    const std::size_t base = walk_frames_.size();
    auto descend = [this](SceneObject& parent) {
        const std::size_t first = walk_.size();
        walk_.insert(walk_.end(), parent.children_.begin(), parent.children_.end());
        walk_frames_.push_back(WalkFrame{&parent, first, walk_.size(), first});
    };
    descend(top);
    while (walk_frames_.size() > base) {
        WalkFrame& frame = walk_frames_.back();
        if (frame.next == frame.end) {
            walk_.resize(frame.first);
            walk_frames_.pop_back();
            continue;
        }
        SceneObject* parent = frame.parent;
        SceneObject* child = walk_[frame.next++];  // `frame` may move once hooks run
        if (child->parent_ == parent && refresh_activity(*child)) descend(*child);
    }
}

void World::enter_hierarchy(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (!o.active_in_hierarchy_) return;  // a hook deactivated it: the rest wait for activation
        Component& c = *o.components_[i];
        if (!c.awoken_) {
            run_awake(c);
            if (!o.active_in_hierarchy_) {
                refresh_runnable(c);
                return;
            }
        }
        if (c.enabled_ && !c.enable_ran_) run_on_enable(c);
        refresh_runnable(c);
    }
}

void World::leave_hierarchy(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (o.active_in_hierarchy_) return;  // a hook activated it again
        Component& c = *o.components_[i];
        c.stop_all_routines();
        if (c.enable_ran_) {
            c.enable_ran_ = false;
            refresh_runnable(c);
            c.on_disable();
        }
        refresh_runnable(c);
    }
}

void World::component_enabled_changed(Component& c) {
    SceneObject& o = *c.object_;
    if (c.awoken_ && o.active_in_hierarchy_) {
        if (c.enabled_ && !c.enable_ran_) {
            run_on_enable(c);
        } else if (!c.enabled_ && c.enable_ran_) {
            c.enable_ran_ = false;
            refresh_runnable(c);
            c.on_disable();
        }
    }
    refresh_runnable(c);
}

SceneObject& World::instantiate(const SceneObject& original, Vec3 position, Quat rotation) {
    const std::size_t first = objects_.size();  // no object is freed before the copy is woken
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> copied;

    // Objects and field values first; references can only be moved once the whole tree exists.
    auto copy_tree = [&](auto&& self, const SceneObject& from, SceneObject* parent) -> SceneObject& {
        SceneObject& to = new_object(from.name_, parent, false);
        to.tag_ = from.tag_;
        file_tag(to);
        to.layer_ = from.layer_;
        to.active_self_ = from.active_self_;
        to.local_position_ = from.local_position_;
        to.local_rotation_ = from.local_rotation_;
        to.local_scale_ = from.local_scale_;
        map.counterparts[&from] = &to;
        for (const auto& source : from.components_) {
            const ComponentType& type = *source->type_;
            std::unique_ptr<Component> copy = type.make();
            if (copy == nullptr) {
                log().error("Cannot copy a component of '", from.name_,
                            "': its type has no default constructor");
                continue;
            }
            copy->enabled_ = source->enabled_;
            type.copy_fields(*source, *copy);
            Component* raw = copy.get();
            to.attach(std::move(copy), type);
            map.counterparts[static_cast<const Component*>(source.get())] = raw;
            copied.emplace_back(source.get(), raw);
        }
        for (const SceneObject* child : from.children_)
            self(self, *child, &to);
        return to;
    };
    SceneObject& root = copy_tree(copy_tree, original, nullptr);
    root.local_position_ = position;
    root.local_rotation_ = normalized(rotation);
    for (auto& [source, copy] : copied)
        copy->type_->remap_refs(*copy, map);
    if (!in_building()) wake_objects_from(first);
    return root;
}

void World::destroy(SceneObject& object) { doom(object); }

void World::destroy(SceneObject& object, double delay_seconds) {
    if (object.doomed_) return;
    delayed_destructions_.push_back(
        DelayedDestruction{WeakRef<SceneObject>(object), time_ + authored_seconds(delay_seconds)});
}

void World::doom(SceneObject& top) {
    // Its own stack, so a hierarchy of any depth costs no call depth. No hook runs here.
    const std::size_t base = doom_walk_.size();
    doom_walk_.push_back(&top);
    while (doom_walk_.size() > base) {
        SceneObject& o = *doom_walk_.back();
        doom_walk_.pop_back();
        if (!o.doomed_) {
            ++roster_version_;
            o.doomed_ = true;
            doomed_.push_back(&o);
            for (const auto& c : o.components_)
                refresh_runnable(*c);
        }
        doom_walk_.insert(doom_walk_.end(), o.children_.begin(), o.children_.end());
    }
}

void World::keep_across_scene_loads(SceneObject& object) {
    if (object.parent_ != nullptr) {
        log().warning("'", object.name_,
                      "' is not a root object; only root objects are kept across scene loads");
        return;
    }
    object.survivor_ = true;
}

void World::run_destruction() {
    if (!delayed_destructions_.empty()) {
        const double now = time_ + kDueTolerance;
        for (auto& d : delayed_destructions_) {
            SceneObject* o = d.object.get();
            if (o != nullptr && d.due <= now) {
                doom(*o);
                d.object.reset();
            }
        }
        std::erase_if(delayed_destructions_, [](const DelayedDestruction& d) { return d.object.is_none(); });
    }
    destroy_doomed();
}

void World::destroy_doomed() {
    settle_doomed();
    free_doomed();
}

void World::settle_doomed() {
    // Hooks may doom more objects, or wake components on doomed ones; each round takes what the last
    // one left, until nothing is owed. Nothing is freed meanwhile, so hooks meet only living memory.
    auto by_creation = [](const SceneObject* a, const SceneObject* b) { return a->serial_ < b->serial_; };
    while (farewell_cursor_ < doomed_.size() || !revisit_.empty()) {
        const std::size_t end = doomed_.size();
        const auto first = doomed_.begin() + static_cast<std::ptrdiff_t>(farewell_cursor_);
        const auto last = doomed_.begin() + static_cast<std::ptrdiff_t>(end);
        if (!std::is_sorted(first, last, by_creation)) std::sort(first, last, by_creation);
        for (std::size_t i = farewell_cursor_; i < end; ++i)
            run_farewell_hooks(*doomed_[i]);
        farewell_cursor_ = end;
        for (std::size_t i = 0; i < revisit_.size(); ++i)
            run_farewell_hooks(*revisit_[i]);
        revisit_.clear();
    }
}

void World::run_farewell_hooks(SceneObject& o) {
    // Each hook at most once per component, so an object looked at again only runs what it still owes;
    // one enabled meanwhile (added or switched on by a hook) owes its on_disable first.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.enable_ran_) {
            c.enable_ran_ = false;
            c.on_disable();
        }
    }
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.awoken_ && !c.destroy_ran_ && !c.enable_ran_) {
            c.destroy_ran_ = true;
            c.on_destroy();
        }
    }
}

void World::free_doomed() {
    if (doomed_.empty()) return;
    ++roster_version_;
    // A parent that stays loses all its doomed children in one sweep, not one search per child.
    for (SceneObject* o : doomed_) {
        SceneObject* parent = o->parent_;
        if (parent == nullptr || parent->doomed_ || parent->losing_children_) continue;
        parent->losing_children_ = true;
        losing_children_.push_back(parent);
    }
    for (SceneObject* parent : losing_children_) {
        std::erase_if(parent->children_, [](const SceneObject* child) { return child->doomed_; });
        parent->losing_children_ = false;
    }
    losing_children_.clear();
    // Routine frames first, while every object is still there for what their locals let go of.
    bool sweep_starts = false;  // a doomed component is still queued to start
    for (SceneObject* o : doomed_) {
        for (const auto& c : o->components_) {
            c->destroy_routines();
            cancel_calls_of(*c);
            c->cold_->life.reset();
            if (c->start_queued_) sweep_starts = true;
            if (c->type_->updates) updaters_.take(c->cold_->update_slot);
            if (c->type_->late_updates) late_updaters_.take(c->cold_->late_update_slot);
        }
        o->life_.reset();
    }
    if (sweep_starts) {
        std::erase_if(starts_next_, [](const DueStart& due) { return due.component->object_->doomed_; });
        std::make_heap(starts_next_.begin(), starts_next_.end(), starts_later);
    }
    ++shape_epoch_;
    for (SceneObject* o : doomed_) {
        unfile_tag(*o);
        objects_.take(o->slot_);
    }
    doomed_.clear();
    farewell_cursor_ = 0;
    objects_.squeeze();
    updaters_.squeeze();
    late_updaters_.squeeze();
}

void World::destroy_all_but_survivors(bool keep_survivors) {
    // Hooks of what goes may make new objects; those go too, round after round, unless kept.
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = objects_.size();
        for (std::size_t i = from; i < end; ++i) {
            SceneObject* o = objects_[i].get();
            if (o != nullptr && o->parent_ == nullptr && !(keep_survivors && o->survivor_)) doom(*o);
        }
        settle_doomed();
        if (objects_.size() == end) break;
        from = end;
    }
    free_doomed();
}

std::vector<SceneObject*> World::all_objects() const {
    std::vector<SceneObject*> out;
    all_objects(out);
    return out;
}

void World::all_objects(std::vector<SceneObject*>& out) const {
    out.clear();
    out.reserve(objects_.live());
    for (const auto& o : objects_)
        if (o) out.push_back(o.get());
}

// --- look-ups ------------------------------------------------------------------------------

SceneObject* World::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o && o->active_in_hierarchy_ && !o->doomed_ && o->name_ == name) return o.get();
    return nullptr;
}

SceneObject* World::find_with_tag(std::string_view tag) const {
    const auto filed = tagged_.find(tag);
    if (filed == tagged_.end()) return nullptr;
    for (SceneObject* o : filed->second)
        if (o->active_in_hierarchy_ && !o->doomed_) return o;
    return nullptr;
}

std::vector<SceneObject*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    find_all_with_tag(tag, out);
    return out;
}

void World::find_all_with_tag(std::string_view tag, std::vector<SceneObject*>& out) const {
    out.clear();
    const auto filed = tagged_.find(tag);
    if (filed == tagged_.end()) return;
    for (SceneObject* o : filed->second)
        if (o->active_in_hierarchy_ && !o->doomed_) out.push_back(o);
}

namespace {
bool created_before(const SceneObject* a, const SceneObject* b) { return a->serial() < b->serial(); }
}  // namespace

void World::file_tag(SceneObject& o) {
    if (o.tag_.empty()) return;
    std::vector<SceneObject*>& filed = tagged_[o.tag_];
    // Nearly always the newest object, at the end; a retagged older one goes to its place.
    filed.insert(std::upper_bound(filed.begin(), filed.end(), &o, created_before), &o);
}

void World::unfile_tag(const SceneObject& o) {
    if (o.tag_.empty()) return;
    const auto filed = tagged_.find(o.tag_);
    if (filed == tagged_.end()) return;
    std::vector<SceneObject*>& list = filed->second;
    const auto at = std::lower_bound(list.begin(), list.end(), &o, created_before);
    if (at != list.end() && *at == &o) list.erase(at);
}

// --- scenes --------------------------------------------------------------------------------

void World::register_scene(std::string name, SceneBuildFunction build) {
    scenes_[std::move(name)] = std::move(build);
}

bool World::has_scene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void World::load_scene(std::string_view name) {
    if (!has_scene(name)) {
        log().error("Scene '", name, "' is not registered");
        return;
    }
    pending_load_ = PendingLoad{std::string(name), frame_ + 1, nullptr};
    load_pending_ = true;
}

std::shared_ptr<const SceneLoadProgress> World::load_scene_in_background(std::string_view name) {
    if (!has_scene(name)) {
        log().error("Scene '", name, "' is not registered");
        return nullptr;
    }
    auto progress = std::make_shared<SceneLoadProgress>();
    const auto frames = static_cast<std::uint64_t>(std::max(1, background_load_frames));
    pending_load_ = PendingLoad{std::string(name), frame_ + frames, progress};
    load_pending_ = true;
    return progress;
}

void World::replace_scene() {
    PendingLoad load = std::move(pending_load_);
    load_pending_ = false;
    destroy_all_but_survivors(true);

    // The back key still held from the old scene (whose press left it) is no press in the new one;
    // keys such as fire or movement held through a load go on counting.
    input_.ignore_hold_until_released(Key::Escape);
    scene_name_ = load.name;
    const std::size_t first = objects_.size();
    auto it = scenes_.find(load.name);
    if (it != scenes_.end()) {
        SceneBuilder builder(*this);
        ++building_depth_;
        it->second(builder);
        --building_depth_;
    }
    wake_objects_from(first);
    if (load.progress) {
        load.progress->progress = 1.0f;
        load.progress->done = true;
    }
}

}  // namespace hero_city
