// The game's voices mixed into one stereo stream: events come in on the main thread, the speaker's
// thread pulls the samples.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backends/desktop/sound_synth.h"
#include "platform/audio/audio_output.h"
#include "platform/core/math.h"
#include "platform/core/weak_ref.h"
#include "platform/ui/camera.h"

namespace hero_city {

class World;

/// Sources' own clips and one-shots play as voices at `SoundSynth::kSampleRate`. A source's own clip
/// restarts on Play, holds on Pause and ends on Stop; one-shots play to their end whatever happens to
/// their source. Sources are heard at full level in the middle wherever they are (music, the menus'
/// sounds); a clip played at a world point is softer the farther it is from the listener and comes
/// from the side it lies on, panned at constant power: straight ahead or behind in the middle, fully
/// to one side at 90 degrees. The global volume scales everything (0 is the sound toggle's mute) and
/// the global pause holds every voice where it is, new ones included.
///
/// Threads: `on_event`, `listen` and `voices` on the main thread, `mix` on one other thread (the
/// speaker's). They share the voice table under one mutex held only for a table update or one `mix`
/// call, which allocates nothing: the sounds are rendered on the main thread before a voice starts and
/// are kept, never freed, while the mixer lives.
class SoundMixer final : public AudioOutput {
public:
    /// Voices kept playing, heard or not; a new one past this many replaces the least important.
    static constexpr int kTrackedVoices = 64;
    /// Voices heard at once: the most important ones (lowest priority number, then the loudest at the
    /// listener, then the newest); the rest go on silently and are heard again when enough others end.
    static constexpr int kAudibleVoices = 24;
    /// Nearer than this a clip at a point is heard at full level, world units; beyond it the level falls
    /// as `kNearDistance` / distance, and beyond `kFarDistance` it is not heard. Within it the side
    /// fades towards the middle, all the way at the listener's own position.
    static constexpr float kNearDistance = 1.0f;
    static constexpr float kFarDistance = 500.0f;

    SoundMixer();
    ~SoundMixer() override;
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    void on_event(const AudioEvent& event) override;
    /// Once a frame: the process's global volume (0..1; anything else is kept within, not a number
    /// counts as 0) and pause, where the listener is, in world units, and which way it faces (its
    /// right ear along the rotation's +X; the default faces +Z). A facing with no right ear to speak
    /// of (zero or not a number) keeps the one before.
    void listen(float volume, bool paused, Vec3 listener, Quat facing = Quat{});
    /// The same from a world: its context's volume and pause and its main camera's position and
    /// rotation; with no main camera the listener stays where it was. The first time it sees a scene, it
    /// renders the clips of the scene's sources (active or not), so a first shot or explosion in play does
    /// not wait for its rendering.
    void listen(World& world);
    /// The desktop player's own volume 0..1 (the settings' slider), over the game's volume and its
    /// sound toggle; heard from the next `listen`. Anything else is kept within; not a number is
    /// ignored.
    void set_player_volume(float volume);
    /// Renders `clip` now, as its first play would.
    void prepare(const AudioClip& clip) { sound_for(clip); }
    /// Clips rendered so far.
    std::size_t sounds_rendered() const { return sounds_.size(); }
    /// Fills `frames` stereo frames (left, right) in -1..1.
    void mix(float* stereo, int frames);

    /// What one voice is doing, for a look from the main thread.
    struct VoiceState {
        std::uint64_t source = 0;  ///< 0 for a clip at a point
        std::string clip;
        SoundKind kind = SoundKind::Click;
        bool one_shot = false;
        bool looping = false;
        bool paused = false;
        bool audible = false;  ///< heard in the last `mix`
        int priority = 128;
        float gain = 1.0f;  ///< the distance's share of its level; 1 for a source's voice
        float pan = 0.0f;   ///< -1 fully left .. 1 fully right; 0 (the middle) for a source's voice
    };
    /// The voices playing, oldest first.
    std::vector<VoiceState> voices() const;

private:
    /// One rendered clip, kept for the mixer's life.
    struct Sound {
        std::string name;
        float clip_seconds = 0.0f;
        SoundKind kind = SoundKind::Click;
        std::vector<float> samples;
    };
    struct Voice {
        const Sound* sound = nullptr;  ///< none: the slot is free
        std::size_t position = 0;      ///< next sample
        std::uint64_t source = 0;
        std::uint64_t order = 0;  ///< when it started; later is newer
        int priority = 128;
        bool one_shot = false;
        bool looping = false;
        bool paused = false;
        bool at_point = false;
        bool audible = false;
        Vec3 point;
        float gain = 1.0f;
        float pan = 0.0f;
        /// Each ear's level from `gain` and `pan`; the same for a voice in the middle.
        float left = 1.0f;
        float right = 1.0f;
        /// Each ear's level where the last `mix` left it, so a change glides over the next one
        /// instead of clicking.
        float left_was = 1.0f;
        float right_was = 1.0f;
    };
    /// One `mix` call's stretch of frames and where it lies in the call.
    struct Chunk {
        int frames = 0;
        int first = 0;  ///< frames of the call before this stretch
        int total = 0;  ///< frames of the whole call
    };
    /// The rendering of `clip`, made on first use. Main thread.
    const Sound& sound_for(const AudioClip& clip);
    /// The source's own voice; nullptr when it plays none. Under the lock.
    Voice* own_voice(std::uint64_t source);
    /// A slot for a voice of `priority`: a free one, else the least important voice if it matters no
    /// more than the new one; nullptr when every voice matters more. Under the lock.
    Voice* slot_for(int priority);
    float distance_gain(Vec3 point) const;
    /// Where `point` lies between the listener's ears, -1 (left) .. 1 (right).
    float pan_of(Vec3 point) const;
    /// A voice at a point's `gain`, `pan` and ears, from the listener as it is now. Under the lock.
    void place(Voice& v) const;
    /// Marks the `kAudibleVoices` most important voices; one just heard again starts its ears at
    /// their new levels. Under the lock.
    void choose_audible();
    /// Adds one voice's samples for `chunk`: a voice in the middle into `mono_`, one with a side into
    /// `left_` and `right_`, its ears gliding from their last levels over the whole call (or only
    /// moves it on when not heard).
    void play_voice(Voice& v, Chunk chunk);

    std::vector<std::unique_ptr<Sound>> sounds_;  // main thread; voices point into it
    std::string scene_prepared_;                  // main thread: the scene whose sources are rendered
    WeakRef<Camera> listener_camera_;             // main thread; none: look for the main camera again
    float player_volume_ = 1.0f;                  // main thread

    mutable std::mutex lock_;
    std::array<Voice, kTrackedVoices> voices_{};
    std::uint64_t next_order_ = 1;
    Vec3 listener_;
    Quat listener_facing_;                   // the last facing with a right ear
    Vec3 listener_right_{1.0f, 0.0f, 0.0f};  // its right ear, unit length
    float volume_ = 1.0f;
    bool paused_ = false;
    /// The volume reached so far; moves towards the target over one `mix`. From 0, so a stored mute
    /// that arrives with the first frame is never preceded by a moment at full level.
    float level_ = 0.0f;
    std::array<int, kTrackedVoices> ranking_{};
    static constexpr int kChunkFrames = 256;
    // Voices in the middle are summed once for both ears; only those with a side cost two sums.
    std::array<float, kChunkFrames> mono_{};
    std::array<float, kChunkFrames> left_{};
    std::array<float, kChunkFrames> right_{};
};

}  // namespace hero_city
