// The main menu: start-up, its top banner, the back key and its exit dialogue, play, and the reset of
// the progress.
#include "frontend/main_menu.h"

#include <gtest/gtest.h>

#include "ads/ads_test_world.h"
#include "kits/input/touch_button.h"
#include "level/game_manager.h"
#include "menu_scene.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/services/digest.h"
#include "platform/services/preference_store.h"
#include "platform/ui/button.h"

namespace hero_city {
namespace {

// Each test loads the menu into a simulated world, sends clicks or key states, steps whole frames
// and then reads panels, scene name, log and files. Input takes effect only when a frame is
// stepped, so a check of its result follows at least one step. The reset tests share a fixture
// that stores real progress before the menu opens, then compare three places after the click: the
// progress in memory, the save file and its backup. Helpers that read the save back put the
// progress in memory back afterwards, so a test can go on with the same state.
bool active(TestWorld& w, const char* name) { return w.find_any(name)->active_self(); }

/// The menu on an Android device, where the back key is looked at.
void start_menu_on_android(TestWorld& w) {
    // The platform is set before the scene loads, so the menu finds Android from its first frame
    // on.
    headless_device(w.context()).set_platform(PlatformKind::Android);
    w.load_scene("MainMenu", main_menu_scene());
}

TEST(MainMenu, StartsWithBothPanelsHiddenTimeRunningAndTheProgressLoaded) {
    TestWorld w;
    w.context().time_scale = 0.0f;  // back from a level left while paused
    w.context().audio_paused = true;
    w.load_scene("MainMenu", main_menu_scene());
    EXPECT_FALSE(active(w, "HelpScreen"));
    EXPECT_FALSE(active(w, "ExitDialogue"));
    // Both values held the opposite before the load, so the load itself must have written them.
    EXPECT_EQ(w.context().time_scale, 1.0f);
    EXPECT_FALSE(w.context().audio_paused);
    EXPECT_TRUE(GameManager::Instance().Initialized) << "a process may start in the menu";
    // No save file exists in this world, so loading the progress ends in a new game, and that log
    // line shows the load took place.
    EXPECT_TRUE(w.logged("New Game Creation Successful --> " + SaveLoad::GetSavePath()));
}

TEST(MainMenu, ShowsAStandardBannerAtTheTopWhenAdsAreReady) {
    Quorvane::AdsTestWorld a;
    a.start_ads();
    a.w.load_scene("MainMenu", main_menu_scene());
    // A fatal check, because the next line reads through the banner and would have nothing to read
    // if none were up.
    ASSERT_TRUE(a.banner_on_screen(0));
    EXPECT_EQ(a.banner_ad(0)->anchor, AdPosition::Top);
    EXPECT_FALSE(a.banner_on_screen(1)) << "the medium rectangle is the loading screens'";
}

TEST(MainMenu, AdsNotReadyAtItsStartShowNoBannerWhileItStaysOpen) {
    Quorvane::AdsTestWorld a;
    // Offline before the ad manager loads, so the ads cannot be ready when the menu starts. The 30
    // frames after going online give them time to start.
    a.set_online(false);
    a.load_manager();
    a.w.load_scene("MainMenu", main_menu_scene());
    a.set_online(true);
    a.w.step_frames(30);
    // Two banners in the list prove that the ads did start; without this check, an empty screen
    // could just mean that there were still no ads.
    ASSERT_EQ(Quorvane::AdManager::arrayOfBanners().size(), 2u) << "the ads started meanwhile";
    EXPECT_FALSE(a.banner_on_screen(0));
}

TEST(MainMenu, TheBackKeyHeldOnAndroidOpensTheExitDialogue) {
    TestWorld w;
    start_menu_on_android(w);
    w.hold_key(Key::Escape);
    w.step_frames(1);
    EXPECT_TRUE(active(w, "ExitDialogue"));
    // "No" closes the dialogue, but the key is still down, so the same frame opens it again. It
    // closes for good only once the key is up, as the second click below shows.
    ASSERT_TRUE(w.click("ExitNo"));
    w.step_frames(1);
    EXPECT_TRUE(active(w, "ExitDialogue")) << "still held: made active again in the same frame";
    w.release_key(Key::Escape);
    w.step_frames(3);
    EXPECT_TRUE(active(w, "ExitDialogue")) << "releasing the key leaves it open";
    ASSERT_TRUE(w.click("ExitNo"));
    w.step_frames(2);
    EXPECT_FALSE(active(w, "ExitDialogue"));
}

TEST(MainMenu, TheOnScreenBackButtonOpensTheExitDialogueAsTheKeyDoes) {
    TestWorld w;
    start_menu_on_android(w);
    SceneObject& back = w.world().create_object("Back Button");
    back.add_component<Button>();
    TouchButton& touch = back.add_component<TouchButton>();
    touch.action = Action::Back;
    touch.press();
    // No key is held in this test, so the dialogue can open only through the touch button's Back
    // action.
    w.step_frames(1);
    EXPECT_TRUE(active(w, "ExitDialogue"));
}

// The scene and the held key are those of the Android tests and only the platform call is left
// out, so the platform alone decides the outcome.
TEST(MainMenu, TheBackKeyIsNotLookedAtOffAndroid) {
    TestWorld w;
    w.load_scene("MainMenu", main_menu_scene());
    w.hold_key(Key::Escape);
    w.step_frames(5);
    EXPECT_FALSE(active(w, "ExitDialogue"));
}

/// Level selection's back key, as far as it matters here: a press loads the main menu.
class BackToMenu final : public Component {
public:
    void update() override {
        if (world().input().key_down(Key::Escape)) world().load_scene("MainMenu");
    }
};

TEST(MainMenu, ABackKeyHoldFromLevelSelectionDoesNotOpenTheExitDialogue) {
    TestWorld w;
    headless_device(w.context()).set_platform(PlatformKind::Android);
    // The component above asks for the menu by name alone, so the builder has to be registered
    // under that name before the press.
    w.world().register_scene("MainMenu", main_menu_scene());
    w.load_scene("LevelSelection", [](SceneBuilder& b) { b.object("Paging").add_component<BackToMenu>(); });
    // The key goes down in level selection and stays down across the scene change. All the frames
    // the menu sees until the release therefore belong to the old press, which must not count.
    w.hold_key(Key::Escape);
    w.step_frames(1);  // the press: the menu is asked for
    w.step_frames(20);
    ASSERT_EQ(w.world().scene_name(), "MainMenu");
    EXPECT_FALSE(active(w, "ExitDialogue"));
    w.release_key(Key::Escape);
    // A frame with the key up separates the two holds; without it the second hold would look like
    // the first one going on.
    w.step_frames(1);
    w.hold_key(Key::Escape);
    w.step_frames(1);
    EXPECT_TRUE(active(w, "ExitDialogue")) << "a new press in the menu counts";
}

TEST(MainMenu, ExitFromTheDialogueEndsTheRunAfterThatFrame) {
    TestWorld w;
    start_menu_on_android(w);
    w.press_key(Key::Escape);
    w.step_frames(1);
    ASSERT_TRUE(active(w, "ExitDialogue"));
    ASSERT_TRUE(w.click("ExitYes"));
    const std::uint64_t before = w.world().frame_count();
    // The world is stepped directly because the return value matters: the frame that handles the
    // click still completes and returns true, and the next step is refused.
    EXPECT_TRUE(w.world().step(TestWorld::kFrameSeconds));
    EXPECT_TRUE(headless_device(w.context()).quit_requested());
    EXPECT_FALSE(w.world().step(TestWorld::kFrameSeconds));
    w.step_frames(60);
    // With a count of N before the click, the click's frame makes it N + 1, and neither the
    // refused step nor the 60 further ones add to it.
    EXPECT_EQ(w.world().frame_count(), before + 1);
}

TEST(MainMenu, PlayLoadsTheNextSceneAtOnce) {
    TestWorld w;
    // The play button loads its target by name, so a small scene has to stand under that name
    // before the click.
    w.world().register_scene("LevelSelection", [](SceneBuilder& b) { b.object("Cards"); });
    w.load_scene("MainMenu", main_menu_scene());
    ASSERT_TRUE(w.click("PlayButton"));
    w.step_frames(1);  // the click asks for the load
    EXPECT_EQ(w.world().scene_name(), "MainMenu");
    w.step_frames(1);
    EXPECT_EQ(w.world().scene_name(), "LevelSelection");
}

// --- progress reset ---------------------------------------------------------------------------

constexpr const char* kSavePath = "/data/SavedGame.json";
// Where a reset keeps the save it replaces: the save path with ".bad" added. After a reset that is
// refused because the file cannot be read, nothing may be here.
constexpr const char* kBackupPath = "/data/SavedGame.json.bad";

/// Builds a valid save file of `level` and `coins` through the game's own store, then clears the log.
void store_progress(TestWorld& w, int level, int coins) {
    SaveData::Instance = std::make_shared<SaveData>(level, coins);
    // SaveProgress stores the current instance, so that is set first. A fatal check needs a
    // function that returns void and leaves only this helper, not the test that called it.
    ASSERT_TRUE(SaveLoad::SaveProgress());
    GameManager::Instance().Initialized = true;
    w.log().clear();
}

/// What a fresh load of the file on disk finds.
SaveData load_from_disk(TestWorld& w) {
    // Holds on to the progress in memory while another instance takes its place; it is put back
    // before returning.
    const auto kept = SaveData::Instance.shared();
    // A blank instance is loaded into, so what is found comes from the file and not from values
    // already in memory.
    SaveData::Instance = std::make_shared<SaveData>();
    // Counted before the load, so the message about a modified file is considered only if the load
    // added to the log.
    const auto log_before = w.log_texts().size();
    SaveLoad::LoadProgress();
    // Copied by value, since the instance is replaced on the way out.
    SaveData found = *SaveData::Instance;
    EXPECT_FALSE(w.log_texts().size() > log_before &&
                 w.logged("Save file modification detected, Resetting your progress !"))
        << "the file on disk does not pass its own check";
    SaveData::Instance = kept;
    return found;
}

class ProgressReset : public ::testing::Test {
protected:
    // The order matters: the save is stored, its bytes are taken while still untouched, and only
    // then does the menu open. The log is cleared last, so a test sees just the lines its own
    // reset writes.
    void SetUp() override {
        // Unlike the 30 coins in the save file, so a mix-up of the two stores would show.
        w.prefs().set_int("Coins", 1200);
        w.prefs().set_int("Muted", 1);
        w.prefs().set_int("GDPR", 0);
        w.prefs().set_int("countsss", 2);
        store_progress(w, 7, 30);
        old_file = *files().contents(kSavePath);
        GameManager::Instance().CurrentLevel = 6;
        w.load_scene("MainMenu", main_menu_scene());
        w.log().clear();
    }
    MemoryFileStore& files() { return memory_files(w.context()); }
    void expect_preferences_kept() {
        // Each fallback differs from the stored value, so a deleted key fails too: "GDPR" is
        // stored as 0 and read with fallback 1.
        EXPECT_EQ(w.prefs().get_int("Coins", 0), 1200);
        EXPECT_EQ(w.prefs().get_int("Muted", 0), 1);
        EXPECT_EQ(w.prefs().get_int("GDPR", 1), 0);
        EXPECT_EQ(w.prefs().get_int("countsss", 0), 2);
    }
    void reset() {
        ASSERT_TRUE(w.click("ResetButton"));
        w.step_frames(1);
    }

