// Consuming an animation controller's triggers and telling the scripts of the states it enters.
#include "platform/animation/animator.h"

#include <algorithm>

#include "platform/animation/animation_step.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

// Triggers are only noted when set and take effect in advance, which first enters state 0 if an
// entry is due and then consumes them in the order they were set. Each one is matched against the
// state current at that moment, so an earlier trigger can decide where a later one leads. Scripts
// run in the middle of this and may disable the controller or change the graph, so indices are
// checked again and the enable count marks which run the work belongs to.
void Animator::set_trigger(std::string_view name) {
    if (!active_and_enabled()) return;
    const auto named = std::find_if(transitions.begin(), transitions.end(),
                                    [name](const AnimatorTransition& t) { return t.trigger == name; });
    if (named == transitions.end()) {
        world().log().warning("Animator of '", object().name(), "' has no transition on trigger '", name,
                              "'; it is ignored");
        return;
    }
    const auto trigger = static_cast<std::size_t>(named - transitions.begin());
    // Stores the first transition with that name, standing for the name only; consume picks the
    // one to take. Setting a trigger twice before a step counts once.
    if (std::find(pending_.begin(), pending_.end(), trigger) == pending_.end()) pending_.push_back(trigger);
}

// The view points into the state's own name, so it lasts only while the graph is unchanged.
std::string_view Animator::current_state() const {
    if (!in_state_ || current_ >= states.size()) return {};
    return states[current_].name;
}

void Animator::on_enable() {
    ++enables_;
    // Every enable starts over at state 0, entered at the next advance rather than here.
    entry_due_ = true;
    in_state_ = false;
    pending_.clear();
    // Room for every distinct trigger, so setting them costs no allocation in a frame.
    pending_.reserve(transitions.size());
    consuming_.reserve(transitions.size());
    if (AnimationStep* step = AnimationStep::of(world())) step->sign_up(*this);
}

void Animator::on_disable() {
    if (AnimationStep* step = AnimationStep::of(world())) step->sign_off(*this);
    entry_due_ = false;
    in_state_ = false;
    pending_.clear();
}

void Animator::advance() {
    // A script that disables and re-enables the controller raises the count, so this old run can
    // be told from the new one.
    const std::uint64_t run = enables_;
    if (entry_due_) {
        entry_due_ = false;
        if (!states.empty()) enter(0, run);
    }
    // Triggers set by scripts during the loop land in the emptied pending list and wait for the
    // next advance; those set while entering state 0 are still taken now.
    consuming_.swap(pending_);
    for (std::size_t i = 0; i < consuming_.size() && still_running(run); ++i)
        consume(consuming_[i], run);
    consuming_.clear();
}

void Animator::consume(std::size_t trigger, std::uint64_t run) {
    // The graph was cut down since the trigger was set.
    if (trigger >= transitions.size()) return;
    const std::string& name = transitions[trigger].trigger;
    const AnimatorTransition* taken = transition_on(name);
    // No transition fits the current state: the trigger is used up silently, not kept for a later
    // state.
    if (taken == nullptr) return;
    const std::size_t target = state_index(taken->to);
    if (target == states.size()) {
        world().log().warning("Animator of '", object().name(), "' has no state '", taken->to,
                              "' for trigger '", name, "'; the trigger is dropped");
        return;
    }
    enter(target, run);
}

// Transitions from any state win over those from the current state, wherever they stand in the
// list; within each group the first match wins.
const AnimatorTransition* Animator::transition_on(std::string_view trigger) const {
    for (const AnimatorTransition& t : transitions)
        if (t.from_any_state && t.trigger == trigger) return &t;
    if (!in_state_ || current_ >= states.size()) return nullptr;
    const std::string& from = states[current_].name;
    for (const AnimatorTransition& t : transitions)
        if (!t.from_any_state && t.trigger == trigger && t.from == from) return &t;
    return nullptr;
}

std::size_t Animator::state_index(std::string_view name) const {
    const auto found =
        std::find_if(states.begin(), states.end(), [name](const AnimatorState& s) { return s.name == name; });
    // Gives states.size() when no state has the name, which callers must check before indexing.
    return static_cast<std::size_t>(found - states.begin());
}

void Animator::enter(std::size_t state, std::uint64_t run) {
    current_ = state;
    in_state_ = true;
    // Indexed afresh each time: a script may change the graph it is told about.
    for (std::size_t k = 0; state < states.size() && k < states[state].scripts.size(); ++k) {
        if (!still_running(run)) return;
        AnimationStateScript* script = states[state].scripts[k].get();
        if (script != nullptr && script->active_and_enabled()) script->on_state_enter(*this);
    }
}

}  // namespace hero_city
