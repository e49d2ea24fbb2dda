// A soldier's sounds, through the audio source beside it.
#include "kits/soldier/soldier_voice.h"

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"

namespace hero_city {

// A line with no case of its own would play nothing yet still reach the hooks, since they run
// after the switch.
void SoldierVoice::call_out(VoiceLine line) {
    switch (line) {
        case VoiceLine::Spotted:
            say(spotted_clip);
            break;
        case VoiceLine::TakingCover:
            say(cover_clip);
            break;
        case VoiceLine::LostTarget:
            say(lost_clip);
            break;
    }
    spoke.run(line);
}

void SoldierVoice::say(const AudioClipRef& clip) {
    // The source is looked up on each call, so one added later is found too.
    if (AudioSource* source = get_component<AudioSource>()) source->play_one_shot(clip);
}

}  // namespace hero_city
