// Level selection: locks from the saved progress and the playable levels on every page, the choice
// of a level through the loading panel, Back and the back key, and the start of the scene.
#include "frontend/level_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kits/input/touch_button.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "support/front_end_loading_fixture.h"

namespace hero_city {
namespace {

/// A test world with a save file whose highest unlocked level is `saved_level` (none when 0) and the
/// scenes around level selection registered; `visit` loads level selection.
class SelectionScene {
public:
    explicit SelectionScene(int saved_level, LevelSelectionOptions options = {}) : options_(options) {
        // With 0 nothing is written, so the scene starts without a save file, as on a first run.
        if (saved_level > 0) write_save(saved_level);
        // GameManager is shared by the whole process, so the flag may still be set by an earlier
        // test. Clearing it makes the scene's start initialise it again.
        GameManager::Instance().Initialized = false;
        for (const char* name : {"MainMenu", "PlayerSelection"})
            t.world().register_scene(name, [name](SceneBuilder& b) { b.object(name); });
        t.world().register_scene("LevelSelection",
                                 [this](SceneBuilder& b) { build_level_selection(b, options_); });
    }

    static void write_save(int level) {
        SaveData::Instance = std::make_shared<SaveData>();
        SaveData::Instance->Level = level;
        SaveLoad::SaveProgress();
        // The record is dropped from memory after saving, so the progress a test sees must have
        // been read back from the file.
        SaveData::Instance = nullptr;
    }

    void visit() {
        t.world().load_scene("LevelSelection");
        // The frame after the load gives the scene's components their start before a test looks at
        // them.
        t.step_frames(1);
    }

    /// Level `level` (from 1) as its card shows it: "open", "closed", or what is wrong with it.
    std::string lock_state(int level) {
        const std::string n = std::to_string(level);
        const bool pressable = t.find_any("Level Button " + n)->get_component<Button>()->interactable;
        const bool lock = t.find_any("Level Lock " + n)->active_self();
        const float alpha = t.find_any("Level Picture " + n)->get_component<Image>()->color.a;
        // Button, lock and picture must all agree. Any other combination falls through to "mixed",
        // which matches neither expected word and so fails the test. Both alpha values are exact
        // in a float, so they can be compared directly.
        if (pressable && !lock && alpha == 1.0f) return "open";
        if (!pressable && lock && alpha == 0.5f) return "closed";
        return "mixed";
    }
    bool card_shown(int level) { return t.find("Level Card " + std::to_string(level)) != nullptr; }

