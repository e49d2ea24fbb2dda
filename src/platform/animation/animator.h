// An animation controller: named states, transitions taken on named triggers, and the scripts that
// run when a state is entered.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/animation/animator_records.h"
#include "platform/core/component.h"

namespace hero_city {

/// Runs only while enabled and its object active, and only on a world with an `AnimationStep`.
/// Every change of state happens in the frame's animation step: at the first one after the
/// controller is enabled (or its object activated) it enters its entry state, the first of
/// `states`; then each trigger set since the last step is consumed, in the order first set, and
/// takes a transition. Every entry, re-entries included, tells the entered state's scripts. Leaving
/// the active hierarchy or being disabled forgets the state and the triggers not yet consumed, so the
/// controller starts over from its entry state when it comes back.
class Animator final : public Component {
public:
    std::vector<AnimatorState> states;            ///< authored; the first is the entry state
    std::vector<AnimatorTransition> transitions;  ///< authored; see `set_trigger` for the order tried

    /// Sets the trigger `name` for the next animation step, this frame's if it has not run yet. There
    /// the trigger takes the first transition on it from any state, else the first from the current
    /// state; with neither it is dropped. A trigger is a flag: setting it again before it is consumed
    /// changes nothing. Triggers set by state scripts during the step wait for the next frame's.
    /// A name that no transition uses: a warning naming the object, and nothing. While the controller
    /// is not running it is ignored, as it starts over from its entry state.
    void set_trigger(std::string_view name);

    /// The state the controller is in; empty before its first animation step since it was enabled,
    /// and while it is not running.
    std::string_view current_state() const;

    template <class V>
    void visit_fields(V& v) {
        v(states, "states");
        v(transitions, "transitions");
    }

protected:
    void on_enable() override;
    void on_disable() override;

private:
    friend class AnimationStep;

    /// The controller's part of the animation step: the entry state if due, then the triggers.
    void advance();
    void consume(std::size_t trigger, std::uint64_t run);
    /// The transition a trigger takes now; nullptr when it takes none.
    const AnimatorTransition* transition_on(std::string_view trigger) const;
    /// `states.size()` when there is no state of that name.
    std::size_t state_index(std::string_view name) const;
    void enter(std::size_t state, std::uint64_t run);
    /// Still enabled and active, and not disabled and enabled again since `run` began.
    bool still_running(std::uint64_t run) const { return active_and_enabled() && run == enables_; }

    std::vector<std::size_t>
        pending_;  // triggers set since the last step, each as the first transition on it
    std::vector<std::size_t> consuming_;  // scratch of the step
    std::size_t current_ = 0;             // index into states; read only while in_state_
    bool in_state_ = false;
    bool entry_due_ = false;
    std::uint64_t enables_ = 0;  // counts the times the controller started to run
};

}  // namespace hero_city
