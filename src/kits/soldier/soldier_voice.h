// The soldier-AI kit's voice: the sounds of a unit that is hit, and its call-outs in a fight.
#pragma once
#include "platform/core/hook_list.h"
#include "platform/kits/soldier_sound.h"
#include "platform/services/assets.h"

namespace hero_city {

/// What a unit calls out as a fight goes.
enum class VoiceLine { Spotted, TakingCover, LostTarget };

/// Plays its clips as one-shots of the `AudioSource` on its object; a unit with no source, or a
/// clip left unset, is silent. Every call-out also runs `spoke`, so subtitles and tests can follow it.
class SoldierVoice final : public SoldierSound {
public:
    AudioClipRef suppressed_clip;  ///< authored
    AudioClipRef damaged_clip;     ///< authored
    AudioClipRef spotted_clip;     ///< authored: it sees what it fights
    AudioClipRef cover_clip;       ///< authored: it runs for cover
    AudioClipRef lost_clip;        ///< authored: it gives up a search

    void play_suppressed_sound() override { say(suppressed_clip); }
    void play_damaged_sound() override { say(damaged_clip); }
    void call_out(VoiceLine line);

    /// Not a field: a copy starts with none.
    HookList<VoiceLine> spoke;

    template <class V>
    void visit_fields(V& v) {
        v(suppressed_clip, "suppressed_clip");
        v(damaged_clip, "damaged_clip");
        v(spotted_clip, "spotted_clip");
        v(cover_clip, "cover_clip");
        v(lost_clip, "lost_clip");
    }

private:
    void say(const AudioClipRef& clip);
};

}  // namespace hero_city
