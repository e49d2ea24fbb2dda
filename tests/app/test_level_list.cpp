// --list-levels: the twelve missions with the hero each needs, unlocked as far as the saved progress.
#include "app/level_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "backends/system/real_services.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/core/world.h"
#include "support/temporary_folder.h"

namespace hero_city {
namespace {

namespace fs = std::filesystem;

class LevelList : public ::testing::Test {
protected:
    // Owns the folder and must come before the reference to its path, which is initialised from
    // it.
    TemporaryFolder temporary_{"levels"};
    const std::string& folder_ = temporary_.path();
    /// Saves `level` as the highest unlocked one, the way a won level saves it.
    void save_progress(int level) {
        // Saving works through the global SaveData::Instance, so a process context and a world are
        // set up first and progress is initialised before the level is written. All of it is gone
        // again when the function returns, and the list can only learn the level from the file.
        ProcessContext context(make_real_services(folder_, 1));
        World world(context);
        initialize_progress();
        SaveData::Instance->Level = level;
        ASSERT_TRUE(SaveLoad::SaveProgress());
    }
    std::string list(int* exit_code = nullptr) {
        // The list is written to a string stream, so the tests can compare the text; the exit code
        // is handed out only to a caller that asks for it.
        std::ostringstream out;
        const int code = print_level_list(folder_, out);
        if (exit_code != nullptr) *exit_code = code;
        return out.str();
    }
};

TEST_F(LevelList, ShowsEachMissionsHeroAndWhatTheSavedProgressUnlocked) {
    save_progress(5);
    // Starts at -1 so that the 0 checked below must have come from the call.
    int code = -1;
    EXPECT_EQ(list(&code),
              "Level 1: Iron Man (hero 1), unlocked\n"
              "Level 2: Nanja Fighter (hero 2), unlocked\n"
              "Level 3: SuperMan (hero 3), unlocked\n"
              "Level 4: SuperMan (hero 3), unlocked\n"
              "Level 5: Iron Man (hero 1), unlocked\n"
              "Level 6: Iron Man (hero 1), locked\n"
              "Level 7: Iron Man (hero 1), locked\n"
              "Level 8: Iron Man (hero 1), locked\n"
              "Level 9: Nanja Fighter (hero 2), locked\n"
              "Level 10: SpiderMan (hero 4), locked\n"
              "Level 11: SuperMan (hero 3), locked\n"
              "Level 12: SpiderGirl (hero 5), locked\n"
              "Saved progress: Level 5\n");
    EXPECT_EQ(code, 0);
}

TEST_F(LevelList, AFreshOrTamperedSaveOpensTheFirstLevelOnlyAndAllTwelveOnceLevelTwelveIsWon) {
    // The hand-raised case saves level 3 and edits it to 12. It must open level 1 only: the
    // changed file is not believed, and the player does not fall back to the 3 that was really
    // saved. The last case stores 13, one past the final level, and the list still ends at 12.
    const struct {
        const char* what;
        int saved;         ///< 0: no save file
        const char* edit;  ///< replaces the text "\"Level\": <saved>" when set
        int last_unlocked;
    } cases[] = {
        {"a fresh data folder", 0, nullptr, 1},
        {"a hand-raised level", 3, "\"Level\": 12", 1},
        {"every level won", 13, nullptr, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // Clears the save of the case before. The overload with an error code is used because a
        // missing file, as in the first round, must not end the test with an exception.
        fs::remove(folder_ + "/SavedGame.json", ignored);
        if (c.saved > 0) save_progress(c.saved);
        if (c.edit != nullptr) {
            std::ifstream in(folder_ + "/SavedGame.json");
            std::string text((std::istreambuf_iterator<char>(in)), {});
            // Must match the saved text to the space. If it is not found, replace throws for a
            // position out of range, so the case cannot pass with an unedited file.
            const std::string from = "\"Level\": " + std::to_string(c.saved);
            text.replace(text.find(from), from.size(), c.edit);
            std::ofstream(folder_ + "/SavedGame.json", std::ios::trunc) << text;
        }
        const std::string shown = list();
        for (int level = 1; level <= 12; ++level) {
            SCOPED_TRACE(level);
            // The text starts at the closing bracket because "unlocked" contains "locked"; with
            // "), " in front the two states cannot be mistaken for each other.
            const std::string state = level <= c.last_unlocked ? "), unlocked\n" : "), locked\n";
            // The colon keeps "Level 1: " from matching the lines of levels 10, 11 and 12.
            const std::size_t at = shown.find("Level " + std::to_string(level) + ": ");
            ASSERT_NE(at, std::string::npos) << shown;
            // Finds the bracket after the hero's number on this level's line and compares exactly
            // as many characters as the expected state has.
            EXPECT_EQ(shown.substr(shown.find(')', at), state.size()), state);
        }
    }
}

}  // namespace
}  // namespace hero_city
