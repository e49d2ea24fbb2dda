// Audio sources: what they send to the process's audio output and when.
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <utility>

#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"

namespace hero_city {

void AudioSource::play() {
    if (clip == nullptr || !can_play()) return;
    playing_ = clip;
    send(AudioEventKind::Play, playing_);
}

void AudioSource::pause() { end_clip(AudioEventKind::Pause); }

void AudioSource::stop() { end_clip(AudioEventKind::Stop); }

void AudioSource::play_one_shot(const AudioClipRef& one_shot) {
    if (one_shot == nullptr || !can_play()) return;
    send(AudioEventKind::OneShot, one_shot);
}

void AudioSource::play_clip_at_point(const AudioClipRef& one_shot, Vec3 position) {
    if (one_shot == nullptr) return;
    AudioEvent event;
    event.kind = AudioEventKind::OneShot;
    event.clip = one_shot;
    event.at_point = true;
    event.position = position;
    ProcessContext::current().audio().on_event(event);
}

void AudioSource::set_priority(int value) { priority = std::clamp(value, 0, 256); }

void AudioSource::awake() {
    // A long name's shared block is made as the source wakes, not when it first speaks in play.
    object_name();
}

void AudioSource::on_enable() {
    if (playOnAwake) play();
}

void AudioSource::on_disable() { stop(); }

bool AudioSource::can_play() const {
    // A source outside the active hierarchy would go on sounding with nothing to stop it.
    if (enabled() && object().active_in_hierarchy()) return true;
    ProcessContext::current().log().warning("Sound not played: the audio source on '", object().name(),
                                            "' is not active");
    return false;
}

void AudioSource::end_clip(AudioEventKind kind) {
    if (playing_ == nullptr) return;
    // The event names the clip that was playing, even if `clip` was changed since.
    const AudioClipRef ended = std::move(playing_);
    playing_ = nullptr;
    send(kind, ended);
}

void AudioSource::send(AudioEventKind kind, const AudioClipRef& which) {
    ProcessContext::current().audio().on_event(AudioEvent{
        kind, object_name(), which, std::clamp(priority, 0, 256), serial(), /*at_point=*/false, Vec3{},
        /*loop=*/kind == AudioEventKind::Play && loop});
}

const SharedText& AudioSource::object_name() {
    if (object_name_ != object().name()) object_name_ = SharedText(object().name());
    return object_name_;
}

}  // namespace hero_city
