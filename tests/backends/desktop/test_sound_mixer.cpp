// The mixer fed the game's audio events with no device: loops, pause and stop by source, one-shots,
// the sound toggle's mute, the global pause, voices given up by priority, distance, the side a clip at
// a point comes from, and a level heard as a player hears it: the run's theme over the city until the
// level is decided.
#if HERO_CITY_DESKTOP
#include "backends/desktop/sound_mixer.h"
#include "content/gameplay_scene.h"
#include "content/menu_widgets.h"
#include "frontend/hero_roster.h"
#include "level/game_controller.h"
#include "level/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/headless/recording_audio_output.h"
#include "platform/kits/character_health.h"
#include "platform/services/preference_store.h"
#include "platform/ui/camera.h"
#include "support/gameplay_fixture.h"
#include "support/test_world.h"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hero_city {
namespace {

#if HERO_CITY_DESKTOP

constexpr int kRate = SoundSynth::kSampleRate;

AudioClipRef clip(const char* name, float seconds) {
    return std::make_shared<const AudioClip>(AudioClip{name, seconds});
}

AudioEvent play(std::uint64_t source, const AudioClipRef& c, bool loop = false, int priority = 128) {
    AudioEvent e;
    e.kind = AudioEventKind::Play;
    e.clip = c;
    e.source = source;
    e.loop = loop;
    e.priority = priority;
    return e;
}

AudioEvent on_source(AudioEventKind kind, std::uint64_t source, const AudioClipRef& c = nullptr) {
    AudioEvent e;
    e.kind = kind;
    e.clip = c;
    e.source = source;
    return e;
}

AudioEvent at_point(const AudioClipRef& c, Vec3 where) {
    AudioEvent e;
    e.kind = AudioEventKind::OneShot;
    e.clip = c;
    e.at_point = true;
    e.position = where;
    return e;
}

constexpr double kSilence = 1e-6;

/// Each ear's level heard over a stretch (root mean square).
struct Ears {
    double left = 0.0;
    double right = 0.0;
};

/// Mixes `seconds` and gives each ear's level over them.
Ears heard_by_ear(SoundMixer& mixer, double seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    std::vector<float> out(2 * static_cast<std::size_t>(frames), 1.0f);
    mixer.mix(out.data(), frames);
    Ears sum;
    for (int i = 0; i < frames; ++i) {
        sum.left += static_cast<double>(out[2 * i]) * out[2 * i];
        sum.right += static_cast<double>(out[2 * i + 1]) * out[2 * i + 1];
    }
    return Ears{std::sqrt(sum.left / frames), std::sqrt(sum.right / frames)};
}

/// Mixes `seconds` and gives the level heard over them (the left ear's).
double heard(SoundMixer& mixer, double seconds) { return heard_by_ear(mixer, seconds).left; }

std::vector<std::uint64_t> sources(const SoundMixer& mixer) {
    std::vector<std::uint64_t> out;
    for (const auto& v : mixer.voices())
        out.push_back(v.source);
    return out;
}

TEST(SoundMixer, ALoopingClipGoesOnPastItsEndAndAPlainOneEnds) {
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        SoundMixer mixer;
        mixer.on_event(play(1, clip("Beam Hum", 0.2f), loop));
        EXPECT_GT(heard(mixer, 0.1), 0.01);
        heard(mixer, 0.5);
        if (loop) {
            EXPECT_GT(heard(mixer, 0.1), 0.01);
            ASSERT_EQ(mixer.voices().size(), 1u);
            EXPECT_TRUE(mixer.voices()[0].looping);
        } else {
            EXPECT_LT(heard(mixer, 0.1), kSilence);
            EXPECT_TRUE(mixer.voices().empty());
        }
    }
}

