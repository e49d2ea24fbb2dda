// Opening SDL's audio device and feeding it from the mixer.
#include "backends/desktop/sdl_audio_output.h"

#include <SDL.h>

#include <string>

namespace hero_city {

namespace {

/// About 21 ms a pull at 48 kHz: short enough for a shot to follow the trigger, long enough for a
/// busy machine to keep up.
constexpr Uint16 kPullFrames = 1024;
constexpr int kChannels = 2;

}  // namespace

Result<std::unique_ptr<SdlAudioOutput>> SdlAudioOutput::open() {
    using Opened = Result<std::unique_ptr<SdlAudioOutput>>;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Opened::failure(std::string("no sound: ") + SDL_GetError());
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
    SDL_AudioSpec wanted{};
    wanted.freq = SoundSynth::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kPullFrames;
    wanted.callback = &SdlAudioOutput::pull;
    wanted.userdata = out.get();
    // No changes allowed: SDL converts to whatever the device takes, so the mixer always makes this.
    SDL_AudioSpec obtained{};
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (out->device_ == 0) {
        const std::string reason = std::string("no sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Opened::failure(reason);
    }
    return Opened::success(std::move(out));
}

void SdlAudioOutput::listen(World& world) {
    mixer_.listen(world);
    if (playing_) return;
    SDL_PauseAudioDevice(device_, 0);
    playing_ = true;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::pull(void* self, std::uint8_t* stream, int bytes) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    output.mixer_.mix(reinterpret_cast<float*>(stream), frames);
    output.frames_pulled_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace hero_city
