// Audio for runs with no speaker: every event is kept so tests can read back what was played.
#pragma once
#include <string_view>
#include <vector>

#include "platform/audio/audio_output.h"

namespace hero_city {

class RecordingAudioOutput final : public AudioOutput {
public:
    void on_event(const AudioEvent& event) override { events_.push_back(event); }

    const std::vector<AudioEvent>& events() const { return events_; }
    /// How many events of `kind` played the clip named `clip_name`.
    int count(AudioEventKind kind, std::string_view clip_name) const;
    void clear() { events_.clear(); }

private:
    std::vector<AudioEvent> events_;
};

}  // namespace hero_city
