// The game's sounds, rendered from oscillators, filtered noise and envelopes.
#include "backends/desktop/sound_synth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>

namespace hero_city {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr double kRate = SoundSynth::kSampleRate;
/// Every note fades out over its last few milliseconds, so none ends in a click.
constexpr double kNoteTailSeconds = 0.005;

struct KindWord {
    std::string_view word;
    SoundKind kind;
};

/// First match wins: "Jet Start" must be the take-off, not the flight, "Start Button Click" a click,
/// and "Ambient Music" a bed under the theme rather than a second tune.
constexpr KindWord kKindWords[] = {
    {"click", SoundKind::Click},      {"button", SoundKind::Click},   {"ambien", SoundKind::Ambience},
    {"theme", SoundKind::Music},      {"music", SoundKind::Music},    {"beam", SoundKind::BeamHum},
    {"laser", SoundKind::BeamHum},    {"lazer", SoundKind::BeamHum},  {"explo", SoundKind::Explosion},
    {"blast", SoundKind::Explosion},  {"shot", SoundKind::Shot},      {"gun", SoundKind::Shot},
    {"rifle", SoundKind::Shot},       {"coin", SoundKind::CoinChime}, {"step", SoundKind::Footsteps},
    {"foot", SoundKind::Footsteps},   {"start", SoundKind::JetStart}, {"engine", SoundKind::JetStart},
    {"jet", SoundKind::Jet},          {"flight", SoundKind::Jet},     {"panel", SoundKind::Whoosh},
    {"whoosh", SoundKind::Whoosh},    {"countdown", SoundKind::Beep}, {"beep", SoundKind::Beep},
    {"complete", SoundKind::Fanfare}, {"freed", SoundKind::Fanfare},  {"win", SoundKind::Fanfare},
    {"fail", SoundKind::Failure},     {"lose", SoundKind::Failure},   {"loose", SoundKind::Failure},
    {"soldier", SoundKind::Voice},    {"voice", SoundKind::Voice},
};

double note_hz(int midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0); }

/// A frequency moved to a whole number of cycles over `seconds`, so a sustained sound's last sample
/// runs into its first.
double looping_hz(double hz, double seconds) { return std::max(1.0, std::round(hz * seconds)) / seconds; }

enum class Wave { Sine, Triangle, Square, Saw };

/// `phase` in cycles.
double wave(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(p - 0.5);
        case Wave::Square:
            return p < 0.5 ? 1.0 : -1.0;
        case Wave::Saw:
            return 2.0 * p - 1.0;
    }
    return 0.0;
}

/// Small and seedable: the same seed gives the same noise on every machine.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

/// A one-pole low-pass whose cut-off may move sample by sample, or stay where it was made.
class LowPass {
public:
    LowPass() = default;
    explicit LowPass(double cutoff_hz) : a_(coefficient(cutoff_hz)) {}
    double run(double x) {
        y_ += a_ * (x - y_);
        return y_;
    }
    double run(double x, double cutoff_hz) {
        tune(cutoff_hz);
        return run(x);
    }
    void tune(double cutoff_hz) { a_ = coefficient(cutoff_hz); }

private:
    static double coefficient(double cutoff_hz) { return 1.0 - std::exp(-kTwoPi * cutoff_hz / kRate); }
    double a_ = 1.0;
    double y_ = 0.0;
};

/// Attack ramp, exponential decay (none when `decay_tau` is 0) and a linear release at the end.
struct Envelope {
    double attack = 0.001;              ///< seconds to full level
    double decay_tau = 0.0;             ///< seconds per 1/e of level; 0: held
    double release = kNoteTailSeconds;  ///< seconds of fade before the end

    double at(double t, double length) const {
        double level = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
        if (decay_tau > 0.0) level *= std::exp(-t / decay_tau);
        if (release > 0.0) level *= std::clamp((length - t) / release, 0.0, 1.0);
        return level;
    }
};

