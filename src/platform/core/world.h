// The world: owns every scene object, runs one frame's steps in their fixed order, keeps the clock,
// the scene registry, timed routines, scheduled calls and delayed destructions.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/due_queue.h"
#include "platform/core/frame_step_hook.h"
#include "platform/core/input.h"
#include "platform/core/pose_watcher.h"
#include "platform/core/process_context.h"
#include "platform/core/routine.h"
#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"
#include "platform/core/slot_list.h"

namespace hero_city {

class PhysicsWorld;

/// Progress of a scene load asked for in the background: 0 until the scene is replaced, then 1.
struct SceneLoadProgress {
    float progress = 0.0f;
    bool done = false;
};

using SceneBuildFunction = std::function<void(SceneBuilder&)>;

/// One world per run. The process context must outlive it. Main thread only.
class World {
public:
    /// Loads the preference store and becomes the context's world until it is destroyed.
    explicit World(ProcessContext& context);
    /// Destroys every object (with their hooks), then flushes the preference store.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    ProcessContext& context() const { return context_; }
    Log& log() const { return context_.log(); }

    // Clock ---------------------------------------------------------------------------------
    /// Runs one frame of `unscaled_dt` real seconds and returns true; once the device has been asked
    /// to quit, the frame in which it was asked was the last: later calls run nothing and return false.
    bool step(double unscaled_dt);
    /// Game seconds since the world started (scaled).
    double time() const { return time_; }
    /// Real seconds since the world started.
    double real_time() const { return real_time_; }
    /// This frame's scaled interval; 0 at time scale 0.
    double delta_time() const { return dt_; }
    double unscaled_delta_time() const { return unscaled_dt_; }
    /// Frames begun so far; the first frame is 1.
    std::uint64_t frame_count() const { return frame_; }
    InputState& input() { return input_; }
    const InputState& input() const { return input_; }

    // Objects -------------------------------------------------------------------------------
    /// An active, empty object at the root of the current scene.
    SceneObject& create_object(std::string name);
    /// A deep copy of `original` with its children and components at the root, at a world pose.
    /// References inside the copied tree point to the copy's parts.
    SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation);
    /// Destruction at step 10 of this frame; from now on it gets no hooks and look-ups skip it.
    void destroy(SceneObject& object);
    /// Destruction at step 10 of the frame in which `delay_seconds` of game time have passed.
    void destroy(SceneObject& object, double delay_seconds);
    /// Keeps a root object and its children across scene loads until destroyed explicitly.
    void keep_across_scene_loads(SceneObject& object);
    /// Every object, creation order; includes inactive and doomed ones.
    std::vector<SceneObject*> all_objects() const;
    /// The same into `out` (cleared first), so a caller that keeps `out` allocates nothing once warm.
    void all_objects(std::vector<SceneObject*>& out) const;
    /// Rises whenever an object is created, activated, deactivated, destroyed or freed, or a component
    /// starts or stops being runnable: a service that lists what it draws looks again only when it moved.
    std::uint64_t roster_version() const { return roster_version_; }
    std::size_t object_count() const { return objects_.live(); }

