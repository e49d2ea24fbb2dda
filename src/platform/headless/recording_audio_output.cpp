// Counting recorded audio events.
#include "platform/headless/recording_audio_output.h"

namespace hero_city {

// Scans every kept event; one without a clip is never counted, not even for an empty name.
int RecordingAudioOutput::count(AudioEventKind kind, std::string_view clip_name) const {
    int n = 0;
    for (const AudioEvent& e : events_)
        if (e.kind == kind && e.clip != nullptr && e.clip->name == clip_name) ++n;
    return n;
}

}  // namespace hero_city