TEST(SoundMixer, PauseHoldsAndStopEndsOnlyThatSourcesClip) {
    SoundMixer mixer;
    const AudioClipRef hum = clip("Beam Hum", 1.0f);
    mixer.on_event(play(1, hum, true));
    mixer.on_event(play(2, hum, true));
    mixer.on_event(on_source(AudioEventKind::Pause, 1, hum));
    heard(mixer, 0.05);
    std::vector<SoundMixer::VoiceState> v = mixer.voices();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(v[0].paused);
    EXPECT_FALSE(v[0].audible);
    EXPECT_FALSE(v[1].paused);
    EXPECT_TRUE(v[1].audible);

    mixer.on_event(on_source(AudioEventKind::Stop, 2, hum));
    EXPECT_EQ(sources(mixer), (std::vector<std::uint64_t>{1}));
    heard(mixer, 0.05);  // the level settles
    EXPECT_LT(heard(mixer, 0.1), kSilence) << "a held clip is not heard";

    // Play starts a held clip again from the beginning, in the same voice.
    mixer.on_event(play(1, hum, true));
    EXPECT_EQ(sources(mixer), (std::vector<std::uint64_t>{1}));
    EXPECT_GT(heard(mixer, 0.1), 0.01);

    // A source that plays nothing, or that no voice knows, changes nothing.
    mixer.on_event(on_source(AudioEventKind::Stop, 9));
    mixer.on_event(on_source(AudioEventKind::Pause, 9));
    EXPECT_EQ(sources(mixer), (std::vector<std::uint64_t>{1}));
}

TEST(SoundMixer, OneShotsPlayOverTheSourcesClipAndOutliveItsStop) {
    SoundMixer mixer;
    mixer.on_event(play(4, clip("CountDown", 1.0f), true));
    mixer.on_event(on_source(AudioEventKind::OneShot, 4, clip("Level Complete", 3.0f)));
    mixer.on_event(on_source(AudioEventKind::OneShot, 4, clip("Level Complete", 3.0f)));
    ASSERT_EQ(mixer.voices().size(), 3u);
    mixer.on_event(on_source(AudioEventKind::Stop, 4));
    const std::vector<SoundMixer::VoiceState> v = mixer.voices();
    ASSERT_EQ(v.size(), 2u);
    for (const auto& one : v) {
        EXPECT_TRUE(one.one_shot);
        EXPECT_EQ(one.clip, "Level Complete");
    }
    EXPECT_GT(heard(mixer, 0.5), 0.01);
    heard(mixer, 3.0);
    EXPECT_TRUE(mixer.voices().empty()) << "a one-shot ends with its clip";
}

TEST(SoundMixer, TheGlobalPauseHoldsEveryVoiceUntilItLifts) {
    SoundMixer mixer;
    const AudioClipRef chime = clip("Coins Chime", 0.5f);
    mixer.on_event(play(1, chime));
    heard(mixer, 0.1);
    mixer.listen(1.0f, true, Vec3{});
    heard(mixer, 0.05);  // the level falls to 0 over one pull
    mixer.on_event(on_source(AudioEventKind::OneShot, 1, clip("Panel Open", 0.4f)));
    EXPECT_LT(heard(mixer, 2.0), kSilence);
    ASSERT_EQ(mixer.voices().size(), 2u) << "held voices do not run out while paused";
    mixer.listen(1.0f, false, Vec3{});
    EXPECT_GT(heard(mixer, 0.2), 0.01);
    heard(mixer, 0.5);
    EXPECT_TRUE(mixer.voices().empty());
}

TEST(SoundMixer, VolumeScalesEverythingAndBadValuesStaySafe) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float volume;
        bool heard;
        const char* why;
    } cases[] = {
        {1.0f, true, "full"},
        {0.3f, true, "lower"},
        {0.0f, false, "muted"},
        {-2.0f, false, "below 0 is 0"},
        {nan, false, "not a number is muted"},
        {7.0f, true, "above 1 is 1"},
    };
    double full = 0.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SoundMixer mixer;
        mixer.on_event(play(1, clip("Jet Flight", 4.0f), true));
        mixer.listen(c.volume, false, Vec3{});
        heard(mixer, 0.05);  // past the move to the new level
        const double level = heard(mixer, 0.5);
        if (!c.heard) {
            EXPECT_LT(level, kSilence);
            EXPECT_EQ(mixer.voices().size(), 1u) << "a muted voice goes on";
            continue;
        }
        EXPECT_GT(level, 0.01);
        if (c.volume == 1.0f) {
            full = level;
        } else if (c.volume < 1.0f) {
            EXPECT_LT(level, full * 0.5);
        } else {
            EXPECT_NEAR(level, full, full * 0.01);
        }
    }
}

