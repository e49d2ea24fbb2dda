// Audio sources: what they send to the process's audio output and when.
#include "platform/audio_source.h"

#include <algorithm>

#include "platform/process_context.h"
#include "platform/scene_object.h"

namespace hero_city {

// Turns calls on the source into events for the process's audio output; `playing_` gates them, so
// pause and stop send only after a play with a clip, and a stop after a pause sends nothing.
void AudioSource::play() {
    playing_ = clip != nullptr;
    send(AudioEventKind::Play, clip);
}

void AudioSource::pause() {
    if (!playing_) return;
    playing_ = false;
    send(AudioEventKind::Pause, clip);
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    send(AudioEventKind::Stop, clip);
}

void AudioSource::play_one_shot(const AudioClipRef& one_shot) {
    if (one_shot == nullptr) return;
    send(AudioEventKind::OneShot, one_shot);
}

void AudioSource::set_priority(int value) { priority = std::clamp(value, 0, 256); }

void AudioSource::on_enable() {
    if (playOnAwake) play();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::send(AudioEventKind kind, const AudioClipRef& which) {
    // The public `priority` can be written without `set_priority`, so it is clamped again here:
    // 300 goes out as 256.
    ProcessContext::current().audio().on_event(
        AudioEvent{kind, object().name(), which, std::clamp(priority, 0, 256)});
}

}  // namespace hero_city
