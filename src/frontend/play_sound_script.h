// A sound played each time an animation state is entered: menu panels that slide in, buttons that pop.
#pragma once
#include "platform/animation/animation_state_script.h"
#include "platform/services/assets.h"

namespace hero_city {

/// Listed in the scripts of the animation state that should sound. The clip plays once at the main
/// camera, tied to no object, so it is heard at full level wherever the animated object is and goes
/// on if that object is switched off.
class PlaySoundScript final : public AnimationStateScript {
public:
    AudioClipRef soundClip;  ///< authored on the state; none = the entry is silent, with an error

    template <class V>
    void visit_fields(V& v) {
        v(soundClip, "soundClip");
    }

protected:
    void on_state_enter(Animator& animator) override;
};

}  // namespace hero_city