TEST(SoundMixer, ThePlayersOwnVolumeScalesTheGamesWithoutUndoingItsMute) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float player;
        float game;
        double share;  ///< of the level at full volume
        const char* why;
    } cases[] = {
        {1.0f, 1.0f, 1.0, "both full"},
        {0.5f, 1.0f, 0.5, "half"},
        {0.5f, 0.5f, 0.25, "half of half"},
        {2.0f, 1.0f, 1.0, "above 1 is 1"},
        {nan, 1.0f, 1.0, "not a number changes nothing"},
        {1.0f, 0.0f, 0.0, "the sound toggle's mute stays a mute"},
        {0.0f, 1.0f, 0.0, "the player's own mute"},
    };
    const auto level = [](float player, float game) {
        SoundMixer mixer;
        // A quiet, steady hum: the mix bends only loud sums, so level follows volume closely here.
        mixer.on_event(play(1, clip("Beam Hum", 2.0f), true, 128));
        mixer.set_player_volume(player);
        mixer.listen(game, false, Vec3{});
        heard(mixer, 0.05);
        return heard(mixer, 1.0);
    };
    const double full = level(1.0f, 1.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(level(c.player, c.game), full * c.share, full * 0.1);
    }
}

TEST(SoundMixer, AStoredMuteThatComesWithTheFirstFrameSilencesTheFirstPull) {
    SoundMixer mixer;
    mixer.on_event(play(1, clip("Hero City Theme", 96.0f), true));
    mixer.listen(0.0f, false, Vec3{});
    EXPECT_LT(heard(mixer, 0.02), kSilence);
}

/// Hands the game's sounds so far to `mixer`, listens to the world, and gives the level heard over
/// 0.2 s after a moment for the volume to settle.
double hear_game(TestWorld& w, SoundMixer& mixer) {
    for (const AudioEvent& e : w.audio().events())
        mixer.on_event(e);
    w.audio().clear();
    mixer.listen(w.world());
    heard(mixer, 0.05);
    return heard(mixer, 0.2);
}

TEST(SoundMixer, TheSoundToggleMutesTheGamesMusic) {
    TestWorld w;
    w.load_scene("Menu", [](SceneBuilder& b) {
        add_run_music(b);
        place_sound_toggle(b, nullptr, ScreenArea{0.9f, 0.9f, 0.1f, 0.1f});
    });
    SoundMixer mixer;
    w.step_frames(1);
    EXPECT_GT(hear_game(w, mixer), 0.01) << "the theme plays";
    ASSERT_TRUE(w.click("Sound Button"));
    w.step_frames(1);
    EXPECT_EQ(w.prefs().get_int("Muted", 0), 1);
    EXPECT_LT(hear_game(w, mixer), kSilence);
    ASSERT_TRUE(w.click("Sound Button"));
    w.step_frames(1);
    EXPECT_GT(hear_game(w, mixer), 0.01);
}

