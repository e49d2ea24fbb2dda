// The authored graph of an animation controller: its states and the transitions between them.
#pragma once
#include <string>
#include <vector>

#include "platform/animation/animation_state_script.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

/// One state of a controller. Names are case-sensitive and should be unique within a controller;
/// the first of a name is the one transitions reach.
struct AnimatorState {
    std::string name;
    /// Told of every entry into this state, in this order; references that read as none are passed by.
    std::vector<WeakRef<AnimationStateScript>> scripts;

    template <class V>
    void visit_fields(V& v) {
        v(name, "name");
        v(scripts, "scripts");
    }
};

/// Taken when `trigger` is consumed while the controller is in state `from`, or in any state when
/// `from_any_state` is set (then `from` is not read). A transition may lead back into the state it
/// leaves: that is a re-entry.
struct AnimatorTransition {
    std::string from;
    bool from_any_state = false;
    std::string to;
    std::string trigger;

    template <class V>
    void visit_fields(V& v) {
        v(from, "from");
        v(from_any_state, "from_any_state");
        v(to, "to");
        v(trigger, "trigger");
    }
};

}  // namespace hero_city
