// The sounds made in code: which sound a clip's name gives, how long it lasts, that it is heard, that
// a hit starts loud and fades, that a looping sound runs into its own start without a click, and that
// the city is a quiet, muffled bed with a far horn and siren in it.
#if HERO_CITY_DESKTOP
#include "backends/desktop/sound_synth.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace hero_city {
namespace {

#if HERO_CITY_DESKTOP

constexpr double kRate = SoundSynth::kSampleRate;

double rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

std::size_t loudest_at(const std::vector<float>& s) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::abs(s[i]) > std::abs(s[at])) at = i;
    return at;
}

TEST(SoundSynth, EachClipOfTheGameSoundsLikeWhatItIsCalled) {
    const struct {
        const char* name;
        SoundKind kind;
    } cases[] = {
        {"Hero City Theme", SoundKind::Music},
        {"BG Music", SoundKind::Music},
        {"City Ambience", SoundKind::Ambience},
        {"Ambient Music", SoundKind::Ambience},
        {"Beam Hum", SoundKind::BeamHum},
        {"Explosion", SoundKind::Explosion},
        {"Coins Chime", SoundKind::CoinChime},
        {"Jet Start", SoundKind::JetStart},
        {"Jet Flight", SoundKind::Jet},
        {"Panel Open", SoundKind::Whoosh},
        {"CountDown", SoundKind::Beep},
        {"Level Complete", SoundKind::Fanfare},
        {"Hero Freed", SoundKind::Fanfare},
        {"Level Failed", SoundKind::Failure},
        {"Soldier Hurt", SoundKind::Voice},
        {"Soldier Taking Cover", SoundKind::Voice},
        {"Rifle Shot", SoundKind::Shot},
        {"Footsteps", SoundKind::Footsteps},
        {"Button Click", SoundKind::Click},
        {"EXPLOSION", SoundKind::Explosion},
        {"", SoundKind::Click},
        {"Something Else", SoundKind::Click},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SoundSynth::kind_of(c.name), c.kind);
    }
}

const SoundKind kEveryKind[] = {
    SoundKind::Click,     SoundKind::Shot,    SoundKind::BeamHum,  SoundKind::Explosion, SoundKind::CoinChime,
    SoundKind::Footsteps, SoundKind::Jet,     SoundKind::JetStart, SoundKind::Whoosh,    SoundKind::Beep,
    SoundKind::Fanfare,   SoundKind::Failure, SoundKind::Voice,    SoundKind::Music,     SoundKind::Ambience,
};

TEST(SoundSynth, EveryKindIsHeardWithinRangeForTheClipsLength) {
    for (const SoundKind kind : kEveryKind) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::vector<float> s = SoundSynth::render(kind, 0.5f, 7);
        if (kind != SoundKind::Music) {
            EXPECT_EQ(s.size(), static_cast<std::size_t>(0.5 * kRate));
        }
        EXPECT_GT(rms(s, 0, s.size()), 0.01);
        for (const float v : s) {
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_LE(std::abs(v), 1.0f);
        }
    }
}