TEST(SoundMixer, ALevelHearsTheRunsOneThemeOverTheCityUntilItIsDecided) {
    const struct {
        const char* outcome;
        void (*decide)(TestWorld&);
    } outcomes[] = {
        {"won",
         [](TestWorld& w) {
             for (int task = 0; task < 10 && GameManager::Instance().Objectives > 0; ++task)
                 GameManager::Instance().TaskComplete();
             w.step_frames(1);
         }},
        {"lost",
         [](TestWorld& w) {
             w.world().find_with_tag("Player")->get_component<CharacterHealth>()->change_health(0.0f);
             w.step_seconds(0.5);
         }},
    };
    for (const auto& o : outcomes) {
        SCOPED_TRACE(o.outcome);
        TestWorld w;
        w.install_physics();
        // The run's music starts on the splash and lives on into the level, as in a normal run.
        w.load_scene("SplashScreen", [](SceneBuilder& b) { add_run_music(b); });
        stage_gameplay_start(w, 1, required_hero(1), 1, 0);
        w.load_scene("GamePlay", build_gameplay_city_scene);
        w.step_frames(2);
        SoundMixer mixer;
        const auto heard_kinds = [&] {
            EXPECT_GT(hear_game(w, mixer), 0.01);
            std::multiset<SoundKind> kinds;
            std::multiset<std::string> music;
            for (const SoundMixer::VoiceState& v : mixer.voices()) {
                if (!v.audible || v.paused) continue;
                kinds.insert(v.kind);
                if (v.kind == SoundKind::Music) music.insert(v.clip);
            }
            EXPECT_EQ(music, std::multiset<std::string>{"Hero City Theme"}) << "one music, the run's theme";
            return kinds;
        };
        EXPECT_EQ(heard_kinds().count(SoundKind::Ambience), 1u) << "the city around the hero while he plays";

        o.decide(w);
        ASSERT_TRUE(
            w.world().find_with_tag("GameController")->get_component<GameController>()->level_decided());
        EXPECT_EQ(heard_kinds().count(SoundKind::Ambience), 0u)
            << "the city's loop is stopped with the level";
    }
}

TEST(SoundMixer, FrozenGameTimeLeavesTheSoundToTheGlobalPause) {
    // The pause menu stops game time and pauses the sound as two separate asks; a frozen clock alone
    // (a tutorial's stop, a panel) keeps its sounds.
    TestWorld w;
    w.load_scene("Street", [](SceneBuilder&) {});
    SoundMixer mixer;
    mixer.on_event(play(1, clip("Beam Hum", 2.0f), true));
    w.context().time_scale = 0.0f;
    mixer.listen(w.world());
    heard(mixer, 0.05);
    EXPECT_GT(heard(mixer, 0.1), 0.01);
    w.context().audio_paused = true;
    mixer.listen(w.world());
    heard(mixer, 0.05);
    EXPECT_LT(heard(mixer, 0.1), kSilence);
}

TEST(SoundMixer, TheLeastImportantVoicesAreTheOnesNotHeard) {
    SoundMixer mixer;
    const AudioClipRef hum = clip("Beam Hum", 2.0f);
    // The theme gives way first, as the game's music asks with its priority.
    mixer.on_event(play(100, clip("Hero City Theme", 96.0f), true, 200));
    for (int i = 1; i < SoundMixer::kAudibleVoices; ++i)
        mixer.on_event(play(static_cast<std::uint64_t>(i), hum, true));
    heard(mixer, 0.01);
    for (const auto& v : mixer.voices())
        EXPECT_TRUE(v.audible) << v.source;

    mixer.on_event(play(200, hum, true, 0));
    heard(mixer, 0.01);
    for (const auto& v : mixer.voices())
        EXPECT_EQ(v.audible, v.source != 100) << v.source;

    // The theme comes back once a voice ends: it went on silently meanwhile.
    mixer.on_event(on_source(AudioEventKind::Stop, 200));
    heard(mixer, 0.01);
    for (const auto& v : mixer.voices())
        EXPECT_TRUE(v.audible) << v.source;

    // Among voices that matter as much, a far explosion gives way before a sound at full level, even
    // when it is the newest.
    mixer.on_event(on_source(AudioEventKind::Stop, 100));
    mixer.on_event(at_point(clip("Explosion", 2.0f), Vec3{0.0f, 0.0f, 5.0f}));
    mixer.on_event(at_point(clip("Explosion", 2.0f), Vec3{0.0f, 0.0f, 80.0f}));
    heard(mixer, 0.01);
    for (const auto& v : mixer.voices())
        EXPECT_EQ(v.audible, !(v.one_shot && v.gain < 0.1f)) << v.source << " " << v.gain;
}

