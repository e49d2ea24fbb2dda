// An audio source component: plays its own clip, pauses it, and plays one-shot clips over it.
#pragma once
#include "platform/audio/audio_output.h"
#include "platform/core/component.h"
#include "platform/services/assets.h"

namespace hero_city {

/// What the source does goes to the process's audio output. The global volume and pause of the
/// process context apply on top of every source.
class AudioSource final : public Component {
public:
    AudioClipRef clip;
    bool playOnAwake = false;  ///< plays `clip` from the beginning whenever the object becomes active
    bool loop = false;
    int priority = 128;  ///< 0 (most important) .. 256

    /// Starts `clip` from the beginning; restarts it when it is playing. No clip: nothing happens.
    /// A disabled source, or one whose object is inactive, logs a warning and plays nothing.
    void play();
    /// Pause and stop act only on a playing clip.
    void pause();
    void stop();
    /// Plays `one_shot` once over whatever this source plays; interrupts nothing. Refused like `play`.
    void play_one_shot(const AudioClipRef& one_shot);
    bool is_playing() const { return playing_ != nullptr; }
    /// Plays `one_shot` once from `position` (world units), tied to no source, so nothing that
    /// happens to any object stops it. No clip: nothing happens.
    static void play_clip_at_point(const AudioClipRef& one_shot, Vec3 position);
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
    void awake() override;
    void on_enable() override;
    void on_disable() override;

private:
    bool can_play() const;
    /// Pause or Stop of the playing clip; nothing when none plays.
    void end_clip(AudioEventKind kind);
    void send(AudioEventKind kind, const AudioClipRef& which);
    /// The object's name as shared text, made again only after the object was renamed.
    const SharedText& object_name();
    AudioClipRef playing_;  ///< the clip that `play` started, until paused or stopped; none = silent
    SharedText object_name_;
};

}  // namespace hero_city