    TestWorld t;

private:
    LevelSelectionOptions options_;
};

TEST(LevelSelectionLocks, SavedProgressOpensItsLevelsOnEveryPage) {
    for (int saved : {1, 6, 12}) {
        SCOPED_TRACE("saved level " + std::to_string(saved));
        SelectionScene s(saved);
        s.visit();
        for (int page = 0; page <= 3; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            for (int level = 1; level <= 12; ++level) {
                SCOPED_TRACE("level " + std::to_string(level));
                // Integer division puts three levels on a page: level 3 gives 2 / 3 = 0, level 4
                // gives 3 / 3 = 1 and level 12 gives 11 / 3 = 3. The locks are checked for hidden
                // cards too, so they must be right on all pages at once.
                const bool on_page = (level - 1) / 3 == page;
                EXPECT_EQ(s.card_shown(level), on_page);
                EXPECT_EQ(s.lock_state(level), level <= saved ? "open" : "closed");
            }
            // On the last page the arrow can go no further, yet the click must still return true.
            // The result therefore does not show that the button acted.
            ASSERT_TRUE(s.t.click("Right Arrow"));
            s.t.step_frames(1);
        }
    }
}

TEST(LevelSelectionLocks, PlayableLevelsAndTheLockedFlag) {
    struct Case {
        int saved;
        bool Locked;
        int PlayableLevels;
        int open;
        const char* why;
    };
    // While Locked is true the smaller of progress and playable levels counts, so 9 saved and 6
    // playable open 6. With it false the progress is ignored, so 3 saved and 4 playable open 4.
    const Case cases[] = {
        {1, true, 12, 1, "a fresh install opens level 1 only"},
        {9, true, 6, 6, "the playable levels cap the progress"},
        {1, false, 12, 12, "unlocked: every playable level whatever the progress"},
        {3, false, 4, 4, "unlocked: no more than the playable levels"},
        {0, true, 12, 1, "no save file yet: a new one with level 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SelectionScene s(c.saved, {.Locked = c.Locked, .PlayableLevels = c.PlayableLevels});
        s.visit();
        for (int level = 1; level <= 12; ++level) {
            SCOPED_TRACE(level);
            EXPECT_EQ(s.lock_state(level), level <= c.open ? "open" : "closed");
        }
    }
}

TEST(LevelSelection, ALevelButtonStoresTheLevelAndMovesOnThroughTheLoadingPanel) {
    SelectionScene s(6);
    s.visit();
    EXPECT_FALSE(s.t.find_any("Level Loading")->active_self()) << "hidden when the scene starts";
    // Level 5 is on the second page, so the arrow has to bring its card up before its button is
    // clicked.
    ASSERT_TRUE(s.t.click("Right Arrow"));
    s.t.step_frames(1);
    ASSERT_TRUE(s.t.click("Level Button 5"));
    s.t.step_frames(1);
    // The choice is stored as soon as the button is pressed, while the loading panel is still
    // running, so it is ready before the next scene starts.
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 5);
    EXPECT_EQ(GameManager::Instance().SessionStatus, 1);
    EXPECT_TRUE(s.t.find_any("Level Loading")->active_self());
    EXPECT_EQ(s.t.world().scene_name(), "LevelSelection");
    // The panel fills in three seconds, and the extra frame is for the scene load to land.
    s.t.step_seconds(3.0 + 1.0 / 60.0);
    EXPECT_EQ(s.t.world().scene_name(), "PlayerSelection");
}

TEST(LevelSelection, AClosedLevelCannotBeChosen) {
    SelectionScene s(2);
    s.visit();
    // The click returns true although the button is not interactable, so only the state checked
    // below shows that nothing was chosen.
    ASSERT_TRUE(s.t.click("Level Button 3"));
    s.t.step_frames(1);
    // The manager outlives a test, and the one above leaves level 5 and status 1 behind. The
    // values here therefore also need a fresh start to have reset them.
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
    EXPECT_EQ(GameManager::Instance().SessionStatus, 0);
    EXPECT_FALSE(s.t.find_any("Level Loading")->active_self());
}

TEST(LevelSelection, StartResetsTimeAudioAndTheLoadingOverlay) {
    SelectionScene s(1);
    // Time and audio are put into a paused state before the visit, so the checks can pass only if
    // the scene's start undoes it.
    s.t.context().time_scale = 0.0f;
    s.t.context().audio_paused = true;
    s.visit();
    EXPECT_EQ(s.t.context().time_scale, 1.0f);
    EXPECT_FALSE(s.t.context().audio_paused);
    EXPECT_EQ(s.t.find_any("Level Loading Bar")->get_component<Slider>()->value(), 0.0f);
    EXPECT_TRUE(GameManager::Instance().Initialized);
}

TEST(LevelSelection, BackAndTheBackKeyReturnToThePreviousScene) {
    {
        SCOPED_TRACE("Back button");
        SelectionScene s(1);
        s.visit();
        ASSERT_TRUE(s.t.click("Back Button"));
        s.t.step_frames(2);
        EXPECT_EQ(s.t.world().scene_name(), "MainMenu");
    }
    struct Case {
        PlatformKind platform;
        bool held_from_before;
        const char* scene_after;
        const char* why;
    };
    const Case cases[] = {
        {PlatformKind::Android, false, "MainMenu", "a press on Android"},
        {PlatformKind::Desktop, false, "LevelSelection", "the back key is Android's"},
        {PlatformKind::Android, true, "LevelSelection", "a hold from the scene before is not a press here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SelectionScene s(1);
        headless_device(s.t.context()).set_platform(c.platform);
        if (c.held_from_before) {
            // The key goes down and a frame passes before the scene loads, so the moment of
            // pressing is over when level selection first reads it. Only the hold remains, and
            // that must not count.
            s.t.hold_key(Key::Escape);
            s.t.step_frames(1);
        }
        s.visit();
        // visit steps a frame of its own, so a new press is made after it and falls within the
        // loaded scene.
        if (!c.held_from_before) s.t.press_key(Key::Escape);
        // Three frames cover handling the press and landing the load; in the rows that must stay
        // put they give a wrong load time to show.
        s.t.step_frames(3);
        EXPECT_EQ(s.t.world().scene_name(), c.scene_after);
    }
}

TEST(LevelSelection, AnOnScreenBackButtonOnAndroidWorksAsTheKeyDoes) {
    SelectionScene s(1);
    headless_device(s.t.context()).set_platform(PlatformKind::Android);
    s.visit();
    SceneObject& back = s.t.world().create_object("Touch Back");
    back.add_component<Button>();
    TouchButton& touch = back.add_component<TouchButton>();
    touch.action = Action::Back;
    // No key is pressed in this test. The button raises the Back action itself, which must lead to
    // the same scene change as the key.
    touch.press();
    s.t.step_frames(2);
    EXPECT_EQ(s.t.world().scene_name(), "MainMenu");
}

TEST(LevelSelection, ShortListsAreReportedAndSkipped) {
    // The shortened lists keep indices 0 to 9 and 0 to 10, so the first gaps are at 10 and 11, the
    // entries for levels 11 and 12. With all 12 levels saved as open, button 12 shows that the
    // gaps do not stop the work on the other lists.
    SelectionScene s(12, {.author = [](LevelSelection& selection, LevelSelection_new&) {
                         selection.alllevelsLocks.resize(10);
                         selection.alllevelsimg.resize(11);
                     }});
    s.visit();
    EXPECT_TRUE(s.t.logged("alllevelsLocks at Index->10 has not been assigned in the inspector !"));
    EXPECT_TRUE(s.t.logged("alllevelsimg at Index->11 has not been assigned in the inspector !"));
    EXPECT_TRUE(s.t.find_any("Level Button 12")->get_component<Button>()->interactable);
}

}  // namespace
}  // namespace hero_city