TEST(SoundMixer, AFullTableGivesUpItsLeastImportantVoiceOrRefusesALesserOne) {
    SoundMixer mixer;
    const AudioClipRef hum = clip("Beam Hum", 2.0f);
    for (int i = 1; i <= SoundMixer::kTrackedVoices; ++i)
        mixer.on_event(play(static_cast<std::uint64_t>(i), hum, true));
    mixer.on_event(play(500, hum, true, 256));
    std::vector<std::uint64_t> playing = sources(mixer);
    EXPECT_EQ(playing.size(), static_cast<std::size_t>(SoundMixer::kTrackedVoices));
    EXPECT_EQ(std::count(playing.begin(), playing.end(), 500u), 0) << "every voice matters more";

    mixer.on_event(play(600, hum, true, 128));
    playing = sources(mixer);
    EXPECT_EQ(std::count(playing.begin(), playing.end(), 1u), 0) << "the oldest of the least important goes";
    EXPECT_EQ(playing.back(), 600u);

    // A held voice goes before a sounding one of the same priority.
    mixer.on_event(on_source(AudioEventKind::Pause, 30));
    mixer.on_event(play(700, hum, true, 128));
    playing = sources(mixer);
    EXPECT_EQ(std::count(playing.begin(), playing.end(), 30u), 0);
    EXPECT_EQ(std::count(playing.begin(), playing.end(), 2u), 1);
}

TEST(SoundMixer, AClipAtAPointIsSofterTheFartherItIsFromTheListener) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Vec3 where;
        float gain;  ///< 1 within a world unit, then one over the distance, none past 500 units
    } cases[] = {
        {Vec3{0.5f, 0.0f, 0.0f}, 1.0f},   {Vec3{0.0f, 2.0f, 0.0f}, 0.5f}, {Vec3{0.0f, 0.0f, 50.0f}, 0.02f},
        {Vec3{600.0f, 0.0f, 0.0f}, 0.0f}, {Vec3{nan, 0.0f, 0.0f}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.x + c.where.y + c.where.z);
        SoundMixer mixer;
        mixer.on_event(at_point(clip("Explosion", 2.0f), c.where));
        ASSERT_EQ(mixer.voices().size(), 1u);
        EXPECT_NEAR(mixer.voices()[0].gain, c.gain, 1e-6f);
    }
    // What comes out: the same explosion near and far.
    SoundMixer near;
    SoundMixer far;
    near.on_event(at_point(clip("Explosion", 2.0f), Vec3{0.0f, 0.0f, 1.0f}));
    far.on_event(at_point(clip("Explosion", 2.0f), Vec3{0.0f, 0.0f, 40.0f}));
    const double near_level = heard(near, 0.3);
    const double far_level = heard(far, 0.3);
    EXPECT_GT(far_level, 0.0);
    EXPECT_LT(far_level, near_level / 10.0);
    // A source's own sounds are heard at full level: the scene's sources have no place of their own.
    SoundMixer source;
    source.on_event(on_source(AudioEventKind::OneShot, 3, clip("Explosion", 2.0f)));
    EXPECT_EQ(source.voices()[0].gain, 1.0f);
}

/// A listener at the origin, standing upright and turned `yaw` degrees to the right of +Z.
Quat facing(float yaw) { return euler(0.0f, yaw, 0.0f); }

