// Level selection's pages: the arrows through pages 0 to 3, the page key deleted at every visit, and
// the progress reload of every visit that keeps a record the file lacks.
#include "frontend/level_selection_new.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/services/preference_store.h"
#include "support/front_end_loading_fixture.h"

namespace hero_city {
namespace {

class PagesScene {
public:
    PagesScene() {
        // The builder runs again at each load, so a visit gets new components. Anything that
        // carries over between visits must come from the preferences, the save or static state.
        t.world().register_scene("LevelSelection", [](SceneBuilder& b) { build_level_selection(b); });
        t.world().register_scene("MainMenu", [](SceneBuilder& b) { b.object("MainMenu"); });
    }
    void visit() {
        t.world().load_scene("LevelSelection");
        t.step_frames(1);
    }
    void click(const char* arrow) {
        // A failed assertion in a helper returns only from the helper, so the test goes on after
        // it. Assertions of this kind also need a function that returns void.
        ASSERT_TRUE(t.click(arrow));
        t.step_frames(1);
    }
    bool pressable(const char* arrow) { return t.find_any(arrow)->get_component<Button>()->interactable; }
    /// The levels whose cards show, e.g. "4 5 6".
    std::string cards_shown() {
        std::string out;
        for (int level = 1; level <= 12; ++level)
            if (t.find("Level Card " + std::to_string(level)) != nullptr)
                out += (out.empty() ? "" : " ") + std::to_string(level);
        return out;
    }
    // The component is looked up anew on each call because a visit replaces it. The result is not
    // checked, so use this only while level selection is loaded.
    LevelSelection_new& pages() { return *t.find("Level Selection")->get_component<LevelSelection_new>(); }
    bool level_open(int level) {
        return t.find_any("Level Button " + std::to_string(level))->get_component<Button>()->interactable;
    }

    TestWorld t;
};

TEST(LevelSelection_new, TheArrowsWalkThePagesAndStopAtBothEnds) {
    PagesScene s;
    s.visit();
    EXPECT_EQ(s.cards_shown(), "1 2 3");
    EXPECT_FALSE(s.pressable("Left Arrow"));
    EXPECT_TRUE(s.pressable("Right Arrow"));
    struct Step {
        const char* arrow;
        int page;
        const char* cards;
        bool left;
        bool right;
    };
    const Step steps[] = {
        {"Right Arrow", 1, "4 5 6", true, true},     {"Right Arrow", 2, "7 8 9", true, true},
        {"Right Arrow", 3, "10 11 12", true, false}, {"Left Arrow", 2, "7 8 9", true, true},
        {"Left Arrow", 1, "4 5 6", true, true},      {"Left Arrow", 0, "1 2 3", false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.arrow) + " to page " + std::to_string(step.page));
        s.click(step.arrow);
        // The fallback of -1 tells a missing key from a stored page 0, which is what the last step
        // back to the first page must leave.
        EXPECT_EQ(s.t.prefs().get_int("countsss", -1), step.page);
        EXPECT_EQ(s.pages().CounterBox, step.page);
        EXPECT_EQ(s.t.log_texts().back(), "cliks" + std::to_string(step.page));
        EXPECT_EQ(s.cards_shown(), step.cards);
        EXPECT_EQ(s.pressable("Left Arrow"), step.left);
        EXPECT_EQ(s.pressable("Right Arrow"), step.right);
    }
    // An arrow the scene left pressable past the end stays on the last page.
    s.pages().RightClick();
    s.pages().RightClick();
    s.pages().RightClick();
    s.pages().RightClick();
    // The walk ended on page 0, so the four calls go one past page 3. They call the method
    // directly because the arrow itself is not pressable there, which shows that the method keeps
    // its own limit.
    EXPECT_EQ(s.pages().CounterBox, 3);
    EXPECT_EQ(s.cards_shown(), "10 11 12");
}

TEST(LevelSelection_new, EveryVisitStartsOnTheFirstPage) {
    PagesScene s;
    s.visit();
    s.click("Right Arrow");
    s.click("Right Arrow");
    // The key must really hold 2 before leaving; otherwise finding it gone after the next visit
    // would prove nothing.
    ASSERT_EQ(s.t.prefs().get_int("countsss", -1), 2);
    ASSERT_TRUE(s.t.click("Back Button"));
    s.t.step_frames(2);
    ASSERT_EQ(s.t.world().scene_name(), "MainMenu");
    s.visit();
    EXPECT_EQ(s.t.prefs().get_int("countsss", -1), -1) << "the key is deleted at start";
    EXPECT_EQ(s.pages().CounterBox, 0);
    EXPECT_EQ(s.cards_shown(), "1 2 3");
    EXPECT_FALSE(s.pressable("Left Arrow"));
    s.click("Right Arrow");
    EXPECT_EQ(s.cards_shown(), "4 5 6") << "one page on from page 0, not from page 2";
}

TEST(LevelSelection_new, EveryVisitReloadsTheProgressButNeverOverAnUnsavedUnlock) {
    struct Case {
        bool write_fails;
        bool disk_recovers;  ///< writes work again before the first visit
        const char* why;
    };
    const Case cases[] = {
        {false, false, "the saved unlock is read back from the file"},
        {true, false, "an unlock the file lacks stays open"},
        {true, true, "an unlock the file lacked is saved by the visit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PagesScene s;
        s.visit();
        ASSERT_EQ(SaveData::Instance->Level, 1);
        // A win of level 3 elsewhere in the run raises the record and saves it.
        MemoryFileStore& files = memory_files(s.t.context());
        // Writes must fail before the save is attempted. The record in memory then holds level 4
        // while the file has no such unlock.
        if (c.write_fails) files.fail_all_writes(true);
        SaveData::Instance->Level = 4;
        EXPECT_EQ(SaveLoad::SaveProgress(), !c.write_fails);
        // Writing works again, but nothing is saved here, so the unlock reaches the file only if
        // the next visit writes it.
        if (c.disk_recovers) files.fail_all_writes(false);
        // The second visit shows that the first one left the record and the file in a state that
        // can be reloaded without losing the unlock.
        for (int visit = 0; visit < 2; ++visit) {
            SCOPED_TRACE(visit);
            s.visit();
            EXPECT_EQ(SaveData::Instance->Level, 4);
            EXPECT_TRUE(s.level_open(4));
            EXPECT_FALSE(s.level_open(5));
        }
        // Of the three cases only the middle one is true here: its write failed and the disk never
        // came back.
        const bool still_unsaved = c.write_fails && !c.disk_recovers;
        EXPECT_EQ(SaveLoad::has_unsaved_progress(), still_unsaved);
        if (!still_unsaved) {
            // Lowering the record in memory without saving makes the two differ, so reading 4
            // after the visit proves that it came from the file. The case that is still unsaved is
            // left out, because its file has no level 4 to restore.
            SaveData::Instance->Level = 1;  // what is in the file now counts, not the record
            s.visit();
            EXPECT_EQ(SaveData::Instance->Level, 4);
        }
    }
}

}  // namespace
}  // namespace hero_city
