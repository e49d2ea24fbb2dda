// The built game in a real window on a virtual display with Mesa's software renderer: its screenshot
// of the main menu shows the menu's buttons where the scene places them and the sky around them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temporary_folder.h"

#if HERO_CITY_DESKTOP
#include <stb_image.h>
#endif

namespace hero_city {
namespace {

#if HERO_CITY_DESKTOP

constexpr int kWidth = 640;
constexpr int kHeight = 360;
// The splash and its loading run about four seconds at 60 frames a second; the menu is up well
// before this frame.
constexpr const char* kMenuFrames = "420";

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
        // No sound card and no GPU on a test machine: SDL's silent driver and Mesa's software GL.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }

    /// hero-city with `args` under its own virtual display of the window's size.
    ProgramRun hero_city(const std::vector<std::string>& args) {
        std::vector<std::string> words{"xvfb-run",           "-a",         "-s", "-screen 0 1280x720x24",
                                       HERO_CITY_EXECUTABLE, "--data-dir", root_};
        words.insert(words.end(), args.begin(), args.end());
        const std::string n = std::to_string(runs_++);
        return run_program(words, root_ + "/out-" + n + ".txt", root_ + "/err-" + n + ".txt");
    }

    TemporaryFolder temporary_{"window"};
    const std::string& root_ = temporary_.path();
    int runs_ = 0;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

/// The sky's clear colour, 0..255.
constexpr Rgb kSky{135, 184, 235};

bool near_sky(Rgb c) {
    return std::abs(c.r - kSky.r) <= 3 && std::abs(c.g - kSky.g) <= 3 && std::abs(c.b - kSky.b) <= 3;
}

enum class Seen { Sky, NotSky, Hero };

/// The hero's blue, also where a dialogue's backdrop darkens it: blue well above red and green.
bool is_hero_blue(Rgb c) { return c.b >= 40 && c.b > 2 * c.r && c.b > 2 * c.g; }

/// A place as a fraction of the screen from the bottom-left, as the scenes lay widgets out.
struct Place {
    const char* what;
    float x;
    float y;
    Seen seen;
};

TEST_F(Window, ScreenshotsShowEachSceneWhereItPlacesThings) {
    const struct {
        const char* scene;
        std::vector<std::string> flags;
        const char* frames;
        std::vector<Place> places;
    } screens[] = {
        {"MainMenu",
         {},
         kMenuFrames,
         {
             {"Play button", 0.5f, 0.54f, Seen::NotSky},
             {"Help button", 0.45f, 0.38f, Seen::NotSky},
             {"Exit button", 0.55f, 0.25f, Seen::NotSky},
             {"left of the buttons", 0.2f, 0.45f, Seen::Sky},
             {"right of the buttons", 0.8f, 0.45f, Seen::Sky},
         }},
        // The camera rig stands behind the hero, who fills the lower middle of the picture (under the
        // briefing, which opens the level).
        {"GamePlay", {"--level", "1"}, "60", {{"the hero", 0.4f, 0.3f, Seen::Hero}}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.scene);
        const std::string shot = root_ + "/" + screen.scene + ".png";
        std::vector<std::string> args{"--windowed",   std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                      "--screenshot", shot,
                                      "--frames",     screen.frames};
        args.insert(args.end(), screen.flags.begin(), screen.flags.end());
        const ProgramRun run = hero_city(args);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        ASSERT_NE(run.out.find(std::string(": scene \"") + screen.scene + "\"\n"), std::string::npos)
            << run.out;
        int w = 0;
        int h = 0;
        int channels = 0;
        unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
        ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        for (const Place& p : screen.places) {
            SCOPED_TRACE(p.what);
            const int px = static_cast<int>(p.x * static_cast<float>(w));
            const int py = static_cast<int>((1.0f - p.y) * static_cast<float>(h));
            const unsigned char* at =
                pixels + (static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + px) * 3;
            const Rgb c{at[0], at[1], at[2]};
            const bool right = p.seen == Seen::Sky      ? near_sky(c)
                               : p.seen == Seen::NotSky ? !near_sky(c)
                                                        : is_hero_blue(c);
            EXPECT_TRUE(right) << "pixel " << c.r << "," << c.g << "," << c.b;
        }
        stbi_image_free(pixels);
    }
}

TEST_F(Window, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const ProgramRun run =
        hero_city({"--screenshot", root_ + "/no such folder/menu.png", "--frames", "2", "--quiet"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("hero-city: could not write the screenshot " + root_ + "/no such folder/menu.png"),
              std::string::npos)
        << run.err;
}

#else

TEST(Window, NeedsTheDesktopBuild) { GTEST_SKIP() << "this build has no window"; }

#endif

}  // namespace
}  // namespace hero_city
