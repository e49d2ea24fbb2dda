// Voices: which play, which are heard, and how loud, from the game's audio events.
#include "backends/desktop/sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/audio/audio_source.h"
#include "platform/core/process_context.h"
#include "platform/core/world.h"
#include "platform/ui/camera.h"

namespace hero_city {

namespace {

/// A level that starts at `level` and moves by `step` a sample.
struct Glide {
    float level = 0.0f;
    float step = 0.0f;
};

/// Adds `count` samples scaled by a level that starts at `level` and moves by `step` a sample.
void add_gliding(float* into, const float* samples, std::size_t count, float level, float step) {
    // A steady level, the common case, takes the plainer loop; an int counter keeps the gliding one
    // in vector registers, where a 64-bit one would be converted sample by sample.
    const int n = static_cast<int>(count);
    if (step == 0.0f) {
        for (int k = 0; k < n; ++k)
            into[k] += samples[k] * level;
        return;
    }
    for (int k = 0; k < n; ++k)
        into[k] += samples[k] * (level + step * static_cast<float>(k));
}

/// The same into both ears at once, each with its own level, reading each sample once.
void add_gliding(float* left, float* right, const float* samples, std::size_t count, Glide to_left,
                 Glide to_right) {
    const int n = static_cast<int>(count);
    for (int k = 0; k < n; ++k) {
        const float at = static_cast<float>(k);
        left[k] += samples[k] * (to_left.level + to_left.step * at);
        right[k] += samples[k] * (to_right.level + to_right.step * at);
    }
}

}  // namespace

SoundMixer::SoundMixer() = default;

SoundMixer::~SoundMixer() = default;

void SoundMixer::on_event(const AudioEvent& event) {
    switch (event.kind) {
        case AudioEventKind::Play:
        case AudioEventKind::OneShot: {
            if (event.clip == nullptr) return;
            // Rendered before the lock: a first use takes milliseconds the speaker must not wait for.
            const Sound& sound = sound_for(*event.clip);
            const bool one_shot = event.kind == AudioEventKind::OneShot;
            std::lock_guard<std::mutex> hold(lock_);
            Voice* voice = one_shot ? nullptr : own_voice(event.source);
            if (voice == nullptr) voice = slot_for(event.priority);
            if (voice == nullptr) return;  // every voice playing matters more than this one
            *voice = Voice{};
            voice->sound = &sound;
            voice->source = event.source;
            voice->order = next_order_++;
            voice->priority = event.priority;
            voice->one_shot = one_shot;
            voice->looping = !one_shot && event.loop;
            voice->at_point = event.at_point;
            voice->point = event.position;
            if (voice->at_point) place(*voice);
            return;
        }
        case AudioEventKind::Pause: {
            std::lock_guard<std::mutex> hold(lock_);
            if (Voice* voice = own_voice(event.source)) voice->paused = true;
            return;
        }
        case AudioEventKind::Stop: {
            std::lock_guard<std::mutex> hold(lock_);
            if (Voice* voice = own_voice(event.source)) *voice = Voice{};
            return;
        }
    }
}

void SoundMixer::listen(float volume, bool paused, Vec3 listener, Quat facing) {
    // A rotation is a unit quaternion only up to rounding; one with no length, or not a number, says
    // nothing about which way the listener faces.
    const float size = dot(facing, facing);
    const bool has_right = size > 1e-12f && std::isfinite(size);
    const Vec3 right = has_right ? normalized(rotate(normalized(facing), Vec3{1.0f, 0.0f, 0.0f})) : Vec3{};
    std::lock_guard<std::mutex> hold(lock_);
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) * player_volume_ : 0.0f;
    paused_ = paused;
    listener_ = listener;
    if (has_right) {
        listener_facing_ = facing;
        listener_right_ = right;
    }
    for (Voice& v : voices_)
        if (v.sound != nullptr && v.at_point) place(v);
}

