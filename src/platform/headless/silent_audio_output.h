// Audio for real runs with no speaker: events go nowhere, so a long headless run keeps no history.
#pragma once
#include "platform/audio/audio_output.h"

namespace hero_city {

class SilentAudioOutput final : public AudioOutput {
public:
    void on_event(const AudioEvent& /*event*/) override {}
};

}  // namespace hero_city
