// A soldier's sounds, through the audio source beside it.
#include "kits/soldier/soldier_voice.h"

#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"

namespace hero_city {

void SoldierVoice::say(const AudioClipRef& clip) {
    if (AudioSource* source = get_component<AudioSource>()) source->play_one_shot(clip);
}

}  // namespace hero_city