TEST(SoundMixer, AClipAtAPointComesFromItsSideOfTheListener) {
    // A turn of a quarter to the right faces +X, and +Z is then on the left: the world's x is right
    // of z, as the screen shows it.
    const Vec3 turned = rotate(facing(90.0f), Vec3{0.0f, 0.0f, 1.0f});
    ASSERT_NEAR(turned.x, 1.0f, 1e-6f);
    ASSERT_NEAR(turned.z, 0.0f, 1e-6f);
    const float diagonal = 10.0f / std::sqrt(2.0f);
    const struct {
        float yaw;
        Vec3 where;
        float pan;  ///< -1 left .. 1 right: the side's share of the way from the nose to the ear
        const char* why;
    } cases[] = {
        {0.0f, Vec3{0.0f, 0.0f, 10.0f}, 0.0f, "straight ahead: the middle"},
        {0.0f, Vec3{0.0f, 0.0f, -10.0f}, 0.0f, "straight behind: the middle"},
        {0.0f, Vec3{10.0f, 0.0f, 0.0f}, 1.0f, "at the right ear"},
        {0.0f, Vec3{-10.0f, 0.0f, 0.0f}, -1.0f, "at the left ear"},
        {0.0f, Vec3{diagonal, 0.0f, diagonal}, 0.70710678f, "ahead on the right"},
        {0.0f, Vec3{-diagonal, 0.0f, -diagonal}, -0.70710678f, "behind on the left"},
        {0.0f, Vec3{0.0f, 10.0f, 0.0f}, 0.0f, "overhead: neither side"},
        {0.0f, Vec3{0.0f, 0.0f, 0.0f}, 0.0f, "at the listener's own place"},
        {0.0f, Vec3{0.5f, 0.0f, 0.0f}, 0.5f, "within reach, towards the middle"},
        {90.0f, Vec3{10.0f, 0.0f, 0.0f}, 0.0f, "turned to face it"},
        {90.0f, Vec3{0.0f, 0.0f, 10.0f}, -1.0f, "turned right, what was ahead is on the left"},
        {-90.0f, Vec3{0.0f, 0.0f, 10.0f}, 1.0f, "turned left, what was ahead is on the right"},
        {180.0f, Vec3{10.0f, 0.0f, 0.0f}, -1.0f, "turned round, the sides swap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each ear's level next to the same clip in the middle at the same distance: constant power
        // puts root two times the cosine (left) and sine (right) of a quarter turn's share there.
        const auto ears = [&](Vec3 where) {
            SoundMixer mixer;
            mixer.listen(1.0f, false, Vec3{}, facing(c.yaw));
            // A quiet hum: the mix bends loud sums towards the edge of the range, not this one.
            mixer.on_event(at_point(clip("Beam Hum", 2.0f), where));
            heard(mixer, 0.02);  // past the first move to full level
            const float pan = mixer.voices()[0].pan;
            return std::make_pair(pan, heard_by_ear(mixer, 0.3));
        };
        const auto [pan, got] = ears(c.where);
        EXPECT_NEAR(pan, c.pan, 1e-5f);
        const float distance = length(c.where);
        const Vec3 ahead = rotate(facing(c.yaw), Vec3{0.0f, 0.0f, distance});
        const auto [middle_pan, middle] = ears(ahead);
        ASSERT_NEAR(middle_pan, 0.0f, 1e-6f);
        ASSERT_GT(middle.left, 0.001);
        EXPECT_NEAR(middle.left, middle.right, middle.left * 1e-5);
        const double angle = (c.pan + 1.0) * std::acos(0.0) / 2.0;
        EXPECT_NEAR(got.left, middle.left * std::sqrt(2.0) * std::cos(angle), middle.left * 0.02);
        EXPECT_NEAR(got.right, middle.left * std::sqrt(2.0) * std::sin(angle), middle.left * 0.02);
        if (c.pan == 1.0f) {
            EXPECT_LT(got.left, kSilence);
        } else if (c.pan == -1.0f) {
            EXPECT_LT(got.right, kSilence);
        }
    }
}

TEST(SoundMixer, APannedClipIsAsLoudOnEverySide) {
    // The same explosion eight units away at every bearing: its power over both ears stays what it is
    // straight ahead, where each ear hears it at the level the distance gives.
    double middle_power = 0.0;
    for (int bearing = 0; bearing < 360; bearing += 30) {
        SCOPED_TRACE(bearing);
        const float radians = static_cast<float>(bearing) * 3.14159265f / 180.0f;
        SoundMixer mixer;
        mixer.on_event(at_point(clip("Explosion", 2.0f),
                                Vec3{8.0f * std::sin(radians), 0.0f, 8.0f * std::cos(radians)}));
        heard(mixer, 0.02);
        const Ears ears = heard_by_ear(mixer, 0.5);
        const double power = ears.left * ears.left + ears.right * ears.right;
        if (bearing == 0) {
            middle_power = power;
            ASSERT_GT(power, 1e-4);
        }
        EXPECT_NEAR(power, middle_power, middle_power * 0.03);
    }
}

TEST(SoundMixer, SourcesAndTheMenusSoundsAreHeardInTheMiddleWhicheverWayTheListenerFaces) {
    // Music, the menus' clicks and every source's own clips have no place: no side either.
    for (const float yaw : {0.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(yaw);
        SoundMixer mixer;
        mixer.on_event(play(1, clip("Hero City Theme", 96.0f), true, 200));
        mixer.on_event(on_source(AudioEventKind::OneShot, 2, clip("Explosion", 2.0f)));
        mixer.listen(1.0f, false, Vec3{30.0f, 0.0f, -4.0f}, facing(yaw));
        const int frames = kRate / 4;
        std::vector<float> out(2 * static_cast<std::size_t>(frames));
        mixer.mix(out.data(), frames);
        double level = 0.0;
        for (int i = 0; i < frames; ++i) {
            ASSERT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
            level += std::abs(out[2 * i]);
        }
        EXPECT_GT(level / frames, 0.01);
        for (const SoundMixer::VoiceState& v : mixer.voices())
            EXPECT_EQ(v.pan, 0.0f) << v.clip;
    }
}

TEST(SoundMixer, AMovingListenerPansAPlayingVoiceAgainAndTheChangeGlides) {
    TestWorld w;
    w.load_scene("Street",
                 [](SceneBuilder& b) { b.object("Main Camera").add_component<Camera>().is_main = true; });
    SceneObject* camera = w.find("Main Camera");
    SoundMixer mixer;
    mixer.listen(w.world());
    // A long jet pass at a point ten units ahead, heard alone so that each ear's share is its own.
    mixer.on_event(at_point(clip("Jet Flight", 20.0f), Vec3{0.0f, 0.0f, 10.0f}));
    heard(mixer, 0.1);
    const struct {
        Vec3 position;
        float yaw;
        float pan;
        const char* why;
    } steps[] = {
        {Vec3{}, -90.0f, 1.0f, "turned left: the jet is at the right ear"},
        {Vec3{}, 180.0f, 0.0f, "turned round: behind, in the middle"},
        {Vec3{}, 90.0f, -1.0f, "turned right: at the left ear"},
        {Vec3{-10.0f, 0.0f, 10.0f}, 0.0f, 1.0f, "stepped to its left side, facing ahead again"},
        {Vec3{10.0f, 0.0f, 10.0f}, 0.0f, -1.0f, "walked past it to its right"},
        {Vec3{0.0f, 0.0f, 10.0f}, 0.0f, 0.0f, "standing where it is"},
    };
    float was = 0.0f;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        camera->set_position(step.position);
        camera->set_rotation(facing(step.yaw));
        mixer.listen(w.world());
        const std::vector<SoundMixer::VoiceState> voices = mixer.voices();
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_NEAR(voices[0].pan, step.pan, 1e-5f);

        // The next pull moves from the old side to the new over its length: no jump at its start. The
        // side heard is the right ear's share of both, from -1 (all left) to 1 (all right); at a pan of
        // -1, 0 or 1 it is the pan itself.
        constexpr int kPull = 1024;
        constexpr int kEdge = 16;
        const auto pull = [&] {
            std::vector<float> out(2 * kPull);
            mixer.mix(out.data(), kPull);
            return out;
        };
        const auto side = [](const std::vector<float>& out, int from, int to) {
            double left = 0.0;
            double right = 0.0;
            for (int i = from; i < to; ++i) {
                left += std::abs(out[2 * i]);
                right += std::abs(out[2 * i + 1]);
            }
            return (right - left) / (right + left);
        };
        const std::vector<float> gliding = pull();
        // Its edges are a few frames into the glide, more so for the last step, whose level rises
        // tenfold; a jump would put the start on the new side.
        EXPECT_NEAR(side(gliding, 0, kEdge), was, 0.15) << "starts where the last pull ended";
        EXPECT_NEAR(side(gliding, kPull - kEdge, kPull), step.pan, 0.15) << "ends on the new side";
        EXPECT_NEAR(side(pull(), 0, kPull), step.pan, 0.001) << "then stays there";
        was = step.pan;
    }

    // A facing with no right ear to go by leaves the listener facing as it was.
    camera->set_position(Vec3{});
    camera->set_rotation(facing(-90.0f));
    mixer.listen(w.world());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Quat bad : {Quat{0.0f, 0.0f, 0.0f, 0.0f}, Quat{nan, 0.0f, 0.0f, 1.0f}}) {
        mixer.listen(1.0f, false, Vec3{}, bad);
        EXPECT_NEAR(mixer.voices()[0].pan, 1.0f, 1e-5f);
    }
}