/// The sound being rendered. A sustained one wraps what runs past its end onto its start, so a tail
/// rings on into the next pass of the loop; a one-shot cuts it.
class Canvas {
public:
    Canvas(double seconds, bool wraps)
        : samples_(static_cast<std::size_t>(std::llround(seconds * kRate)), 0.0f), wraps_(wraps) {}

    std::size_t frames() const { return samples_.size(); }
    double seconds() const { return static_cast<double>(samples_.size()) / kRate; }

    void add(std::size_t index, double value) {
        if (samples_.empty()) return;
        if (wraps_) index %= samples_.size();
        if (index < samples_.size()) samples_[index] += static_cast<float>(value);
    }
    void set(std::size_t index, double value) { samples_[index] = static_cast<float>(value); }

    /// A tone from `start` for `length` seconds gliding from `hz` to `end_hz`.
    void tone(double start, double length, double hz, double end_hz, double amp, Wave w, Envelope env) {
        const std::size_t first = at(start);
        const auto count = static_cast<std::size_t>(length * kRate);
        double phase = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += (hz + (end_hz - hz) * t / length) / kRate;
            add(first + i, amp * env.at(t, length) * wave(w, phase));
        }
    }

    /// Noise through a low-pass gliding from `cutoff` to `end_cutoff`; `high` keeps what the filter
    /// takes away instead (a hiss).
    void noise(double start, double length, double amp, double cutoff, double end_cutoff, bool high,
               Envelope env, NoiseSource& source) {
        const std::size_t first = at(start);
        const auto count = static_cast<std::size_t>(length * kRate);
        LowPass filter;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double x = source.next();
            const double low = filter.run(x, cutoff + (end_cutoff - cutoff) * t / length);
            add(first + i, amp * env.at(t, length) * (high ? x - low : low));
        }
    }

    /// Scaled so its loudest sample is `peak`; a silent rendering stays silent.
    std::vector<float> take(float peak) {
        float loudest = 0.0f;
        for (float s : samples_)
            loudest = std::max(loudest, std::abs(s));
        if (loudest > 0.0f) {
            const float gain = peak / loudest;
            for (float& s : samples_)
                s *= gain;
        }
        return std::move(samples_);
    }

private:
    static std::size_t at(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate); }

    std::vector<float> samples_;
    bool wraps_;
};

/// Runs a filter over a sustained sound twice and keeps the second pass, so the filter's state where
/// the loop starts is the state it reached at the loop's end.
template <class Sample>
void render_looped(Canvas& c, Sample sample) {
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < c.frames(); ++i) {
            const double value = sample(static_cast<double>(i) / kRate);
            if (pass == 1) c.set(i, value);
        }
}

void click(Canvas& c, std::uint32_t /*seed*/, NoiseSource& noise) {
    c.tone(0.0, c.seconds(), 1800.0, 1700.0, 1.0, Wave::Sine, {0.0005, 0.006, kNoteTailSeconds});
    c.noise(0.0, std::min(0.01, c.seconds()), 0.3, 6000.0, 6000.0, false, {0.0002, 0.002, 0.001}, noise);
}

void shot(Canvas& c, std::uint32_t /*seed*/, NoiseSource& noise) {
    c.noise(0.0, c.seconds(), 1.0, 9000.0, 1500.0, false, {0.0005, 0.045, kNoteTailSeconds}, noise);
    c.tone(0.0, c.seconds(), 160.0, 55.0, 0.8, Wave::Sine, {0.0005, 0.06, kNoteTailSeconds});
}

void beam_hum(Canvas& c, std::uint32_t seed, NoiseSource& /*noise*/) {
    const double len = c.seconds();
    const double base = looping_hz(100.0 + static_cast<double>(seed % 20), len);
    const double second = looping_hz(base * 2.0 + 1.5, len);
    const double third = looping_hz(base * 3.0 - 2.0, len);
    const double wobble = looping_hz(6.0, len);
    LowPass soften;
    render_looped(c, [&](double t) {
        const double buzz = soften.run(wave(Wave::Saw, base * t), 1400.0);
        const double body =
            0.6 * buzz + 0.3 * std::sin(kTwoPi * second * t) + 0.2 * std::sin(kTwoPi * third * t);
        return body * (0.8 + 0.2 * std::sin(kTwoPi * wobble * t));
    });
}

