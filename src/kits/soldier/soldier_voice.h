// The soldier-AI kit's voice: the sounds of a unit that is hit, through its own audio source.
#pragma once
#include "platform/kits/soldier_sound.h"
#include "platform/services/assets.h"

namespace hero_city {

/// Plays its clips as one-shots of the `AudioSource` on its object; a unit with no source, or a
/// clip left unset, is silent.
class SoldierVoice final : public SoldierSound {
public:
    AudioClipRef suppressed_clip;  ///< authored
    AudioClipRef damaged_clip;     ///< authored

    void play_suppressed_sound() override { say(suppressed_clip); }
    void play_damaged_sound() override { say(damaged_clip); }

    template <class V>
    void visit_fields(V& v) {
        v(suppressed_clip, "suppressed_clip");
        v(damaged_clip, "damaged_clip");
    }

private:
    void say(const AudioClipRef& clip);
};

}  // namespace hero_city
