// The built game where no display answers: it says it has no window and stops, rather than drawing
// offscreen for nobody, unless the offscreen driver is asked for by name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temporary_folder.h"

namespace hero_city {
namespace {

#if HERO_CITY_DESKTOP

class WindowWithoutDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        // A display number no X server here listens on, and no Wayland.
        setenv("DISPLAY", ":4099", 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    ProgramRun hero_city(const std::vector<std::string>& args) {
        std::vector<std::string> words{HERO_CITY_EXECUTABLE, "--data-dir", root_ + "/data"};
        words.insert(words.end(), args.begin(), args.end());
        return run_program(words, root_ + "/out.txt", root_ + "/err.txt");
    }

    TemporaryFolder temporary_{"no-display"};
    const std::string& root_ = temporary_.path();
};

TEST_F(WindowWithoutDisplay, TheGameSaysItHasNoWindowAndStops) {
    const ProgramRun run = hero_city({"--max-frames", "600"});
    EXPECT_EQ(run.exit_code, 2) << run.out << run.err;
    EXPECT_NE(run.err.find("hero-city: no window: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("; run it with --headless\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("scene \"SplashScreen\""), std::string::npos)
        << "no frame was played: " << run.out;
}

TEST_F(WindowWithoutDisplay, TheOffscreenDriverAskedForByNameStillDrawsAScreenshot) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string shot = root_ + "/menu.png";
    const ProgramRun run =
        hero_city({"--windowed", "320x240", "--screenshot", shot, "--frames", "2", "--quiet"});
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));
}

#else

TEST(WindowWithoutDisplay, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }

#endif

}  // namespace
}  // namespace hero_city