void explosion(Canvas& c, std::uint32_t /*seed*/, NoiseSource& noise) {
    const double len = c.seconds();
    c.noise(0.0, len, 1.0, 3000.0, 200.0, false, {0.003, 0.45, 0.05}, noise);
    c.tone(0.0, len, 60.0, 35.0, 0.7, Wave::Sine, {0.005, 0.6, 0.05});
    c.noise(0.05, std::max(0.0, len - 0.05), 0.3, 2500.0, 2500.0, true, {0.002, 0.1, 0.02}, noise);
}

void coin_chime(Canvas& c, std::uint32_t /*seed*/, NoiseSource& /*noise*/) {
    const double len = c.seconds();
    const double step = std::min(0.08, len / 3.0);
    for (const auto& [start, hz, tau] : {std::array{0.0, 988.0, 0.15}, std::array{step, 1319.0, 0.1}}) {
        const double length = std::max(0.0, len - start);
        c.tone(start, length, hz, hz, 1.0, Wave::Sine, {0.001, tau, kNoteTailSeconds});
        c.tone(start, length, hz * 3.0, hz * 3.0, 0.25, Wave::Sine, {0.001, tau / 2.0, kNoteTailSeconds});
    }
}

void footsteps(Canvas& c, std::uint32_t /*seed*/, NoiseSource& noise) {
    const double len = c.seconds();
    for (const double start : {0.0, len / 2.0}) {
        c.noise(start, 0.2, 1.0, 400.0, 150.0, false, {0.002, 0.04, 0.02}, noise);
        c.tone(start, 0.15, 90.0, 60.0, 0.5, Wave::Sine, {0.002, 0.03, 0.02});
    }
}

void jet(Canvas& c, std::uint32_t /*seed*/, NoiseSource& noise) {
    const double len = c.seconds();
    const double whine = looping_hz(1400.0, len);
    const double sway = looping_hz(0.5, len);
    LowPass roar;
    LowPass hiss;
    render_looped(c, [&](double t) {
        const double x = noise.next();
        const double body = roar.run(x, 1200.0);
        const double air = x - hiss.run(x, 5000.0);
        return 0.8 * body + 0.15 * air +
               0.12 * std::sin(kTwoPi * whine * t + 3.0 * std::sin(kTwoPi * sway * t));
    });
}

void jet_start(Canvas& c, std::uint32_t /*seed*/, NoiseSource& noise) {
    const double len = c.seconds();
    const Envelope swell{len * 0.3, 0.0, len * 0.2};
    c.tone(0.0, len, 250.0, 1400.0, 0.5, Wave::Sine, swell);
    c.noise(0.0, len, 0.7, 300.0, 1500.0, false, {len * 0.6, 0.0, len * 0.2}, noise);
}

void whoosh(Canvas& c, std::uint32_t /*seed*/, NoiseSource& noise) {
    const double len = c.seconds();
    c.noise(0.0, len, 1.0, 400.0, 4000.0, false, {len / 2.0, 0.0, len / 2.0}, noise);
}

void beep(Canvas& c, std::uint32_t /*seed*/, NoiseSource& /*noise*/) {
    const double length = std::min(0.15, c.seconds());
    c.tone(0.0, length, 880.0, 880.0, 1.0, Wave::Sine, {0.002, 0.0, 0.02});
    c.tone(0.0, length, 2640.0, 2640.0, 0.2, Wave::Sine, {0.002, 0.0, 0.02});
}

