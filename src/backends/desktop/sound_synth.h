// Sounds made in code from what a clip is called: tones, noise bursts and envelopes, no recordings.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace hero_city {

/// What a clip sounds like. Sustained kinds repeat without a seam, so a looping source can wrap them.
enum class SoundKind {
    Click,      ///< a button or typed letter; also any clip whose name says nothing
    Shot,       ///< a gun
    BeamHum,    ///< the beam while it fires (sustained)
    Explosion,  ///< a destroyed target
    CoinChime,  ///< coins paid
    Footsteps,  ///< walking (sustained)
    Jet,        ///< the flight's roar (sustained)
    JetStart,   ///< the engines lighting at take-off
    Whoosh,     ///< a panel opening
    Beep,       ///< the countdown warning (sustained: one beep a second)
    Fanfare,    ///< a level won, a hero freed
    Failure,    ///< a level lost
    Voice,      ///< a soldier's call-out
    Music,      ///< a theme of a few bars (sustained)
    Ambience,   ///< the city far off: traffic, wind, now and then a horn and a siren (sustained)
};

/// Mono samples in -1..1 at `kSampleRate`. Pure: the same kind, length and seed give the same samples.
class SoundSynth {
public:
    static constexpr int kSampleRate = 48000;
    /// Seconds a rendered sound may last; a longer sustained clip wraps its rendering, a longer
    /// one-shot has faded long before.
    static constexpr double kLongestSeconds = 10.0;
    static constexpr double kShortestSeconds = 0.02;
    /// The city's ambience may run longer before it repeats, so its far horn comes round seldom.
    static constexpr double kLongestAmbienceSeconds = 24.0;

    /// The kind from words in the clip's name, in any case ("Beam Hum", "Level Complete"); Click when
    /// the name has none of them.
    static SoundKind kind_of(std::string_view clip_name);
    /// Whether the kind is made to repeat seamlessly.
    static bool sustained(SoundKind kind);
    /// How long the rendering of a clip of `clip_seconds` lasts: the clip's length within
    /// `kShortestSeconds`..`kLongestSeconds` (`kLongestAmbienceSeconds` for Ambience), the kind's own
    /// length when the clip gives none (0, negative or not a number); for Music always the theme's
    /// bars, which the clip's loop repeats.
    static double rendered_seconds(SoundKind kind, float clip_seconds, std::uint32_t seed);
    /// `rendered_seconds` of samples; `seed` varies pitch and melody between clips of one kind.
    static std::vector<float> render(SoundKind kind, float clip_seconds, std::uint32_t seed);
    /// A seed from a clip's name, so one clip always sounds the same.
    static std::uint32_t seed_of(std::string_view clip_name);
};

}  // namespace hero_city
