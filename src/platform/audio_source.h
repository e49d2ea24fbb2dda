// An audio source component: plays its own clip, pauses it, and plays one-shot clips over it.
#pragma once
#include "platform/assets.h"
#include "platform/audio_output.h"
#include "platform/component.h"

namespace hero_city {

/// What the source does goes to the process's audio output. The global volume and pause of the
/// process context apply on top of every source.
class AudioSource final : public Component {
public:
    AudioClipRef clip;
    bool playOnAwake = false;  ///< plays `clip` from the beginning whenever the object becomes active
    bool loop = false;
    int priority = 128;  ///< 0 (most important) .. 256

    /// Starts `clip` from the beginning; restarts it when it is playing.
    void play();
    void pause();
    void stop();
    /// Plays `one_shot` once over whatever this source plays; interrupts nothing.
    void play_one_shot(const AudioClipRef& one_shot);
    bool is_playing() const { return playing_; }
    /// Sets the priority, kept in 0..256.
    void set_priority(int value);

    template <class V>
    void visit_fields(V& v) {
        v(clip, "clip");
        v(playOnAwake, "playOnAwake");
        v(loop, "loop");
        v(priority, "priority");
    }

protected:
    void on_enable() override;
    void on_disable() override;

private:
    void send(AudioEventKind kind, const AudioClipRef& which);
    bool playing_ = false;
};

}  // namespace hero_city