/// Notes of `step` seconds each, the last one held to the end of the sound.
void melody(Canvas& c, std::initializer_list<int> notes, double step, double amp, double last_tau) {
    double start = 0.0;
    const auto last = notes.end() - 1;
    for (auto note = notes.begin(); note != notes.end(); ++note, start += step) {
        if (start >= c.seconds()) return;
        const bool held = note == last;
        const double length = held ? c.seconds() - start : step * 1.6;
        const Envelope env{0.004, held ? last_tau : step, held ? 0.1 : kNoteTailSeconds};
        const double hz = note_hz(*note);
        c.tone(start, length, hz, hz, amp, Wave::Triangle, env);
        c.tone(start, length, hz, hz, amp * 0.25, Wave::Square, env);
    }
}

void fanfare(Canvas& c, std::uint32_t seed, NoiseSource& /*noise*/) {
    const int key = 72 + static_cast<int>(seed % 3);
    melody(c, {key, key + 4, key + 7, key + 12}, 0.15, 1.0, 0.8);
}

void failure(Canvas& c, std::uint32_t /*seed*/, NoiseSource& /*noise*/) {
    melody(c, {67, 66, 65, 64}, 0.35, 1.0, 1.0);
}

void voice(Canvas& c, std::uint32_t seed, NoiseSource& noise) {
    const double len = c.seconds();
    const double pitch = 120.0 + static_cast<double>(seed % 50);
    const int syllables = std::max(1, static_cast<int>(len / 0.15));
    const double syllable = len / syllables;
    LowPass low;
    LowPass high;
    double phase = 0.0;
    for (std::size_t i = 0; i < c.frames(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const int n = std::min(syllables - 1, static_cast<int>(t / syllable));
        const double in_syllable = (t - n * syllable) / syllable;
        phase += pitch * (1.0 + 0.15 * ((seed >> (n % 32)) & 1u) - 0.1 * in_syllable) / kRate;
        const double buzz = wave(Wave::Saw, phase) + 0.2 * noise.next();
        // A radio's narrow band: what passes 1500 Hz, less what passes 400 Hz.
        const double band = low.run(buzz, 1500.0) - high.run(buzz, 400.0);
        c.set(i, band * std::sin(3.14159265358979 * in_syllable));
    }
}

/// The theme's shape from the seed: one of two chord rounds, its tempo and its key.
struct Theme {
    double beats_per_minute;
    std::array<int, 4> roots;  ///< bass notes of the four bars; the first bar's chord is minor
    int transpose;

    static Theme from(std::uint32_t seed) {
        Theme t{};
        t.beats_per_minute = (seed & 2u) != 0 ? 132.0 : 120.0;
        if ((seed & 1u) != 0) {
            t.roots = {45, 41, 48, 43};  // A minor, F, C, G
        } else {
            t.roots = {38, 46, 41, 48};  // D minor, B flat, F, C
        }
        t.transpose = static_cast<int>((seed >> 2) % 3u);
        return t;
    }
    static constexpr int kBars = 4;
    static constexpr int kBeatsPerBar = 4;
    double beat_seconds() const { return 60.0 / beats_per_minute; }
    double seconds() const { return beat_seconds() * kBars * kBeatsPerBar; }
};

void music(Canvas& c, std::uint32_t seed, NoiseSource& noise) {
    const Theme theme = Theme::from(seed);
    const double beat = theme.beat_seconds();
    const double eighth = beat / 2.0;
    // Where the melody walks over each bar's chord, an index into root, third, fifth, octave; -1 rests.
    constexpr std::array<std::array<int, 8>, 2> kTunes = {std::array<int, 8>{0, 1, 2, 1, 2, 3, 2, -1},
                                                          std::array<int, 8>{2, -1, 1, 2, 3, 2, 1, 0}};
    for (int bar = 0; bar < Theme::kBars; ++bar) {
        const int root = theme.roots[static_cast<std::size_t>(bar)] + theme.transpose;
        const std::array<int, 4> chord = {0, bar == 0 ? 3 : 4, 7, 12};
        const double bar_start = bar * Theme::kBeatsPerBar * beat;
        for (int i = 0; i < 3; ++i) {
            const double hz = note_hz(root + 24 + chord[static_cast<std::size_t>(i)]);
            c.tone(bar_start, Theme::kBeatsPerBar * beat, hz, hz, 0.12, Wave::Triangle, {0.08, 0.0, 0.3});
        }
        const auto& tune = kTunes[static_cast<std::size_t>((seed >> 3) + static_cast<unsigned>(bar)) % 2u];
        for (int step = 0; step < 8; ++step) {
            const double start = bar_start + step * eighth;
            const double bass = note_hz(root + (step % 2 == 0 ? 0 : 12));
            c.tone(start, eighth, bass, bass, 0.35, Wave::Square, {0.003, 0.15, 0.02});
            if (const int degree = tune[static_cast<std::size_t>(step)]; degree >= 0) {
                const double lead = note_hz(root + 36 + chord[static_cast<std::size_t>(degree)]);
                c.tone(start, eighth * 0.9, lead, lead, 0.2, Wave::Triangle, {0.005, 0.25, 0.02});
            }
            c.noise(start, 0.05, 0.12, 6000.0, 6000.0, true, {0.001, 0.015, 0.01}, noise);
        }
        for (int b = 0; b < Theme::kBeatsPerBar; ++b) {
            const double start = bar_start + b * beat;
            if (b % 2 == 0) {
                c.tone(start, 0.25, 140.0, 45.0, 0.8, Wave::Sine, {0.002, 0.1, 0.02});
            } else {
                c.noise(start, 0.2, 0.35, 5000.0, 5000.0, false, {0.001, 0.07, 0.02}, noise);
                c.tone(start, 0.2, 190.0, 180.0, 0.2, Wave::Sine, {0.001, 0.05, 0.02});
            }
        }
    }
}

/// A far car's horn: two honks of a major third, soft as it is far.
void far_horn(Canvas& c, double start, double amp) {
    for (const auto& [offset, length] : {std::array{0.0, 0.22}, std::array{0.36, 0.5}}) {
        for (const double hz : {392.0, 494.0}) {
            c.tone(start + offset, length, hz, hz, amp, Wave::Triangle, {0.02, 0.0, 0.06});
        }
    }
}

/// A far siren wailing up and down, fading in and out; a short loop gets a shorter wail.
void far_siren(Canvas& c, double start, double amp) {
    const double length = std::min(6.0, c.seconds());
    const Envelope env{length * 0.3, 0.0, length * 0.4};
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += (720.0 + 220.0 * std::sin(kTwoPi * 0.35 * t)) / kRate;
        c.add(first + i, amp * env.at(t, length) * wave(Wave::Sine, phase));
    }
}

