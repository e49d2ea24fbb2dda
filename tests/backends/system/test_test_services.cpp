// Test services: each test gets fresh, isolated services wired to the same in-memory files.
#include "support/test_services.h"

#include <gtest/gtest.h>
#include "platform/services/preference_store.h"
#include "platform/services/random_source.h"

namespace hero_city {
namespace {

// The flush comes before the file is read because the comparison is on the stored text itself,
// down to the four-space indent and the missing final newline.
TEST(TestServices, PreferencesLiveInTheDataFolderOfTheMemoryFiles) {
    TestContext t({.data_folder = "/phone"});
    EXPECT_EQ(t.device().data_folder(), "/phone");
    t.prefs().set_int("Coins", 400);
    t.prefs().flush();
    EXPECT_EQ(t.files().contents("/phone/Preferences.json"), "{\n    \"Coins\": 400\n}");
    EXPECT_EQ(test_preference_path("/phone"), "/phone/Preferences.json");
}

TEST(TestServices, GivenFilesAreThereAndPreferencesAreLoaded) {
    // No load is called here: the given Preferences.json has to be read while the context is being
    // set up, or get_int would answer as if the key were unset.
    TestContext t({.files = {{"/data/Preferences.json", "{\"Muted\": 1}"}, {"/data/SavedGame.json", "{}"}}});
    EXPECT_EQ(t.prefs().get_int("Muted"), 1);
    EXPECT_EQ(t.files().contents("/data/SavedGame.json"), "{}");
}

TEST(TestServices, LogCapturesWithoutEchoAndContextsDoNotShareState) {
    {
        // The inner block ends the first context before the second is made, so anything left over
        // from it would show up below as a log line or a count of 3.
        TestContext first;
        first.log().warning("only here");
        first.prefs().set_int("Counts", 3);
        EXPECT_EQ(first.log().texts(LogLevel::Warning), std::vector<std::string>{"only here"});
        EXPECT_EQ(&ProcessContext::current(), &first.context());
    }
    TestContext second;
    EXPECT_TRUE(second.log().lines().empty());
    EXPECT_EQ(second.prefs().get_int("Counts"), 0);
}

TEST(TestServices, SameSeedGivesSameNumbers) {
    TestContext a({.seed = 9});
    // The range is over a billion wide, so two unrelated draws would hardly ever agree by chance.
    const int from_a = a.context().random().range(0, 1 << 30);
    TestContext b({.seed = 9});
    EXPECT_EQ(b.context().random().range(0, 1 << 30), from_a);
}

TEST(TestServices, ConcreteAccessorsReachTheContextsOwnServices) {
    TestContext t;
    // Writing through one accessor and reading through the other would fail if either handed back
    // a different service.
    memory_files(t.context()).set("/data/x", "y");
    EXPECT_TRUE(t.context().files().exists("/data/x"));
    t.context().device().vibrate();
    EXPECT_EQ(headless_device(t.context()).vibration_count(), 1);
}

}  // namespace
}  // namespace hero_city
