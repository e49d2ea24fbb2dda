// System device: links reach the real opener program as one argument, refused links start nothing,
// and an opener that cannot start or fails is reported, never taken as success.
#include "backends/system/system_device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "support/test_services.h"

namespace hero_city {
namespace {

namespace fs = std::filesystem;

/// A stand-in for xdg-open: a real program that writes how many arguments it got and the first one
/// into `folder`, then ends with `exit_code`.
class OpenerFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hero-city-opener-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The script writes "count" first, then "first", and then exits, so both files are complete
    // only once the opener has been reaped. printf '%s' adds no newline, which lets tests compare
    // the contents exactly. The link is not part of the script; it arrives at run time as "$1".
    std::string make_opener(int exit_code) {
        const std::string path = folder_ + "/opener.sh";
        // The stream closes at the end of this statement. That matters because Linux refuses to
        // run a file that is still open for writing.
        std::ofstream(path) << "#!/bin/sh\nprintf '%s' \"$#\" > '" << folder_
                            << "/count'\nprintf '%s' \"$1\" > '" << folder_ << "/first'\nexit " << exit_code
                            << "\n";
        ::chmod(path.c_str(), 0755);
        return path;
    }
    SystemDevice make_device(std::string opener) {
        SystemDevice::Settings settings;
        settings.data_folder = folder_;
        settings.opener = std::move(opener);
        return SystemDevice(settings);
    }
    /// Polls the device as frames would until every opener is reaped (at most ten seconds).
    static void reap_all(SystemDevice& device) {
        // steady_clock is not moved by changes to the system time, so the limit holds.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (device.running_openers() > 0 && std::chrono::steady_clock::now() < give_up) {
            device.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // An ASSERT in a helper leaves only the helper; the calling test goes on with its own
        // checks.
        ASSERT_EQ(device.running_openers(), 0u) << "the opener never ended";
    }
    std::string read(const std::string& name) const {
        std::ifstream in(folder_ + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // "count" is the first thing the script writes, so its presence shows that the script ran.
    bool opener_ran() const { return fs::exists(folder_ + "/count"); }

    // The device is handed no log; tests read its messages through this context. As a fixture
    // member it exists before the device and outlives it.
    TestContext test_;
    std::string folder_;
};

TEST_F(OpenerFolder, HandsTheLinkToTheOpenerAsOneArgumentWithNoShell) {
    // The spaces, quotes, semicolons, $(id), backticks and pipe would all be acted on by a shell.
    // The last link shows that the scheme is matched without regard to case and that the text is
    // passed on unchanged.
    const char* links[] = {
        "market://details?id=com.herocity.game",
        "https://example.org/a b?c=\"d\"&e='f'",
        "http://example.org/;touch pwned;$(id)`id`|cat",
        "HTTPS://EXAMPLE.ORG/",
    };
    SystemDevice device = make_device(make_opener(0));
    for (const char* link : links) {
        SCOPED_TRACE(link);
        // Clears the previous link's count, so a "1" below must come from this run. "first" needs
        // no clearing because each link differs from the one before.
        fs::remove(folder_ + "/count");
        ASSERT_TRUE(device.open_link(link));
        reap_all(device);
        // A count of 1 shows that a link with spaces was not split into several arguments.
        EXPECT_EQ(read("count"), "1");
        EXPECT_EQ(read("first"), link);
    }
    // A shell would run the touch in its working directory, so both likely places are checked.
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    EXPECT_FALSE(fs::exists(folder_ + "/pwned"));
    EXPECT_TRUE(test_.log().texts(LogLevel::Error).empty());
}

TEST_F(OpenerFolder, RefusesOtherSchemesWithoutStartingAnything) {
    // The empty link and the one with a leading space are refused too, so the text is not trimmed
    // before its scheme is checked.
    const char* links[] = {"file:///etc/passwd", "javascript:alert(1)", "",
                           "intent://x",         " https://x",          "sms:1"};
    SystemDevice device = make_device(make_opener(0));
    for (const char* link : links) {
        SCOPED_TRACE(link);
        EXPECT_FALSE(device.open_link(link));
        EXPECT_EQ(device.running_openers(), 0u);
    }
    // A wrongly started script would need a moment to write its file; checking at once could miss
    // it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(opener_ran());
    // Each refusal logs one warning, six for the six links.
    EXPECT_EQ(test_.log().texts(LogLevel::Warning).size(), std::size(links));
}

TEST_F(OpenerFolder, AnOpenerThatFailsIsLoggedAfterItEnds) {
    SystemDevice device = make_device(make_opener(3));
    // True means only that the opener started. Its exit status is known later, when poll reaps it,
    // so the failure can reach only the log.
    ASSERT_TRUE(device.open_link("https://example.org/"));
    reap_all(device);
    EXPECT_EQ(test_.log().texts(LogLevel::Error),
              std::vector<std::string>{
                  "The link opener '" + folder_ +
                  "/opener.sh' could not open 'https://example.org/': it ended with status 3"});
}

TEST_F(OpenerFolder, AnOpenerThatCannotStartIsAFailure) {
    const std::string missing = folder_ + "/no-such-opener";
    SystemDevice device = make_device(missing);
    // A program that cannot be started is known at once: the call itself returns false, the error
    // is already logged without a poll, and nothing is left to reap.
    EXPECT_FALSE(device.open_link("https://example.org/"));
    EXPECT_EQ(device.running_openers(), 0u);
    EXPECT_EQ(test_.log().texts(LogLevel::Error),
              std::vector<std::string>{"Could not start the link opener '" + missing +
                                       "' for 'https://example.org/': No such file or directory"});
}

TEST(SystemDevice, ReportsItsSettingsAndWhatTheGameAsked) {
    // Only the data folder is set, so the application id, the 1920 by 1080 screen and the frame
    // rate of -1 checked below are defaults.
    SystemDevice::Settings settings;
    settings.data_folder = "/tmp/hero";
    SystemDevice device(settings);
    EXPECT_EQ(device.platform(), PlatformKind::Desktop);
    EXPECT_EQ(device.data_folder(), "/tmp/hero");
    EXPECT_EQ(device.application_id(), "com.herocity.game");
    EXPECT_EQ(device.screen_width(), 1920);
    EXPECT_EQ(device.screen_height(), 1080);
    device.set_screen(2340, 1080, 480.0f);
    EXPECT_EQ(device.screen_width(), 2340);
    EXPECT_EQ(device.screen_dpi(), 480.0f);
    EXPECT_EQ(device.target_frame_rate(), -1);
    device.set_target_frame_rate(60);
    device.set_keep_screen_on(true);
    EXPECT_EQ(device.target_frame_rate(), 60);
    EXPECT_TRUE(device.keep_screen_on());
    // The machine's network is whatever it is; asking twice in a row gives the same answer.
    EXPECT_EQ(device.reachability(), device.reachability());
    EXPECT_FALSE(device.quit_requested());
    // quit only records the request and returns; ending the program is left to whoever asks
    // quit_requested.
    device.quit();
    EXPECT_TRUE(device.quit_requested());
}

}  // namespace
}  // namespace hero_city