/// The city heard from above its streets: the low rumble of traffic thickening and thinning, wind in
/// gusts, and once each pass a far horn and a far siren. The noise repeats with the loop and every
/// swell turns whole cycles over it, so the end runs into the start with no seam.
void ambience(Canvas& c, std::uint32_t seed, NoiseSource& noise) {
    const double len = c.seconds();
    std::vector<double> white(c.frames());
    for (double& x : white)
        x = noise.next();
    const double traffic_swell = looping_hz(0.07, len);
    const double gust = looping_hz(0.15, len);
    const double flurry = looping_hz(0.4, len);
    // Two poles for the rumble: the road's roar with the hiss of its tyres taken away.
    LowPass rumble(160.0);
    LowPass rumble_deeper(160.0);
    // Two poles for the wind too: far off, its whistle is lost and only the rush is left.
    LowPass wind;
    LowPass wind_deeper;
    LowPass wind_floor(150.0);
    // The swells move over seconds: a step every 32 samples is as smooth to the ear and spares most
    // of the sines and filter tunings of a long rendering.
    constexpr std::size_t kSwellStep = 32;
    double strength = 0.0;
    double traffic = 0.0;
    render_looped(c, [&](double t) {
        const auto i = static_cast<std::size_t>(std::llround(t * kRate));
        if (i % kSwellStep == 0) {
            strength = 0.5 + 0.3 * std::sin(kTwoPi * gust * t) + 0.2 * std::sin(kTwoPi * flurry * t + 1.3);
            traffic = 0.75 + 0.25 * std::sin(kTwoPi * traffic_swell * t);
            wind.tune(300.0 + 500.0 * strength);
            wind_deeper.tune(300.0 + 500.0 * strength);
        }
        const double x = white[i % white.size()];
        const double road = rumble_deeper.run(rumble.run(x));
        const double air = wind_deeper.run(wind.run(x)) - wind_floor.run(x);
        return 2.5 * traffic * road + 0.7 * strength * air;
    });
    const double shift = static_cast<double>(seed % 8) / 40.0;
    far_horn(c, len * (0.15 + shift), 0.035);
    far_siren(c, len * (0.5 + shift), 0.03);
}