void SoundMixer::listen(World& world) {
    if (world.scene_name() != scene_prepared_) {
        scene_prepared_ = world.scene_name();
        for (const SceneObject* object : world.all_objects())
            for (const AudioSource* source : object->get_components<AudioSource>())
                if (source->clip != nullptr) prepare(*source->clip);
    }
    const ProcessContext& context = world.context();
    // The camera is kept: finding it scans the whole scene, which a busy level must not do every frame.
    Camera* camera = listener_camera_.get();
    if (camera == nullptr || !camera->is_main || !camera->enabled() ||
        !camera->object().active_in_hierarchy()) {
        camera = Camera::main(world);
        listener_camera_ = camera;
    }
    // Only this thread writes the listener, so reading it here needs no lock.
    if (camera == nullptr)
        listen(context.audio_volume, context.audio_paused, listener_, listener_facing_);
    else
        listen(context.audio_volume, context.audio_paused, camera->position(), camera->object().rotation());
}

void SoundMixer::set_player_volume(float volume) {
    if (std::isfinite(volume)) player_volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void SoundMixer::mix(float* stereo, int frames) {
    if (frames <= 0) return;
    std::lock_guard<std::mutex> hold(lock_);
    const float start_level = level_;
    const float target = paused_ ? 0.0f : volume_;
    // A pause lets the voices run on while the level falls to 0 over one call, then holds them.
    if (paused_ && start_level == 0.0f) {
        std::fill(stereo, stereo + 2 * static_cast<std::size_t>(frames), 0.0f);
        return;
    }
    choose_audible();
    const float step = (target - start_level) / static_cast<float>(frames);
    for (int done = 0; done < frames;) {
        const int n = std::min(kChunkFrames, frames - done);
        for (std::array<float, kChunkFrames>* sum : {&mono_, &left_, &right_})
            std::fill(sum->begin(), sum->begin() + n, 0.0f);
        for (Voice& v : voices_)
            if (v.sound != nullptr && !v.paused) play_voice(v, Chunk{n, done, frames});
        for (int i = 0; i < n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const float level = start_level + step * static_cast<float>(done + i + 1);
            // Many loud voices at once bend softly into range instead of clipping hard.
            stereo[2 * (done + i)] = std::tanh((mono_[k] + left_[k]) * level);
            stereo[2 * (done + i) + 1] = std::tanh((mono_[k] + right_[k]) * level);
        }
        done += n;
    }
    for (Voice& v : voices_) {
        v.left_was = v.left;
        v.right_was = v.right;
    }
    level_ = target;
}

std::vector<SoundMixer::VoiceState> SoundMixer::voices() const {
    std::vector<VoiceState> out;
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<const Voice*> playing;
    for (const Voice& v : voices_)
        if (v.sound != nullptr) playing.push_back(&v);
    std::sort(playing.begin(), playing.end(),
              [](const Voice* a, const Voice* b) { return a->order < b->order; });
    for (const Voice* v : playing)
        out.push_back(VoiceState{v->source, v->sound->name, v->sound->kind, v->one_shot, v->looping,
                                 v->paused, v->audible, v->priority, v->gain, v->pan});
    return out;
}

const SoundMixer::Sound& SoundMixer::sound_for(const AudioClip& clip) {
    for (const std::unique_ptr<Sound>& s : sounds_)
        if (s->name == clip.name && s->clip_seconds == clip.length_seconds) return *s;
    auto sound = std::make_unique<Sound>();
    sound->name = clip.name;
    sound->clip_seconds = clip.length_seconds;
    sound->kind = SoundSynth::kind_of(clip.name);
    sound->samples = SoundSynth::render(sound->kind, clip.length_seconds, SoundSynth::seed_of(clip.name));
    sounds_.push_back(std::move(sound));
    return *sounds_.back();
}

SoundMixer::Voice* SoundMixer::own_voice(std::uint64_t source) {
    for (Voice& v : voices_)
        if (v.sound != nullptr && !v.one_shot && v.source == source) return &v;
    return nullptr;
}

SoundMixer::Voice* SoundMixer::slot_for(int priority) {
    Voice* least = nullptr;
    for (Voice& v : voices_) {
        if (v.sound == nullptr) return &v;
        // A held voice gives way before a sounding one, an old one before a new one.
        if (least == nullptr || v.priority > least->priority ||
            (v.priority == least->priority &&
             (v.paused != least->paused ? v.paused : v.order < least->order)))
            least = &v;
    }
    return least->priority >= priority ? least : nullptr;
}

float SoundMixer::distance_gain(Vec3 point) const {
    const float distance = length(point - listener_);
    // Not a number (a point that is not one) falls through as unheard.
    if (!(distance < kFarDistance)) return 0.0f;
    return distance <= kNearDistance ? 1.0f : kNearDistance / distance;
}

float SoundMixer::pan_of(Vec3 point) const {
    const Vec3 to = point - listener_;
    const float distance = length(to);
    // At the listener, or a point that is not one: the middle.
    if (!(distance > 0.0f) || !std::isfinite(distance)) return 0.0f;
    // Within arm's reach the side fades to the middle, so a sound played where the listener stands
    // does not leap from ear to ear as he steps past it.
    const float side = dot(to, listener_right_) / std::max(distance, kNearDistance);
    return std::clamp(side, -1.0f, 1.0f);
}

void SoundMixer::place(Voice& v) const {
    v.gain = distance_gain(v.point);
    v.pan = pan_of(v.point);
    // Constant power: left² + right² stays what it is in the middle, where each ear hears the voice
    // at its own level, so a sound moving round the listener is as loud on every side.
    constexpr float kQuarterTurn = 1.57079633f;
    constexpr float kRootTwo = 1.41421356f;
    const float angle = (v.pan + 1.0f) * 0.5f * kQuarterTurn;
    v.left = v.gain * kRootTwo * std::cos(angle);
    v.right = v.gain * kRootTwo * std::sin(angle);
}

void SoundMixer::choose_audible() {
    int count = 0;
    for (int i = 0; i < kTrackedVoices; ++i) {
        Voice& v = voices_[static_cast<std::size_t>(i)];
        // Not heard in the last pull: nothing to glide from.
        if (!v.audible) {
            v.left_was = v.left;
            v.right_was = v.right;
        }
        v.audible = false;
        if (v.sound != nullptr && !v.paused) ranking_[static_cast<std::size_t>(count++)] = i;
    }
    std::sort(ranking_.begin(), ranking_.begin() + count, [this](int a, int b) {
        const Voice& va = voices_[static_cast<std::size_t>(a)];
        const Voice& vb = voices_[static_cast<std::size_t>(b)];
        if (va.priority != vb.priority) return va.priority < vb.priority;
        return va.gain != vb.gain ? va.gain > vb.gain : va.order > vb.order;
    });
    for (int i = 0; i < std::min(count, kAudibleVoices); ++i)
        voices_[static_cast<std::size_t>(ranking_[static_cast<std::size_t>(i)])].audible = true;
}

void SoundMixer::play_voice(Voice& v, Chunk chunk) {
    const std::vector<float>& samples = v.sound->samples;
    const std::size_t length = samples.size();
    if (length == 0) {
        v = Voice{};
        return;
    }
    const float per_frame = 1.0f / static_cast<float>(chunk.total);
    const float left_step = (v.left - v.left_was) * per_frame;
    const float right_step = (v.right - v.right_was) * per_frame;
    const auto ear_at = [&](float was, float step_per_frame, int i) {
        return was + step_per_frame * static_cast<float>(chunk.first + i + 1);
    };
    const bool heard =
        v.audible && (v.left > 0.0f || v.right > 0.0f || v.left_was > 0.0f || v.right_was > 0.0f);
    for (int i = 0; i < chunk.frames;) {
        const std::size_t run = std::min(static_cast<std::size_t>(chunk.frames - i), length - v.position);
        const float* from = samples.data() + v.position;
        const auto at = static_cast<std::size_t>(i);
        if (heard && !v.at_point) {
            add_gliding(mono_.data() + at, from, run, ear_at(v.left_was, left_step, i), left_step);
        } else if (heard) {
            add_gliding(left_.data() + at, right_.data() + at, from, run,
                        Glide{ear_at(v.left_was, left_step, i), left_step},
                        Glide{ear_at(v.right_was, right_step, i), right_step});
        }
        v.position += run;
        i += static_cast<int>(run);
        if (v.position < length) continue;
        if (!v.looping) {
            v = Voice{};
            return;
        }
        v.position = 0;
    }
}

}  // namespace hero_city