TEST(SoundSynth, LengthFollowsTheClipWithinBoundsAndTheThemeKeepsItsBars) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        SoundKind kind;
        float clip_seconds;
        double seconds;  ///< expected
        const char* why;
    } cases[] = {
        {SoundKind::Explosion, 2.0f, 2.0, "the clip's own length"},
        {SoundKind::Click, 0.001f, SoundSynth::kShortestSeconds, "too short to hear is lengthened"},
        {SoundKind::BeamHum, 120.0f, SoundSynth::kLongestSeconds, "a long loop wraps a shorter rendering"},
        {SoundKind::Ambience, 120.0f, SoundSynth::kLongestAmbienceSeconds,
         "the city runs longer before it repeats"},
        {SoundKind::Ambience, 0.0f, SoundSynth::kLongestAmbienceSeconds, "the city's own length"},
        {SoundKind::Ambience, 3.0f, 3.0, "a short city loop keeps its clip's length"},
        // A 96 s menu theme is four bars of four beats that loop: 8 s at 120 beats a minute, or
        // 16 × 60 / 132 s at 132.
        {SoundKind::Music, 96.0f, -1.0, "the theme's bars, not the clip's length"},
        {SoundKind::Music, 0.0f, -1.0, "the theme's bars with no length either"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const double seconds = SoundSynth::rendered_seconds(c.kind, c.clip_seconds, 5);
        if (c.seconds > 0.0) {
            EXPECT_DOUBLE_EQ(seconds, c.seconds);
        } else {
            EXPECT_TRUE(std::abs(seconds - 8.0) < 1e-9 || std::abs(seconds - 16.0 * 60.0 / 132.0) < 1e-9)
                << seconds;
        }
        EXPECT_EQ(SoundSynth::render(c.kind, c.clip_seconds, 5).size(),
                  static_cast<std::size_t>(std::llround(seconds * kRate)));
    }
    // A clip that gives no usable length still sounds, for the kind's own length.
    for (const float bad : {0.0f, -3.0f, nan}) {
        SCOPED_TRACE(bad);
        const double seconds = SoundSynth::rendered_seconds(SoundKind::Shot, bad, 1);
        EXPECT_EQ(seconds, SoundSynth::rendered_seconds(SoundKind::Shot, 0.0f, 1));
        EXPECT_GE(seconds, SoundSynth::kShortestSeconds);
        EXPECT_LE(seconds, 1.0);
        EXPECT_GT(rms(SoundSynth::render(SoundKind::Shot, bad, 1), 0, 1000), 0.01);
    }
}

TEST(SoundSynth, HitsStartLoudAndFade) {
    const struct {
        SoundKind kind;
        float seconds;
    } cases[] = {
        {SoundKind::Shot, 0.35f},
        {SoundKind::Click, 0.06f},
        {SoundKind::Explosion, 2.0f},
        {SoundKind::CoinChime, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const std::vector<float> s = SoundSynth::render(c.kind, c.seconds, 3);
        const std::size_t n = s.size();
        EXPECT_LT(loudest_at(s), n / 5) << "the loudest moment is near the start";
        EXPECT_LT(rms(s, 3 * n / 4, n), rms(s, 0, n / 4) / 10.0) << "the last quarter has faded";
    }
}

TEST(SoundSynth, LoopingSoundsRunIntoTheirOwnStartWithoutAClick) {
    for (const SoundKind kind :
         {SoundKind::BeamHum, SoundKind::Jet, SoundKind::Music, SoundKind::Footsteps, SoundKind::Ambience}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ASSERT_TRUE(SoundSynth::sustained(kind));
        const std::vector<float> s = SoundSynth::render(kind, 2.0f, 11);
        double largest_step = 0.0;
        for (std::size_t i = 1; i < s.size(); ++i)
            largest_step = std::max(largest_step, static_cast<double>(std::abs(s[i] - s[i - 1])));
        // Where the loop jumps from its end back to its start, the wave moves no more than it does
        // anywhere inside; a seam shows as a jump of a good part of the level.
        EXPECT_LE(std::abs(s.front() - s.back()), largest_step);
    }
    // A hum, a roar and the city hold their level across the seam: no dip each time the loop comes round.
    for (const SoundKind kind : {SoundKind::BeamHum, SoundKind::Jet, SoundKind::Ambience}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::vector<float> s = SoundSynth::render(kind, 2.0f, 11);
        const std::size_t edge = static_cast<std::size_t>(0.05 * kRate);
        const double start = rms(s, 0, edge);
        const double end = rms(s, s.size() - edge, s.size());
        EXPECT_GT(start, 0.5 * rms(s, 0, s.size()));
        EXPECT_GT(end, 0.5 * rms(s, 0, s.size()));
    }
    EXPECT_FALSE(SoundSynth::sustained(SoundKind::Shot));
}

/// The frequency of a sine whose sample-to-sample steps are as large, for the level, as the sound's:
/// where the sound's energy lies.
double typical_hz(const std::vector<float>& s) {
    double steps = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i)
        steps += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    const double step_rms = std::sqrt(steps / static_cast<double>(s.size() - 1));
    return step_rms / rms(s, 0, s.size()) * kRate / (2.0 * 3.14159265358979);
}

