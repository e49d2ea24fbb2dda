// The speaker's thread mixing a busy level: the theme, the city's ambience, the beam, the jet, the
// countdown and a stream of explosions and soldiers' voices around a turning listener, more voices than
// are heard. What one pull costs next to a bare loop summing the same heard voices into both ears, its
// share of the audio thread's time, and whether steady pulls and the main thread's steady events touch
// the heap. Exits non-zero when they do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "bench_main.h"
#include "keeping_reporter.h"

#if HERO_CITY_DESKTOP
#include "backends/desktop/sound_mixer.h"

namespace hero_city {
namespace {

constexpr std::size_t kPullFrames = 1024;  // what SDL asks for at a time
constexpr int kOneShotVoices = 40;
constexpr int kCheckedPulls = 200;

AudioClipRef clip(const char* name, float seconds) {
    return std::make_shared<const AudioClip>(AudioClip{name, seconds});
}

/// A level at its busiest: five looping sources and a stream of one-shots at points around the hero,
/// each one-shot started again on every pull (the oldest giving way), so the table stays full.
class BusyLevel {
public:
    BusyLevel() {
        const AudioClipRef loops[] = {clip("Hero City Theme", 96.0f), clip("City Ambience", 120.0f),
                                      clip("Beam Hum", 2.0f), clip("Jet Flight", 4.0f),
                                      clip("CountDown", 1.0f)};
        std::uint64_t source = 1;
        for (const AudioClipRef& c : loops) {
            AudioEvent e;
            e.kind = AudioEventKind::Play;
            e.clip = c;
            e.source = source++;
            e.loop = true;
            e.priority = c->name == "Hero City Theme" ? 200 : 128;
            mixer.on_event(e);
        }
        for (int i = 0; i < kOneShotVoices; ++i)
            one_shot(i);
        mixer.listen(1.0f, false, Vec3{});
        for (int i = 0; i < 20; ++i)
            pull();
    }

    /// The main thread's share of a frame: a one-shot at a point, the listener moving and turning, so
    /// every voice at a point glides to a new side in each pull.
    void frame(int n) {
        one_shot(n);
        mixer.listen(1.0f, false, Vec3{static_cast<float>(n % 50), 0.0f, 0.0f},
                     euler(0.0f, static_cast<float>((n * 7) % 360), 0.0f));
    }
    void pull() { mixer.mix(out.data(), static_cast<int>(kPullFrames)); }

    SoundMixer mixer;
    std::vector<float> out = std::vector<float>(2 * kPullFrames);

private:
    void one_shot(int n) {
        AudioEvent e;
        e.kind = AudioEventKind::OneShot;
        e.clip = n % 2 == 0 ? explosion_ : voice_;
        e.at_point = true;
        e.position = Vec3{static_cast<float>(n % 30), 0.0f, static_cast<float>(n % 7)};
        mixer.on_event(e);
    }
    AudioClipRef explosion_ = clip("Explosion", 2.0f);
    AudioClipRef voice_ = clip("Soldier Contact", 0.8f);
};

void BM_MixerPull(benchmark::State& state) {
    BusyLevel level;
    int n = 0;
    for (auto _ : state) {
        level.frame(n++);
        level.pull();
        benchmark::DoNotOptimize(level.out.data());
    }
}

/// The yardstick: the same number of heard voices, their samples scaled by a fixed level for each ear
/// and summed into both over a pull, bent into range and written out, with none of the table,
/// priorities, events or gliding levels around it.
void BM_BareSum(benchmark::State& state) {
    std::vector<std::vector<float>> sounds;
    for (int i = 0; i < SoundMixer::kAudibleVoices; ++i)
        sounds.push_back(SoundSynth::render(i % 2 == 0 ? SoundKind::Explosion : SoundKind::Voice, 2.0f, 1));
    std::vector<std::size_t> at(sounds.size(), 0);
    std::vector<float> left(kPullFrames);
    std::vector<float> right(kPullFrames);
    std::vector<float> out(2 * kPullFrames);
    for (auto _ : state) {
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        for (std::size_t v = 0; v < sounds.size(); ++v) {
            const std::vector<float>& s = sounds[v];
            const float to_left = 0.2f + 0.05f * static_cast<float>(v % 5);
            const float to_right = 0.7f - to_left;
            // In runs up to the sound's end, then on from its start: the plainest loop a compiler can
            // make fast.
            std::size_t pos = at[v];
            for (std::size_t i = 0; i < kPullFrames;) {
                const std::size_t run = std::min(kPullFrames - i, s.size() - pos);
                for (std::size_t k = 0; k < run; ++k) {
                    left[i + k] += s[pos + k] * to_left;
                    right[i + k] += s[pos + k] * to_right;
                }
                i += run;
                pos = pos + run == s.size() ? 0 : pos + run;
            }
            at[v] = pos;
        }
        for (std::size_t i = 0; i < kPullFrames; ++i) {
            out[2 * i] = std::tanh(left[i]);
            out[2 * i + 1] = std::tanh(right[i]);
        }
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_MixerPull);
BENCHMARK(BM_BareSum);

}  // namespace
}  // namespace hero_city

int main(int argc, char** argv) {
    using namespace hero_city;
    bench::KeepingReporter reporter;
    if (!bench::run_benchmarks(argc, argv, &reporter)) return 1;

    const double pull = reporter.mean("BM_MixerPull/");
    const double bare = reporter.mean("BM_BareSum/");
    const double pull_ns = 1e9 * kPullFrames / SoundSynth::kSampleRate;
    if (pull > 0.0 && bare > 0.0)
        std::printf(
            "a pull of %zu frames with %d voices (%d heard): %.0f ns, bare sum %.0f ns: %.2fx (goal 2x or "
            "less); %.2f%% of the %.0f us it plays for\n",
            kPullFrames, SoundMixer::kTrackedVoices, SoundMixer::kAudibleVoices, pull, bare, pull / bare,
            100.0 * pull / pull_ns, pull_ns / 1000.0);

    BusyLevel level;
    const std::uint64_t before = bench::g_allocations.load();
    for (int i = 0; i < kCheckedPulls; ++i) {
        level.frame(i);
        level.pull();
    }
    const std::uint64_t allocations = bench::g_allocations.load() - before;
    const std::vector<SoundMixer::VoiceState> voices = level.mixer.voices();
    const auto heard = static_cast<int>(std::count_if(
        voices.begin(), voices.end(), [](const SoundMixer::VoiceState& v) { return v.audible; }));
    std::printf("steady pulls and frames of a busy level: %llu allocations in %d, %d voices heard\n",
                static_cast<unsigned long long>(allocations), kCheckedPulls, heard);
    bool failed = false;
    if (allocations > 0) {
        std::fprintf(stderr, "FAILED: a steady pull or frame of the mixer allocates on the heap\n");
        failed = true;
    }
    if (heard < SoundMixer::kAudibleVoices) {
        std::fprintf(
            stderr,
            "FAILED: fewer voices heard than the mixer can play, so the busy case was not measured\n");
        failed = true;
    }
    return failed ? 1 : 0;
}

#else

int main() {
    std::printf("this build has no speaker; nothing to measure\n");
    return 0;
}

#endif
