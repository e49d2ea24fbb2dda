// The speaker: SDL's audio device pulling the game's mixed voices on its own thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "backends/desktop/sound_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/core/result.h"

namespace hero_city {

class World;

/// Owned by the process context in a desktop run. Main thread, except the device's pulls, which reach
/// only the mixer (see `SoundMixer` for the hand-over between the two).
class SdlAudioOutput final : public AudioOutput {
public:
    /// The default output device of SDL's audio subsystem; or why there is none (no driver, no
    /// device), in which case SDL's audio is left as it was. It plays from the first `listen`: the
    /// game's first frame may play its music before it applies a stored mute.
    static Result<std::unique_ptr<SdlAudioOutput>> open();
    /// Closes the device (waiting for a pull in progress) before the mixer goes.
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void on_event(const AudioEvent& event) override { mixer_.on_event(event); }
    /// Once a frame, after the frame: the world's global volume, pause and listener.
    void listen(World& world);

    SoundMixer& mixer() { return mixer_; }
    /// Stereo frames the device has pulled so far.
    std::uint64_t frames_pulled() const { return frames_pulled_.load(std::memory_order_relaxed); }

private:
    SdlAudioOutput() = default;
    static void pull(void* self, std::uint8_t* stream, int bytes);

    SoundMixer mixer_;
    std::uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 until opened
    bool playing_ = false;      // the device pulls; from the first `listen` on
    std::atomic<std::uint64_t> frames_pulled_{0};
};

}  // namespace hero_city
