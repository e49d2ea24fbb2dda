// The window's size, fullscreen and volume in the preference file: read back as kept, and a value
// the game could not use replaced by its default with a warning.
#include "app/desktop_prefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/preference_store.h"
#include "support/test_services.h"

namespace hero_city {
namespace {

// A missing value is told apart from a bad one: with nothing stored, load still fills in 1280x720,
// windowed and volume 100, but logs no line at all. The table test further down covers values that
// are present and unusable.
TEST(DesktopPrefs, AFreshFolderGivesTheDefaultsSilently) {
    TestContext t;
    const DesktopPrefs prefs = DesktopPrefs::load(t.prefs(), t.log());
    EXPECT_EQ(prefs.window_width, 1280);
    EXPECT_EQ(prefs.window_height, 720);
    EXPECT_FALSE(prefs.fullscreen);
    EXPECT_EQ(prefs.volume_percent, 100);
    EXPECT_TRUE(t.log().texts().empty());
}

// The values travel as file text from one context to a second, fresh one, so nothing left in
// memory can make the test pass. Each value set here differs from its default, so a load that
// merely fell back would fail.
TEST(DesktopPrefs, KeptValuesComeBackAfterARestart) {
    // Declared outside the block because the text must outlive the first context, which is
    // destroyed at the closing brace.
    std::string file;
    {
        TestContext t;
        DesktopPrefs prefs;
        prefs.window_width = 1024;
        prefs.window_height = 600;
        prefs.fullscreen = true;
        prefs.volume_percent = 35;
        prefs.keys.buttons[static_cast<std::size_t>(Action::Beam)] = Key::K;
        // Size, volume and keys are stored by separate calls. Fullscreen has no call of its own,
        // yet it is expected back, so one of these three has to carry it.
        prefs.store_window(t.prefs());
        prefs.store_volume(t.prefs());
        prefs.store_keys(t.prefs());
        // The text is taken from the file and not from the store, so the flush has to come before
        // the read.
        t.prefs().flush();
        file = t.files().read(test_preference_path()).text;
    }
    TestServiceOptions options;
    options.files = {{test_preference_path(), file}};
    TestContext again(options);
    const DesktopPrefs prefs = DesktopPrefs::load(again.prefs(), again.log());
    EXPECT_EQ(prefs.window_width, 1024);
    EXPECT_EQ(prefs.window_height, 600);
    EXPECT_TRUE(prefs.fullscreen);
    EXPECT_EQ(prefs.volume_percent, 35);
    EXPECT_EQ(prefs.keys.buttons[static_cast<std::size_t>(Action::Beam)], Key::K);
    EXPECT_TRUE(again.log().texts().empty());
}

// Width and height are judged as a pair: 800 with no height loses the 800 too and gives 1280x720.
// The other settings stand alone, so Fullscreen 7 is replaced while the 640x480 beside it is kept.
TEST(DesktopPrefs, BadStoredValuesFallBackToTheirDefaultsWithAWarning) {
    const struct {
        const char* file;
        int width;
        int height;
        bool fullscreen;
        int volume;
        // Null where the stored value is usable, as for volume 0, the lowest one accepted.
        const char* warning;
    } cases[] = {
        {R"({"Desktop.WindowWidth": 100, "Desktop.WindowHeight": 100})", 1280, 720, false, 100,
         "Window size 100x100 in the preferences is no size from 320x240 to 7680x4320; the window opens at "
         "1280x720"},
        {R"({"Desktop.WindowWidth": 800})", 1280, 720, false, 100,
         "Window size 800xnone in the preferences is no size from 320x240 to 7680x4320; the window opens at "
         "1280x720"},
        {R"({"Desktop.WindowWidth": -2147483647, "Desktop.WindowHeight": 2147483647})", 1280, 720, false, 100,
         "Window size -2147483647x2147483647 in the preferences is no size from 320x240 to 7680x4320; the "
         "window opens at 1280x720"},
        {R"({"Desktop.Fullscreen": 7, "Desktop.WindowWidth": 640, "Desktop.WindowHeight": 480})", 640, 480,
         false, 100, "Fullscreen 7 in the preferences is neither 0 nor 1; the window opens windowed"},
        {R"({"Desktop.Volume": 101})", 1280, 720, false, 100,
         "Volume 101 in the preferences is not from 0 to 100; the volume is 100"},
        {R"({"Desktop.Volume": -1, "Desktop.Fullscreen": 1})", 1280, 720, true, 100,
         "Volume -1 in the preferences is not from 0 to 100; the volume is 100"},
        {R"({"Desktop.Volume": 0})", 1280, 720, false, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TestServiceOptions options;
        options.files = {{test_preference_path(), c.file}};
        TestContext t(options);
        const DesktopPrefs prefs = DesktopPrefs::load(t.prefs(), t.log());
        EXPECT_EQ(prefs.window_width, c.width);
        EXPECT_EQ(prefs.window_height, c.height);
        EXPECT_EQ(prefs.fullscreen, c.fullscreen);
        EXPECT_EQ(prefs.volume_percent, c.volume);
        // The whole list is compared, so a second warning fails the case as surely as a missing
        // one.
        const std::vector<std::string> expected =
            c.warning != nullptr ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
        EXPECT_EQ(t.log().texts(LogLevel::Warning), expected);
    }
}

}  // namespace
}  // namespace hero_city
