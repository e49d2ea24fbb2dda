// Playing a state's sound at the listener.
#include "frontend/play_sound_script.h"

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/ui/camera.h"

namespace hero_city {

// A missing clip is reported before the camera is looked up, so one state entry logs at most one
// error, and in either failing case nothing is played.
void PlaySoundScript::on_state_enter(Animator& /*animator*/) {
    if (soundClip == nullptr) {
        log().error("soundClip has not been assigned in the inspector !");
        return;
    }
    Camera* camera = Camera::main(world());
    if (camera == nullptr) {
        log().error("Main Camera has not been assigned in the inspector !");
        return;
    }
    AudioSource::play_clip_at_point(soundClip, camera->position());
}

}  // namespace hero_city
