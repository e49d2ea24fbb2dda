// A script that sits on an animation state and runs each time its controller enters that state.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

class Animator;

/// Listed in an `AnimatorState`'s scripts; usually on the controller's own object. It is told of an
/// entry while it is enabled and its object active; it gets no `update` of its own unless it adds one.
class AnimationStateScript : public Component {
protected:
    friend class Animator;
    /// At the animation step, each time `animator` enters a state that lists this script, re-entries
    /// included; `animator.current_state()` names the state entered.
    virtual void on_state_enter(Animator& animator) = 0;
};

}  // namespace hero_city