/// How far the strongest fifth of a second at `hz` stands above the typical one (Goertzel over
/// Hann-windowed fifths of a second).
double loudest_window_over_median(const std::vector<float>& s, double hz) {
    const std::size_t window = static_cast<std::size_t>(0.2 * kRate);
    const double turn = 2.0 * std::cos(2.0 * 3.14159265358979 * hz / kRate);
    std::vector<double> strengths;
    for (std::size_t from = 0; from + window <= s.size(); from += window) {
        double last = 0.0;
        double before = 0.0;
        for (std::size_t k = 0; k < window; ++k) {
            const double hann =
                0.5 - 0.5 * std::cos(2.0 * 3.14159265358979 * static_cast<double>(k) / window);
            const double next = hann * s[from + k] + turn * last - before;
            before = last;
            last = next;
        }
        strengths.push_back(std::sqrt(last * last + before * before - turn * last * before));
    }
    const double loudest = *std::max_element(strengths.begin(), strengths.end());
    std::nth_element(strengths.begin(), strengths.begin() + strengths.size() / 2, strengths.end());
    return loudest / strengths[strengths.size() / 2];
}

TEST(SoundSynth, TheCityIsAFarOffMuffledBedUnderTheTheme) {
    const std::uint32_t city = SoundSynth::seed_of("City Ambience");
    const std::vector<float> ambience = SoundSynth::render(SoundKind::Ambience, 120.0f, city);
    const std::vector<float> theme =
        SoundSynth::render(SoundKind::Music, 96.0f, SoundSynth::seed_of("Hero City Theme"));
    EXPECT_LT(rms(ambience, 0, ambience.size()), rms(theme, 0, theme.size()) * 0.8)
        << "quieter than the theme";
    // Distance takes the highs away: the rumble and the wind lie low, the theme's lead and hats do not.
    EXPECT_LT(typical_hz(ambience), 1000.0);
    EXPECT_GT(typical_hz(theme), typical_hz(ambience));
    // Now and then something far off stands out of the bed: a car's horn (its lower note, G) and a
    // siren at the top of its wail.
    for (const double hz : {392.0, 940.0}) {
        SCOPED_TRACE(hz);
        EXPECT_GT(loudest_window_over_median(ambience, hz), 3.0);
    }
    // The level swells and falls, but never drops out: no second of silence anywhere in the loop.
    const double whole = rms(ambience, 0, ambience.size());
    for (std::size_t from = 0; from + static_cast<std::size_t>(kRate) <= ambience.size();
         from += static_cast<std::size_t>(kRate)) {
        SCOPED_TRACE(from / static_cast<std::size_t>(kRate));
        EXPECT_GT(rms(ambience, from, from + static_cast<std::size_t>(kRate)), whole * 0.3);
    }
}

TEST(SoundSynth, OneClipAlwaysSoundsTheSameAndThemesDiffer) {
    const std::uint32_t menu = SoundSynth::seed_of("Hero City Theme");
    EXPECT_EQ(SoundSynth::render(SoundKind::Voice, 0.7f, menu),
              SoundSynth::render(SoundKind::Voice, 0.7f, menu));
    EXPECT_NE(SoundSynth::render(SoundKind::Music, 0.0f, menu),
              SoundSynth::render(SoundKind::Music, 0.0f, SoundSynth::seed_of("BG Music")));
}

#else

TEST(SoundSynth, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }

#endif

}  // namespace
}  // namespace hero_city
