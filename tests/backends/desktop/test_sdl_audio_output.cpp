// The speaker through SDL: SDL's silent driver pulls the mixed voices on its own thread, a machine
// with no sound gets a reason instead of a speaker, and the game in a window then runs silent.
#if HERO_CITY_DESKTOP
#include "backends/desktop/sdl_audio_output.h"
#include "support/test_world.h"
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/program_run.h"
#include "support/temporary_folder.h"

namespace hero_city {
namespace {

#if HERO_CITY_DESKTOP

/// Waits up to two seconds of real time for the device to pull more than `frames`.
bool pulled_past(const SdlAudioOutput& speaker, std::uint64_t frames) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (speaker.frames_pulled() <= frames) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SdlAudioOutput, TheSilentDriverPullsTheMixFromTheFirstFrameOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Result<std::unique_ptr<SdlAudioOutput>> opened = SdlAudioOutput::open();
    ASSERT_TRUE(opened.ok()) << opened.error();
    SdlAudioOutput& speaker = *opened.value();
    TestWorld w;
    w.load_scene("Street", [](SceneBuilder&) {});
    AudioEvent music;
    music.kind = AudioEventKind::Play;
    music.clip = std::make_shared<const AudioClip>(AudioClip{"BG Music", 120.0f});
    music.source = 7;
    music.loop = true;
    speaker.on_event(music);
    // A stored mute is applied during the first frame, after its music starts: nothing may sound
    // before the speaker has heard the frame's settings.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(speaker.frames_pulled(), 0u);

    speaker.listen(w.world());
    // Events arrive on this thread while the device's thread pulls: each one lands whole.
    for (int i = 0; i < 200; ++i) {
        speaker.on_event(music);
        w.context().audio_paused = i % 4 == 0;
        if (i % 2 == 0) speaker.listen(w.world());
    }
    ASSERT_TRUE(pulled_past(speaker, 0));
    ASSERT_EQ(speaker.mixer().voices().size(), 1u);
    AudioEvent stop;
    stop.kind = AudioEventKind::Stop;
    stop.source = 7;
    speaker.on_event(stop);
    EXPECT_TRUE(speaker.mixer().voices().empty());
    EXPECT_TRUE(pulled_past(speaker, speaker.frames_pulled()));
}

TEST(SdlAudioOutput, NoSoundOnTheMachineGivesTheReasonAndLeavesSdlAsItWas) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Result<std::unique_ptr<SdlAudioOutput>> refused = SdlAudioOutput::open();
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().rfind("no sound", 0), 0u) << refused.error();
    // A later open on a machine that has a driver works.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(SdlAudioOutput::open().ok());
}

TEST(SdlAudioOutput, AWindowWithNoSoundRunsSilentAndSaysSoOnce) {
    if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    TemporaryFolder folder{"silent-window"};
    const std::string& root = folder.path();
    const ProgramRun run =
        run_program({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", HERO_CITY_EXECUTABLE, "--data-dir",
                     root, "--windowed", "320x240", "--screenshot", root + "/shot.png", "--frames", "30"},
                    root + "/out.txt", root + "/err.txt");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(root + "/shot.png"));
    const std::string line = "hero-city: no sound: ";
    const std::size_t at = run.err.find(line);
    ASSERT_NE(at, std::string::npos) << run.err;
    EXPECT_NE(run.err.find("; the game runs silent\n", at), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(line, at + 1), std::string::npos) << "one line, not one a frame";
}

#else

TEST(SdlAudioOutput, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }

#endif

}  // namespace
}  // namespace hero_city
