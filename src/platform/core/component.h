// The base of every script and engine component: lifecycle hooks, timed routines, scheduled calls.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

struct ComponentType;

/// A component belongs to one scene object, which owns it; the world calls its hooks in the order of
/// one frame. Scripts derive from it, override the hooks they need, and declare their authored fields
/// with `template <class V> void visit_fields(V& v)` so that copies and JSON records see them.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Components come from size-class pools, so those made one after another lie side by side.
    static void* operator new(std::size_t size);
    static void operator delete(void* component, std::size_t size) noexcept;

    SceneObject& object() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    /// A real change runs `on_enable` / `on_disable` at once when the object is active.
    void set_enabled(bool enabled);
    /// Enabled, and its object active in the hierarchy and not doomed.
    bool active_and_enabled() const { return runnable_; }

    /// Runs `routine` at once up to its first wait and keeps it until it ends, is stopped, or the
    /// object leaves the active hierarchy. On an inactive object: an error line, and nothing runs.
    RoutineId start_routine(Routine routine);
    /// Stops one routine of this component; a routine may stop itself (it ends at its next wait).
    void stop_routine(RoutineId id);
    void stop_all_routines();
    std::size_t running_routines() const { return cold_->routines.size(); }

    /// Runs `method` once, `delay_seconds` of game time from now.
    template <class T>
    void schedule_call(void (T::*method)(), double delay_seconds) {
        static_assert(std::is_base_of_v<Component, T>, "scheduled calls run members of components");
        add_scheduled_call(static_cast<void (Component::*)()>(method), delay_seconds, 0.0, false);
    }
    /// Runs `method` at now + delay + k * interval for k = 0, 1, 2, ... (game time).
    template <class T>
    void schedule_repeating_call(void (T::*method)(), double delay_seconds, double interval_seconds) {
        static_assert(std::is_base_of_v<Component, T>, "scheduled calls run members of components");
        add_scheduled_call(static_cast<void (Component::*)()>(method), delay_seconds, interval_seconds, true);
    }
    /// Cancels every scheduled call of this component, also from inside one of its runs.
    void cancel_scheduled_calls();
    bool has_scheduled_calls() const;

    /// Same as the object's own look-up.
    template <class T>
    T* get_component() const;

    /// Dropped by the world when the component is destroyed; weak references watch it.
    const std::shared_ptr<void>& life_token() const { return cold_->life; }
    /// Creation order across the world.
    std::uint64_t serial() const { return cold_->serial; }
    const ComponentType& type() const { return *type_; }

    // Public here only so that the world can tell from a type whether it declares its own (see
    // `declares_update`); scripts override them where they like, and only the world calls them.
    virtual void update() {}
    virtual void late_update() {}

protected:
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void on_trigger_enter(SceneObject& /*other*/) {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

private:
    friend class World;
    friend class SceneObject;
    friend struct WaitFor;

    struct RunningRoutine {
        RoutineId id;
        Routine::Handle handle;
        // The wait it is in, while `waiting`: the world's queue for its kind, and its slot there.
        bool waiting = false;
        WaitKind wait_kind = WaitKind::NextFrame;
        std::uint32_t wait_slot = 0;
        bool running = false;         // inside resume: must not be destroyed until it suspends
        bool stop_requested = false;  // destroy as soon as it suspends
    };

    void add_scheduled_call(void (Component::*method)(), double delay, double interval, bool repeating);
    void resume_routine(RoutineId id);
    void finish_resume(RoutineId id);
    void destroy_routines();
    void end_routine(RunningRoutine& routine);
    RunningRoutine* find_routine(RoutineId id);

    /// What frames never read lives apart, so the engine's part of a small script fits in one cache
    /// line with the script's own fields, and an update pass touches one line per component.
    struct Cold {
        static void* operator new(std::size_t size);
        static void operator delete(void* cold, std::size_t size) noexcept;

        std::shared_ptr<void> life = std::make_shared<char>(0);
        std::uint64_t serial = 0;
        std::uint32_t next_routine_id = 1;
        std::vector<RunningRoutine> routines;
        // Where the component sits in the world's lists, so destruction finds it without a search.
        std::size_t update_slot = 0;
        std::size_t late_update_slot = 0;
        std::uint32_t first_call = ~std::uint32_t{0};  // the world's slot of its latest pending call
    };

    SceneObject* object_ = nullptr;
    // Look-ups by type run every frame (scripts finding their neighbours, physics finding the
    // colliders of what moved): beside the object, they cost one line, not a second one apart.
    const ComponentType* type_ = nullptr;
    std::unique_ptr<Cold> cold_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enable_ran_ = false;  // on_enable has run since the last on_disable
    bool started_ = false;
    bool destroy_ran_ = false;
    bool runnable_ = false;      // enabled, awoken, object active in hierarchy and not doomed
    bool start_queued_ = false;  // waiting in the world's queue of due starts
    // The first step serial whose update passes serve it: past the step in which it became runnable
    // and started; "never" otherwise. One compare per component in the passes.
    std::uint64_t updates_from_step_ = ~std::uint64_t{0};
};

}  // namespace hero_city