using Render = void (*)(Canvas&, std::uint32_t seed, NoiseSource&);

struct KindShape {
    SoundKind kind;
    Render render;
    bool sustained;
    double default_seconds;  ///< when the clip gives no length
    float peak;              ///< the loudest sample after rendering; sets the kinds' balance in a mix
};

constexpr KindShape kShapes[] = {
    {SoundKind::Click, click, false, 0.06, 0.5f},
    {SoundKind::Shot, shot, false, 0.35, 0.8f},
    {SoundKind::BeamHum, beam_hum, true, 2.0, 0.45f},
    {SoundKind::Explosion, explosion, false, 2.0, 0.9f},
    {SoundKind::CoinChime, coin_chime, false, 0.5, 0.6f},
    {SoundKind::Footsteps, footsteps, true, 1.0, 0.5f},
    {SoundKind::Jet, jet, true, 4.0, 0.5f},
    {SoundKind::JetStart, jet_start, false, 1.5, 0.7f},
    {SoundKind::Whoosh, whoosh, false, 0.4, 0.5f},
    {SoundKind::Beep, beep, true, 1.0, 0.5f},
    {SoundKind::Fanfare, fanfare, false, 3.0, 0.6f},
    {SoundKind::Failure, failure, false, 3.0, 0.55f},
    {SoundKind::Voice, voice, false, 0.7, 0.5f},
    {SoundKind::Music, music, true, 0.0, 0.4f},  // the theme sets its length
    // Quiet: a bed under the theme and the level's own sounds.
    {SoundKind::Ambience, ambience, true, SoundSynth::kLongestAmbienceSeconds, 0.2f},
};

const KindShape& shape(SoundKind kind) {
    for (const KindShape& s : kShapes)
        if (s.kind == kind) return s;
    return kShapes[0];
}

}  // namespace

SoundKind SoundSynth::kind_of(std::string_view clip_name) {
    std::string lower(clip_name);
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const KindWord& w : kKindWords)
        if (lower.find(w.word) != std::string::npos) return w.kind;
    return SoundKind::Click;
}

bool SoundSynth::sustained(SoundKind kind) { return shape(kind).sustained; }

double SoundSynth::rendered_seconds(SoundKind kind, float clip_seconds, std::uint32_t seed) {
    if (kind == SoundKind::Music) return Theme::from(seed).seconds();
    if (!std::isfinite(clip_seconds) || clip_seconds <= 0.0f) return shape(kind).default_seconds;
    const double longest = kind == SoundKind::Ambience ? kLongestAmbienceSeconds : kLongestSeconds;
    return std::clamp(static_cast<double>(clip_seconds), kShortestSeconds, longest);
}

std::vector<float> SoundSynth::render(SoundKind kind, float clip_seconds, std::uint32_t seed) {
    const KindShape& s = shape(kind);
    Canvas c(rendered_seconds(kind, clip_seconds, seed), s.sustained);
    NoiseSource noise(seed);
    s.render(c, seed, noise);
    return c.take(s.peak);
}

std::uint32_t SoundSynth::seed_of(std::string_view clip_name) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char ch : clip_name) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace hero_city