TEST(SoundMixer, TheListenerIsTheMainCameraAsItMoves) {
    TestWorld w;
    w.load_scene("Street",
                 [](SceneBuilder& b) { b.object("Main Camera").add_component<Camera>().is_main = true; });
    SoundMixer mixer;
    mixer.listen(w.world());
    mixer.on_event(at_point(clip("Explosion", 2.0f), Vec3{0.0f, 0.0f, 10.0f}));
    EXPECT_NEAR(mixer.voices()[0].gain, 0.1f, 1e-6f);
    w.find("Main Camera")->set_position(Vec3{0.0f, 0.0f, 8.0f});
    mixer.listen(w.world());
    EXPECT_NEAR(mixer.voices()[0].gain, 0.5f, 1e-6f);
    // With no main camera the listener stays where it was.
    SceneObject* camera = w.find("Main Camera");
    camera->set_active(false);
    camera->set_position(Vec3{0.0f, 0.0f, 10.0f});
    mixer.listen(w.world());
    EXPECT_NEAR(mixer.voices()[0].gain, 0.5f, 1e-6f);
    // A camera that comes back, or another one made main, is heard from again.
    camera->set_active(true);
    mixer.listen(w.world());
    EXPECT_NEAR(mixer.voices()[0].gain, 1.0f, 1e-6f);
    camera->get_component<Camera>()->is_main = false;
    SceneObject& other = w.world().create_object("Other Camera");
    other.add_component<Camera>().is_main = true;
    other.set_position(Vec3{0.0f, 0.0f, 6.0f});
    mixer.listen(w.world());
    EXPECT_NEAR(mixer.voices()[0].gain, 0.25f, 1e-6f);
}

