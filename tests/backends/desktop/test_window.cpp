// The built game in a real window on a virtual display with Mesa's software renderer: its screenshots
// of the menus and of a level show their widgets where the scenes place them, and the sky around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/screen_colours.h"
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

/// A place as a fraction of the screen from the bottom-left, as the scenes lay widgets out, and
/// what should be seen there: in at least one pixel of the few around it, since lines and text are
/// smoothed at their edges.
struct Place {
    const char* what;
    float x;
    float y;
    bool (*seen)(Rgb);
};

/// The hero's arrow on the minimap.
bool is_arrow_blue(Rgb c) { return c.b > c.r + 60 && c.b > c.g + 60; }

/// A replay file's text: a run from the splash (or straight in `start`) with these clicks.
std::string replay(const std::string& start, const std::vector<std::string>& clicks) {
    std::string text = "hero-city input recording 1\nseed 1\nstart " + start + "\nframes 1000\n";
    for (const std::string& click : clicks)
        text += click + "\n";
    return text + "end\n";
}

TEST_F(Window, ScreenshotsShowEachSceneWhereItPlacesThings) {
    // The frames at which a run from the splash reaches each menu: the main menu at 122, the level
    // selection at once after its Play, the hero selection after the level's three seconds of loading.
    const std::string to_levels = "122 click \"Main Menu Canvas/Play Button\"";
    const std::string level_1 = "124 click \"Level Selection Canvas/Level Card 1/Level Button 1\"";
    const struct {
        const char* scene;
        std::string replay;  ///< empty: none
        std::vector<std::string> flags;
        const char* frames;
        std::vector<Place> places;
    } screens[] = {
        {"SplashScreen",
         "",
         {},
         "60",
         {
             {"the logo's star", 0.5f, 0.62f, is_gold},
             {"the logo's badge", 0.425f, 0.6f, is_red},
             {"beside the logo", 0.2f, 0.6f, near_sky},
         }},
        {"MainMenu",
         "",
         {},
         kMenuFrames,
         {
             {"Play button", 0.5f, 0.54f, not_sky},
             {"Help button", 0.45f, 0.38f, not_sky},
             {"Exit button", 0.55f, 0.25f, not_sky},
             {"left of the buttons", 0.2f, 0.45f, near_sky},
             {"right of the buttons", 0.8f, 0.45f, near_sky},
             // The menu's banner: 320 x 50 units at 96 dpi are 192 x 30 pixels, top middle.
             {"the banner's left end", 232.0f / kWidth, 1.0f - 6.0f / kHeight, is_ad_box},
             {"the banner's right end", 408.0f / kWidth, 1.0f - 24.0f / kHeight, is_ad_box},
             {"left of the banner", 214.0f / kWidth, 1.0f - 6.0f / kHeight, not_ad_box},
             {"right of the banner", 426.0f / kWidth, 1.0f - 6.0f / kHeight, not_ad_box},
             {"below the banner", 232.0f / kWidth, 1.0f - 38.0f / kHeight, not_ad_box},
         }},
        // The camera rig stands behind the hero, who fills the lower middle of the picture (under the
        // briefing, which opens the level).
        {"GamePlay", "", {"--level", "1"}, "60", {{"the hero", 0.4f, 0.3f, is_hero_blue}}},
        // With the briefing and the tutorial closed: the hero on the street, under a clear morning sky,
        // and his arrow in the middle of the minimap, top left.
        {"GamePlay",
         replay("level 1", {"5 click \"Canvas/Objective Dialog/Close Button\"",
                            "10 click \"Canvas/Tutorial Images/Close Button\""}),
         {},
         "60",
         {
             {"the hero", 0.4f, 0.3f, is_hero_blue},
             // Each clear of the touch sticks in the lower corners and of the minimap.
             {"the street left of him", 0.3f, 0.05f, is_street_grey},
             {"the street right of him", 0.7f, 0.05f, is_street_grey},
             {"the sky over the street", 0.15f, 0.8f, near_sky},
             {"the hero's arrow on the minimap", 0.06f, 0.83f - 2.0f / kHeight, is_arrow_blue},
             {"the minimap below the arrow", 0.06f, 0.83f - 16.0f / kHeight, is_map_ground},
         }},
        // A fresh save opens the first level only: the next two cards of the first page are locked.
        {"LevelSelection",
         replay("splash", {to_levels}),
         {},
         "160",
         {
             {"level 1's card, open", 0.14f, 0.62f, not_sky},
             {"no padlock on level 1", 0.315f, 0.6f, not_sky},
             {"level 2's padlock", 0.595f, 0.6f, is_gold},
             {"level 3's padlock", 0.875f, 0.6f, is_gold},
             {"between the cards", 0.36f, 0.5f, near_sky},
             {"the right arrow, pressable", 0.95f, 0.45f, is_button_blue},
         }},
        // Iron Man, whom level 1 needs, about half the screen tall, with his statistics filled to their
        // values and Play below.
        {"PlayerSelection",
         replay("splash", {to_levels, level_1}),
         {},
         "330",
         {
             {"his gold head, high above the middle", 0.5f, 0.7f, is_gold},
             {"his legs, well below it", 0.47f, 0.3f, is_hero_blue},
             {"the sky between him and the next-hero arrow", 0.605f, 0.45f, near_sky},
             {"the sky between his name and his head", 0.5f, 0.75f, near_sky},
             {"speed, filled", 0.75f, 0.65f, is_bar_green},
             {"handling, filled to 70 of 100", 0.8f, 0.53f, is_bar_green},
             {"handling, unfilled beyond", 0.9f, 0.53f, is_dark_track},
             // The next-hero arrow keeps clear of the bars beside it.
             {"the next-hero arrow", 0.67f, 0.45f, is_button_blue},
             {"between the arrow and the bars", 0.712f, 0.41f, near_sky},
             {"acceleration's left end, uncovered", 0.727f, 0.41f, is_bar_green},
             {"the Play button", 0.42f, 0.07f, is_button_blue},
         }},
        // Level 7 with its briefing closed: the HUD along the top and the crosshair in the middle.
        {"GamePlay",
         replay("level 7", {"5 click \"Canvas/Objective Dialog/Close Button\""}),
         {},
         "40",
         {
             {"the health bar, full", 0.1f, 0.93f, is_red},
             {"the health bar's right end", 0.27f, 0.93f, is_red},
             {"the countdown ring at three o'clock, nearly full", 0.4415f, 0.93f, is_gold},
             {"the coin beside the coin figure", 0.8f, 0.93f, is_gold},
             {"the crosshair's right arm", 0.511f, 0.5f, is_white},
             {"the pause button", 0.935f, 0.925f, is_button_blue},
         }},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.scene);
        const std::string shot = root_ + "/" + screen.scene + std::to_string(runs_) + ".png";
        std::vector<std::string> args{"--windowed",   std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                      "--screenshot", shot,
                                      "--frames",     screen.frames};
        args.insert(args.end(), screen.flags.begin(), screen.flags.end());
        if (!screen.replay.empty()) {
            const std::string path = root_ + "/replay" + std::to_string(runs_) + ".txt";
            std::ofstream(path) << screen.replay;
            args.insert(args.end(), {"--replay", path});
        }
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
            bool seen = false;
            Rgb middle;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = std::clamp(px + dx, 0, w - 1);
                    const int y = std::clamp(py + dy, 0, h - 1);
                    const unsigned char* at =
                        pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 3;
                    const Rgb c{at[0], at[1], at[2]};
                    if (dx == 0 && dy == 0) middle = c;
                    seen = seen || p.seen(c);
                }
            EXPECT_TRUE(seen) << "pixel " << middle.r << "," << middle.g << "," << middle.b;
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