    TestWorld w;
    std::string old_file;
};

TEST_F(ProgressReset, ReplacesTheSaveFileWithANewGameAndKeepsEveryPreference) {
    const struct {
        bool removes_fail;
        const char* why;
    } cases[] = {{false, "a plain reset"}, {true, "a device that refuses to delete files"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The case before leaves level 1 on disk, so the progress is stored afresh. The same level
        // and coins have to give the same bytes, as the backup is compared with old_file in both
        // cases.
        store_progress(w, 7, 30);
        // With removal refused, the reset must still succeed, so it may not depend on deleting the
        // old file first.
        files().fail_removes(c.removes_fail);
        reset();
        // The whole log is compared, so a warning or error beside the success line fails the test
        // as well.
        EXPECT_EQ(w.log_texts(),
                  std::vector<std::string>{"New Game Creation Successful --> " + std::string(kSavePath)});
        ASSERT_TRUE(SaveData::Instance);
        EXPECT_EQ(SaveData::Instance->Level, 1);
        EXPECT_EQ(SaveData::Instance->Coins, 0);
        // Memory and disk are checked apart, since a reset could set the instance to level 1 and
        // still leave level 7 in the file.
        const SaveData on_disk = load_from_disk(w);
        EXPECT_EQ(on_disk.Level, 1);
        EXPECT_EQ(on_disk.Coins, 0);
        EXPECT_EQ(files().contents(kBackupPath), old_file) << "the old progress is kept beside it";
        expect_preferences_kept();
        EXPECT_EQ(GameManager::Instance().CurrentLevel, 6) << "the game state is not touched";
        EXPECT_EQ(w.world().scene_name(), "MainMenu");
        EXPECT_TRUE(w.find("MenuController") != nullptr) << "the menu is not reloaded";
    }
}

TEST_F(ProgressReset, AResetThatCannotBeStoredIsNotMadeAndSaysSo) {
    // Switched on only now, because the fixture has to write its save first.
    files().fail_all_writes(true);
    reset();
    ASSERT_TRUE(SaveData::Instance);
    EXPECT_EQ(SaveData::Instance->Level, 7) << "the game goes on with the progress that is on disk";
    EXPECT_EQ(SaveData::Instance->Coins, 30);
    EXPECT_EQ(files().contents(kSavePath), old_file);
    EXPECT_FALSE(w.logged("New Game Creation Successful --> " + std::string(kSavePath)));
    // Only the last error is fixed, which leaves room for the store to report the failed write
    // before it.
    const auto errors = w.log_texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Progress not reset: the new game could not be stored in " +
                                 std::string(kSavePath) + "; the progress so far is kept");
    expect_preferences_kept();
}

TEST(ProgressResetOfAnUnreadableFile, LeavesTheFileAloneAndSaysSo) {
    TestWorld w;
    memory_files(w.context()).set(kSavePath, "whatever is there");
    // Set before the menu loads, so its own load already meets the failure. Reads through
    // contents() below still work, which lets the test look at the file.
    memory_files(w.context()).fail_reads_of(kSavePath);
    w.load_scene("MainMenu", main_menu_scene());  // the load leaves the file and keeps progress in memory
    w.log().clear();
    ASSERT_TRUE(w.click("ResetButton"));
    w.step_frames(1);
    EXPECT_FALSE(w.logged("New Game Creation Successful --> " + std::string(kSavePath)));
    EXPECT_EQ(memory_files(w.context()).contents(kSavePath), "whatever is there");
    EXPECT_FALSE(memory_files(w.context()).contents(kBackupPath).has_value());
    ASSERT_FALSE(w.log_texts(LogLevel::Error).empty());
    EXPECT_EQ(w.log_texts(LogLevel::Error).back(),
              "Progress not reset: the new game could not be stored in " + std::string(kSavePath) +
                  "; the progress so far is kept");
}

}  // namespace
}  // namespace hero_city