TEST(SoundMixer, ASceneSourcesAreRenderedBeforeTheyFirstPlay) {
    TestWorld w;
    w.load_scene("Street", [](SceneBuilder& b) {
        SceneObject& sounds = b.object("Mission Sounds");
        sounds.add_component<AudioSource>().clip = clip("Explosion", 2.0f);
        sounds.add_component<AudioSource>().clip = clip("Beam Hum", 2.0f);
        sounds.add_component<AudioSource>();  // no clip
        SceneObject& countdown = b.object("CountDown");
        countdown.add_component<AudioSource>().clip = clip("CountDown", 1.0f);
        countdown.set_active(false);
    });
    SoundMixer mixer;
    mixer.listen(w.world());
    EXPECT_EQ(mixer.sounds_rendered(), 3u);
    // Playing them renders nothing more, and neither does a second look at the same scene.
    for (const AudioEvent& e : {play(1, clip("Explosion", 2.0f)), play(2, clip("CountDown", 1.0f), true)})
        mixer.on_event(e);
    mixer.listen(w.world());
    EXPECT_EQ(mixer.sounds_rendered(), 3u);
    EXPECT_EQ(mixer.voices().size(), 2u);
}

TEST(SoundMixer, EventsWithNoClipPlayNothing) {
    SoundMixer mixer;
    mixer.on_event(play(1, nullptr));
    mixer.on_event(on_source(AudioEventKind::OneShot, 1));
    mixer.on_event(at_point(nullptr, Vec3{}));
    EXPECT_TRUE(mixer.voices().empty());
    EXPECT_LT(heard(mixer, 0.1), kSilence);
    std::vector<float> none(2, 5.0f);
    mixer.mix(none.data(), 0);
    EXPECT_EQ(none[0], 5.0f) << "a pull of no frames writes nothing";
}

#else

TEST(SoundMixer, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }

#endif

}  // namespace
}  // namespace hero_city
