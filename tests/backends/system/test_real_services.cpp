// Real services on a temporary data folder: preferences reach the disk there and come back in the
// next run, leftovers of interrupted writes go, and only warnings and errors reach the terminal.
#include "backends/system/real_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/storage/json_preference_store.h"
#include "backends/system/std_random_source.h"
#include "platform/services/device.h"

namespace hero_city {
namespace {

namespace fs = std::filesystem;

// Each test builds a ProcessContext from make_real_services with its own temporary folder and a
// seed, then checks the effects from outside: files on disk, lines kept by the log, text on
// stderr. Building the services already touches the folder, since stale temporaries are gone
// before a test makes its first call. Preferences are loaded, changed and flushed, and a second
// context on the same folder plays the next run.
class RealServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hero-city-real-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Names come in whatever order the directory gives, which is enough for the one-name lists
    // compared here. Sort them before expecting more than one.
    std::vector<std::string> names_in_folder() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder_))
            out.push_back(e.path().filename().string());
        return out;
    }
    // A missing file gives an empty string, just like an empty one.
    static std::string text_of(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string folder_;
};

TEST_F(RealServicesTest, PreferenceFlushedInOneRunIsReadInTheNext) {
    {
        // The inner block destroys the first context before the disk is checked and the second run
        // begins.
        ProcessContext first(make_real_services(folder_, 1));
        EXPECT_EQ(first.device().data_folder(), folder_);
        // A cast to a reference throws if the object is of another type, so this also checks which
        // preference store was wired in.
        auto& store = dynamic_cast<JsonPreferenceStore&>(first.prefs());
        EXPECT_EQ(store.path(), folder_ + "/Preferences.json");
        first.prefs().load();
        first.prefs().set_int("Coins", 400);
        first.prefs().flush();
        EXPECT_TRUE(first.log().lines().empty());
    }
    EXPECT_EQ(names_in_folder(), std::vector<std::string>{"Preferences.json"}) << "no temporary is left";
    // The layout is fixed to the byte: four spaces of indent and no newline at the end.
    EXPECT_EQ(text_of(folder_ + "/Preferences.json"), "{\n    \"Coins\": 400\n}");

    ProcessContext second(make_real_services(folder_, 1));
    second.prefs().load();
    // The fallback 0 differs from the stored 400, so a lost value cannot pass.
    EXPECT_EQ(second.prefs().get_int("Coins", 0), 400);
    EXPECT_TRUE(second.log().lines().empty());
}

TEST_F(RealServicesTest, RemovesTemporariesOfInterruptedWritesAtStart) {
    // The suffix is six letters and digits, so the file counts as a leftover. The finished
    // SavedGame.json beside it must stay.
    std::ofstream(folder_ + "/Preferences.json.tmp.a1B2c3") << "{\"Coi";
    std::ofstream(folder_ + "/SavedGame.json") << "{}";
    ProcessContext context(make_real_services(folder_, 1));
    EXPECT_EQ(names_in_folder(), std::vector<std::string>{"SavedGame.json"});
    EXPECT_EQ(
        context.log().texts(LogLevel::Info),
        std::vector<std::string>{"Removed temporary files left by interrupted writes in " + folder_ + ": 1"});
}

TEST_F(RealServicesTest, RandomSourceFollowsTheSeed) {
    ProcessContext context(make_real_services(folder_, 7));
    // A separate source with the same seed gives the expected numbers. They agree only if building
    // the context draws nothing from its own source first.
    StdRandomSource same_seed(7);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(context.random().range(0, 1 << 30), same_seed.range(0, 1 << 30));
}

TEST_F(RealServicesTest, LogKeepsEveryLineButEchoesOnlyWarningsAndErrors) {
    ProcessContext context(make_real_services(folder_, 1));
    ::testing::internal::CaptureStderr();
    // The parts are joined without a separator, giving "Count Is :5".
    context.log().info("Count Is :", 5);
    context.log().warning("Please assign the hero");
    context.log().error("No Players have been assigned in the inspector !");
    const std::string echoed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(echoed,
              "[warning] Please assign the hero\n[error] No Players have been assigned in the inspector !\n");
    // The kept texts carry no level mark; "[warning] " and "[error] " appear only in the echo.
    EXPECT_EQ(context.log().texts(),
              (std::vector<std::string>{"Count Is :5", "Please assign the hero",
                                        "No Players have been assigned in the inspector !"}));
}

}  // namespace
}  // namespace hero_city