    // Look-ups: active, non-doomed objects only, in creation order -----------------------------
    SceneObject* find(std::string_view name) const;
    SceneObject* find_with_tag(std::string_view tag) const;
    std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
    /// The same into `out` (cleared first), so a caller that keeps `out` allocates nothing once warm.
    void find_all_with_tag(std::string_view tag, std::vector<SceneObject*>& out) const;
    template <class T>
    T* find_object_of_type() const {
        for (const auto& o : objects_) {
            if (!o || !o->active_in_hierarchy_ || o->doomed_) continue;
            for (const auto& c : o->components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->enabled_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> find_objects_of_type() const {
        std::vector<T*> out;
        for_each_object_of_type<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    /// Calls `visit(T&)` for each enabled component of type T on an active object, in creation order,
    /// as `find_objects_of_type` lists them, without making the list. `visit` must not add or remove
    /// objects.
    template <class T, class Visit>
    void for_each_object_of_type(Visit&& visit) const {
        for (const auto& o : objects_) {
            if (!o || !o->active_in_hierarchy_ || o->doomed_) continue;
            for (const auto& c : o->components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && c->enabled_) visit(*t);
        }
    }

    // Scenes --------------------------------------------------------------------------------
    void register_scene(std::string name, SceneBuildFunction build);
    bool has_scene(std::string_view name) const;
    /// Replaces the scene at step 2 of the next frame. Unknown names are logged and change nothing.
    void load_scene(std::string_view name);
    /// Replaces the scene at step 2 of frame N + `background_load_frames`; the old scene runs on.
    /// Returns none for an unknown name.
    std::shared_ptr<const SceneLoadProgress> load_scene_in_background(std::string_view name);
    /// Frames a background load takes (at least 1).
    int background_load_frames = 1;
    /// Name of the scene last built; empty before the first.
    const std::string& scene_name() const { return scene_name_; }

    /// The service told of every object that moves, turns, scales or changes parent; none by
    /// default. Not owned. Setting it reports every later change again.
    void set_pose_watcher(PoseWatcher* watcher);
    /// The watcher has taken in every change reported so far: the next change of any object is
    /// reported again.
    void pose_changes_taken() { ++pose_epoch_; }
    /// Changes with every change of which component sits where: a component added, an object put
    /// under another parent, objects freed. What a script looked up stays what a new look would
    /// find while this stays the same (see `ComponentLookUp`).
    std::uint64_t shape_epoch() const { return shape_epoch_; }

    // Services that own a step ------------------------------------------------------------
    void set_step_hook(FrameStep step, FrameStepHook* hook);
    /// The physics that scripts cast rays into; none when the run has none. Not owned.
    PhysicsWorld* physics() const { return physics_; }
    void set_physics(PhysicsWorld* physics) { physics_ = physics; }
    /// Called by physics: every component on `own` that has started gets `on_trigger_enter(other)`,
    /// in creation order, unless either side is inactive or doomed by then.
    void deliver_trigger_enter(SceneObject& own, SceneObject& other);

private:
    friend class Component;
    friend class SceneObject;
    friend class SceneBuilder;
    friend struct WaitFor;

    struct Wait {
        // Alive while the wait is pending: a routine's wait is cancelled when the routine ends.
        Component* owner = nullptr;
        RoutineId routine;
        std::uint64_t number = 0;  // rises in the order waits begin
        std::uint64_t begun_frame = 0;
        double due = 0.0;  // game or real time, by queue; unused for one-frame waits
    };
    /// A wait taken out of its queue in this frame's routine step.
    struct DueWait {
        std::uint64_t number = 0;
        DueQueue<Wait>* queue = nullptr;
        std::uint32_t slot = 0;
    };
    using CallSlot = std::uint32_t;  // a slot of the call queue
    static constexpr CallSlot kNoCall = ~CallSlot{0};
    struct ScheduledCall {
        // Alive while the call is pending: a component's calls are cancelled before it is freed.
        Component* owner = nullptr;
        void (Component::*method)() = nullptr;
        double first_due = 0.0;
        double interval = 0.0;
        std::uint64_t runs = 0;  // run k is due at first_due + k * interval
        std::uint64_t order = 0;
        bool repeating = false;
        // The owner's other pending calls, so cancelling touches only its own.
        CallSlot previous = kNoCall;
        CallSlot next = kNoCall;
        // Run 0 needs no product: an infinite interval times 0 would make it due never.
        double due() const {
            return runs == 0 ? first_due : first_due + static_cast<double>(runs) * interval;
        }
    };
    struct DelayedDestruction {
        WeakRef<SceneObject> object;
        double due = 0.0;
    };
    struct PendingLoad {
        std::string name;
        std::uint64_t due_frame = 0;
        std::shared_ptr<SceneLoadProgress> progress;
    };

    SceneObject& new_object(std::string name, SceneObject* parent, bool wake_now);
    void register_component(Component& component);
    void wake_objects_from(std::size_t first_index);
    /// Files `o` under its tag / takes it from there; untagged objects are not filed.
    void file_tag(SceneObject& o);
    void unfile_tag(const SceneObject& o);
    void refresh_hierarchy(SceneObject& object);
    /// Brings the object's own activity in line with its parent's, running its hooks; true when it
    /// changed, so its children need the same.
    bool refresh_activity(SceneObject& object);
    void refresh_children(SceneObject& object);
    void enter_hierarchy(SceneObject& object);
    void leave_hierarchy(SceneObject& object);
    void component_enabled_changed(Component& component);
    void refresh_runnable(Component& component);
    void queue_start(Component& component);
    void run_awake(Component& component);
    void run_on_enable(Component& component);
    void doom(SceneObject& object);
    void cancel_wait(WaitKind kind, std::uint32_t slot);
    DueQueue<Wait>& wait_queue(WaitKind kind) {
        return kind == WaitKind::RealSeconds ? real_waits_ : game_waits_;
    }
    void take_due_waits(DueQueue<Wait>& queue, double now);
    void resume_due(DueQueue<Wait>& queue, std::uint32_t slot);
    void cancel_calls_of(Component& component);
    void unlink_call(CallSlot slot);
    void add_wait(Component& owner, RoutineId routine, WaitKind kind, double seconds);
    void add_call(Component& owner, void (Component::*method)(), double delay, double interval,
                  bool repeating);
    bool in_building() const { return building_depth_ > 0; }
    void note_pose_change(SceneObject& object);

    void replace_scene();
    void run_starts();
    template <class List>
    void run_updates(List& list, bool late);
    void run_routines();
    void run_scheduled_calls();
    void run_destruction();
    void destroy_doomed();
    void settle_doomed();
    void run_farewell_hooks(SceneObject& object);
    void free_doomed();
    void destroy_all_but_survivors(bool keep_survivors);
    void run_hook(FrameStep step);

    ProcessContext& context_;
    World* previous_world_;  // the context's world before this one, made current again when this goes
    std::map<std::string, SceneBuildFunction, std::less<>> scenes_;
    std::string scene_name_;
    PendingLoad pending_load_;
    bool load_pending_ = false;

    struct ObjectSlot {
        static std::size_t& of(SceneObject& o) { return o.slot_; }
    };
    struct UpdateSlot {
        static std::size_t& of(Component& c) { return c.cold_->update_slot; }
    };
    struct LateUpdateSlot {
        static std::size_t& of(Component& c) { return c.cold_->late_update_slot; }
    };

    SlotList<std::unique_ptr<SceneObject>, ObjectSlot> objects_;  // creation order
    // Every tagged object under its tag, each list in creation order (by serial), active or not: a
    // look-up by tag walks its few objects rather than the whole world.
    std::map<std::string, std::vector<SceneObject*>, std::less<>> tagged_;
    // Components due to start, as min-heaps by creation serial: those for the next start pass, and
    // those of the pass under way (made due during it, after the one starting). Only components that
    // became enabled and active are here, so components that never start cost no frame anything.
    struct DueStart {
        std::uint64_t serial = 0;
        Component* component = nullptr;
    };
    static bool starts_later(const DueStart& a, const DueStart& b);
    std::vector<DueStart> starts_next_;
    std::vector<DueStart> starts_now_;
    std::uint64_t start_cursor_ = 0;  // serial of the component starting; 0 outside the start step
    bool in_start_step_ = false;
    // Creation order; only components whose type has the hook, so frames do not pay for hooks that
    // do nothing.
    SlotList<Component*, UpdateSlot> updaters_;
    SlotList<Component*, LateUpdateSlot> late_updaters_;
    // Waits of game and real seconds, each queued by due time; one-frame waits are all due at the
    // next routine step, so they are only listed, in the order they began (their slots are held
    // in the game queue's pool).
    DueQueue<Wait> game_waits_;
    DueQueue<Wait> real_waits_;
    std::vector<std::uint32_t> one_frame_waits_;
    std::vector<DueWait> due_waits_;    // scratch of the routine step
    std::vector<DueWait> not_yet_due_;  // scratch: taken out in the frame they began, put back
    std::uint64_t next_wait_number_ = 1;
    DueQueue<ScheduledCall> calls_;
    // Calls booked during step 7 join the queue after it, so none of them runs before the next frame.
    std::vector<CallSlot> calls_booked_in_step_;
    bool in_call_step_ = false;
    std::vector<DelayedDestruction> delayed_destructions_;
    // The destruction step: every doomed object once, in the order doomed; those before the cursor
    // have had their hooks; objects that got a woken component after their hooks are looked at again.
    std::vector<SceneObject*> doomed_;
    std::size_t farewell_cursor_ = 0;
    std::vector<SceneObject*> revisit_;
    std::vector<SceneObject*> losing_children_;  // parents that stay, swept once each
    // Activity changes: the children being walked, and for each object on the way down, its part.
    struct WalkFrame {
        SceneObject* parent = nullptr;
        std::size_t first = 0;
        std::size_t end = 0;
        std::size_t next = 0;
    };
    std::vector<SceneObject*> walk_;
    std::vector<WalkFrame> walk_frames_;
    std::vector<SceneObject*> doom_walk_;  // objects still to doom, with their children
    std::array<FrameStepHook*, static_cast<std::size_t>(FrameStep::Count)> hooks_{};
    PhysicsWorld* physics_ = nullptr;
    PoseWatcher* pose_watcher_ = nullptr;
    InputState input_;

    std::uint64_t roster_version_ = 1;
    std::uint64_t pose_epoch_ = 1;  // objects noted in an earlier epoch are reported again
    std::uint64_t shape_epoch_ = 1;
    std::uint64_t next_serial_ = 1;
    std::uint64_t next_call_order_ = 1;
    std::uint64_t frame_ = 0;
    std::uint64_t step_serial_ = 1;  // counts the steps run, so "enabled during this step" can be told
    double time_ = 0.0;
    double real_time_ = 0.0;
    double dt_ = 0.0;
    double unscaled_dt_ = 0.0;
    int building_depth_ = 0;
};

}  // namespace hero_city
