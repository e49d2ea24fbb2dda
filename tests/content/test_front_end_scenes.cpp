// The menus as the game ships them: a normal run from the splash to each level with its hero, the
// level cards locked by the saved progress, the ways back, the menu's links and dialogues, and a
// layout whose buttons lie on screen without covering each other.
#include "content/front_end_scenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "content/game_scenes.h"
#include "frontend/hero_roster.h"
#include "frontend/music.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/services/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/text_label.h"
#include "support/front_end_loading_fixture.h"

namespace hero_city {
namespace {

/// A world with the scripted ads SDK online, physics for hero selection's ray, and the game's five
/// scenes registered as they ship.
class ShippedRun {
public:
    /// Seconds for one arrow press to bring the next hero to the camera (72 degrees at 50 per second).
    static constexpr double kTurnSeconds = 72.0 / 50.0 + 0.1;

    // GameManager is a singleton that outlasts one ShippedRun, so its flag is cleared here;
    // otherwise a later run in the same process would begin with what an earlier one left in it.
    ShippedRun() {
        f.test().install_physics();
        register_game_scenes(f.world());
        GameManager::Instance().Initialized = false;
    }

    /// A save file whose highest unlocked level is `level`, as a run that got there left it.
    static void write_save(int level) {
        // The data object exists just long enough to be written out. Dropping it afterwards means
        // a menu can learn the level from the file alone. The tests call this with a ShippedRun
        // already built and before they open a scene.
        SaveData::Instance = std::make_shared<SaveData>();
        SaveData::Instance->Level = level;
        SaveLoad::SaveProgress();
        SaveData::Instance = nullptr;
    }

    // Loads a scene directly, without the route a player takes to it, and steps one frame so that
    // the load is followed by an update before a test looks at it.
    void open(const std::string& scene) {
        f.world().load_scene(scene);
        f.test().step_frames(1);
    }

    /// Steps until `scene` is the current one; false when it did not come within `limit` seconds.
    bool reach(const std::string& scene, double limit) {
        // Turns seconds into frames at 60 a second, so a limit of 0.5 allows 30 steps. The name is
        // tested before each step, so a scene that is already current costs no frame, and once
        // more after the loop for the last step.
        for (int frame = 0; frame < static_cast<int>(limit * 60.0); ++frame) {
            if (f.world().scene_name() == scene) return true;
            f.test().step_frames(1);
        }
        return f.world().scene_name() == scene;
    }

    /// The object at `path` ("Main Menu Canvas/Play Button"): an active root, then children by name.
    SceneObject* at(const std::string& path) {
        std::stringstream parts(path);
        std::string name;
        // The first part of the path names a root and the rest are walked down with find_child.
        // Just the root has to be active, so a hidden panel or button below it can still be
        // returned; roots already marked for removal are passed over.
        std::getline(parts, name, '/');
        SceneObject* o = nullptr;
        for (SceneObject* root : f.world().all_objects())
            if (root->parent() == nullptr && root->name() == name && root->active_self() && !root->doomed()) {
                o = root;
                break;
            }
        // A missing part makes the object null and ends the walk, so a path that breaks off
        // halfway gives null and not the last object found.
        while (o != nullptr && std::getline(parts, name, '/'))
            o = o->find_child(name);
        return o;
    }
    // False for a hidden object and also for a path that leads nowhere. Going by the hierarchy, an
    // object that is switched on inside a hidden panel counts as not shown.
    bool shown(const std::string& path) {
        SceneObject* o = at(path);
        return o != nullptr && o->active_in_hierarchy();
    }
    /// Clicks the button at `path` as a player would and steps the frame that delivers it.
    void click(const std::string& path) {
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // after a click that could not be made. The path is streamed into each message to tell
        // which click it was.
        SceneObject* o = at(path);
        ASSERT_NE(o, nullptr) << path;
        Button* button = o->get_component<Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->can_be_pressed()) << path;
        f.test().widget_input().click(*button);
        f.test().step_frames(1);
    }
    // A missing object or label gives a text that holds the path, so a failed comparison prints
    // where it looked instead of crashing on null.
    std::string text(const std::string& path) {
        SceneObject* o = at(path);
        return o != nullptr && o->get_component<TextLabel>() != nullptr ? o->get_component<TextLabel>()->text
                                                                        : "(no label at " + path + ")";
    }
    /// The newest banner of `unit` is loaded and on screen.
    bool banner_shown(const char* unit) {
        // The result is null when no banner of this unit has been requested, which counts as not
        // shown.
        const AdState* ad = f.sdk().newest(AdKind::Banner, unit);
        return ad != nullptr && ad->loaded && ad->visible;
    }
    void turn_right() {
        click("Hero Selection Canvas/Right Arrow");
        // Waits 1.54 seconds: 72 / 50 = 1.44 for the turn and 0.1 to spare, so the next hero is at
        // rest when the caller reads its name or presses again.
        f.test().step_seconds(kTurnSeconds);
    }

    /// From the splash of a fresh process to level selection through the main menu's Play.
    void splash_to_level_selection() {
        // Each arrival is followed by one more frame before the next click, so the new scene has
        // been updated before its buttons are looked up.
        open("SplashScreen");
        ASSERT_TRUE(reach("MainMenu", kSplashSeconds + 0.5));
        f.test().step_frames(1);
        click("Main Menu Canvas/Play Button");
        ASSERT_TRUE(reach("LevelSelection", 0.5));
        f.test().step_frames(1);
    }

    FrontEndWorld f;
};

// Path prefixes for at() and its callers. They end in the slash and are std::string, so a literal
// can be added to them directly.
const std::string kMenu = "Main Menu Canvas/";
const std::string kLevels = "Level Selection Canvas/";
const std::string kHeroes = "Hero Selection Canvas/";

// Level 4 gives "Level Selection Canvas/Level Card 4/Level Button 4": the number appears in the
// card's name and in the button's.
std::string card_button(int level) {
    const std::string n = std::to_string(level);
    return kLevels + "Level Card " + n + "/Level Button " + n;
}

/// The first level that needs `hero`: a hero opens with it.
int first_level_of(int hero) {
    // Going upward makes the lowest level win when a hero is needed by several. The 0 for a hero
    // that no level needs is below every level, so the lock text expected for it is empty.
    for (int level = 1; level <= kPlayableLevels; ++level)
        if (required_hero(level) == hero) return level;
    return 0;
}

TEST(FrontEndScenes, EachLevelIsReachedFromTheSplashWithItsHeroAndNoOther) {
    for (int level = 1; level <= kPlayableLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Each level gets a world of its own, so progress and choices made for one level do not
        // carry over to the next.
        ShippedRun run;
        ShippedRun::write_save(level);
        run.splash_to_level_selection();

        // Three cards fill a page, and the integer division gives the clicks needed: none for
        // levels 1 to 3, one for level 4, three for level 12. The card must be on the visible
        // page, or click() refuses its button.
        for (int page = 0; page < (level - 1) / 3; ++page)
            run.click(kLevels + "Right Arrow");
        run.click(card_button(level));
        EXPECT_EQ(GameManager::Instance().CurrentLevel, level);
        EXPECT_TRUE(run.shown(kLevels + "Level Loading")) << "the card opens the loading panel";
        ASSERT_TRUE(run.reach("PlayerSelection", kLevelLoadingSeconds + 0.5));
        run.f.test().step_frames(1);  // the turntable's first ray

        const int hero = required_hero(level);
        EXPECT_EQ(run.text(kHeroes + "Hero Name"), hero_name(hero))
            << "the turntable rests with the level's hero before the camera";
        // An angle of 0 with the level's hero in view means that the first stop belongs to this
        // hero, not to hero 1 whatever the level.
        EXPECT_NEAR(run.at("Turntable")->euler_angles().y, 0.0f, 1e-3f) << "resting at its first stop";
        EXPECT_TRUE(run.shown(kHeroes + "Play Button"));
        EXPECT_EQ(run.text(kHeroes + "Info Text"), "") << "the level's hero is open with its level";
        for (int step = 1; step < kHeroCount; ++step) {
            run.turn_right();
            // Heroes count from 1, so the sum is done from 0 and shifted back. If kHeroCount is 5,
            // hero 4 and step 2 give (3 + 2) % 5 + 1 = 1, the wrap past the last hero.
            const int in_view = (hero - 1 + step) % kHeroCount + 1;
            EXPECT_EQ(run.text(kHeroes + "Hero Name"), hero_name(in_view)) << "Right brings the next hero";
            EXPECT_FALSE(run.shown(kHeroes + "Play Button")) << "Play for " << hero_name(in_view);
            const int first_level = first_level_of(in_view);
            // Two reasons can hide Play. A hero whose first level lies ahead shows the lock text;
            // one whose first level is already reached shows no text, yet still cannot be played
            // because this level needs another hero.
            EXPECT_EQ(run.text(kHeroes + "Info Text"),
                      level < first_level ? "Unlocks with level " + std::to_string(first_level) : "")
                << "the lock text of " << hero_name(in_view);
        }
        run.turn_right();  // a whole turn: the level's hero again
        ASSERT_TRUE(run.shown(kHeroes + "Play Button"));
        run.click(kHeroes + "Play Button");
        EXPECT_EQ(GameManager::Instance().CurrentPlayer, hero);
        EXPECT_EQ(GameManager::Instance().SessionStatus, 1);
        EXPECT_TRUE(run.shown("Hero Loading"));
        // What the level itself reports is the level's business; the menus must have said nothing wrong.
        const std::vector<std::string> menu_errors = run.f.test().log_texts(LogLevel::Error);
        // The message after << is evaluated just when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(menu_errors.empty()) << "first error: " << menu_errors.front();
        ASSERT_TRUE(run.reach("GamePlay", kHeroLoadingSeconds + 0.5));
        EXPECT_EQ(GameManager::Instance().CurrentLevel, level);
    }
}

TEST(FrontEndScenes, ALevelNoHeroPlaysShowsEveryHeroButNeverPlay) {
    ShippedRun run;
    // Set by hand after the run is built, since 13 lies past the last of the twelve cards and no
    // click in the menus leads to it.
    GameManager::Instance().CurrentLevel = 13;
    run.open("PlayerSelection");
    run.f.test().step_frames(1);
    for (int hero = 1; hero <= kHeroCount; ++hero) {
        EXPECT_EQ(run.text(kHeroes + "Hero Name"), hero_name(hero)) << "from hero 1 on";
        EXPECT_FALSE(run.shown(kHeroes + "Play Button")) << hero_name(hero);
        // The turn comes after the checks, so the first pass sees the hero that the scene opens
        // with.
        run.turn_right();
    }
}

TEST(FrontEndScenes, TheLoadingPanelsShowTheMediumRectangleWhileTheyFill) {
    ShippedRun run;
    // No save is written, because level 1 is open without one. Its hero is also the one in view
    // later, so Play can be clicked without turning.
    run.splash_to_level_selection();
    run.f.test().step_frames(1);
    EXPECT_FALSE(run.banner_shown("sim-medium-rectangle")) << "no ad over the cards";
    run.click(card_button(1));
    run.f.test().step_frames(1);  // the placement finds the loaded rectangle
    EXPECT_TRUE(run.banner_shown("sim-medium-rectangle"));
    ASSERT_TRUE(run.reach("PlayerSelection", kLevelLoadingSeconds + 0.5));
    run.f.test().step_frames(1);
    EXPECT_FALSE(run.banner_shown("sim-medium-rectangle")) << "the panel took its ad with it";
    // Opens the second loading panel, the one for the hero, which has to bring the rectangle back
    // after the first panel took it down.
    run.click(kHeroes + "Play Button");
    run.f.test().step_frames(1);
    EXPECT_TRUE(run.banner_shown("sim-medium-rectangle"));
}

TEST(FrontEndScenes, LevelCardsOpenUpToTheSavedProgressAndNoFurther) {
    struct Case {
        int saved_level;  ///< 0: no save file yet
        // Without a save file the first level is open, exactly as with a saved level of 1.
        int open_levels;
    } const cases[] = {{0, 1}, {1, 1}, {4, 4}, {7, 7}, {12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE("saved level " + std::to_string(c.saved_level));
        ShippedRun run;
        if (c.saved_level > 0) ShippedRun::write_save(c.saved_level);
        run.open("LevelSelection");
        run.f.test().step_frames(1);
        for (int level = 1; level <= kPlayableLevels; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            const bool open = level <= c.open_levels;
            const std::string n = std::to_string(level);
            const std::string card = "Level Card " + n;
            // Cards on the hidden pages are checked as well, so their locks must be right as soon
            // as the scene has opened and not just when their page is turned to.
            EXPECT_EQ(run.f.test().find_any("Level Button " + n)->get_component<Button>()->interactable,
                      open);
            EXPECT_EQ(run.f.test().find_any("Level Lock " + n)->active_self(), !open);
            // A locked picture is drawn at half opacity. Both values are exact in binary, so
            // comparing them with plain equality works.
            EXPECT_EQ(run.f.test().find_any("Level Picture " + n)->get_component<Image>()->color.a,
                      open ? 1.0f : 0.5f);
            EXPECT_EQ(run.shown(kLevels + card), level <= 3) << "the first page shows";
        }
    }
}

TEST(FrontEndScenes, TheArrowsPageThroughAllTwelveCards) {
    ShippedRun run;
    ShippedRun::write_save(12);
    run.open("LevelSelection");
    run.f.test().step_frames(1);
    EXPECT_FALSE(run.at(kLevels + "Left Arrow")->get_component<Button>()->interactable);
    // Twelve cards at three a page make pages 0 to 3, so three clicks reach the end. On page 1,
    // (level - 1) / 3 is 1 for levels 4, 5 and 6, and all other cards must be hidden.
    for (int page = 1; page <= 3; ++page) {
        run.click(kLevels + "Right Arrow");
        for (int level = 1; level <= kPlayableLevels; ++level)
            EXPECT_EQ(run.shown(kLevels + "Level Card " + std::to_string(level)), (level - 1) / 3 == page)
                << "page " << page << ", level " << level;
    }
    EXPECT_FALSE(run.at(kLevels + "Right Arrow")->get_component<Button>()->interactable);
    // Goes from page 3 back to page 2, which holds levels 7 to 9: card 7 returns and card 10
    // leaves.
    run.click(kLevels + "Left Arrow");
    EXPECT_TRUE(run.shown(kLevels + "Level Card 7"));
    EXPECT_FALSE(run.shown(kLevels + "Level Card 10"));
}

TEST(FrontEndScenes, EveryWayBackLandsWhereThePlayerCameFrom) {
    // A case gives a start scene and then either the buttons to click in order or the back key;
    // lands_in is the scene that must be current at the end.
    struct Case {
        const char* why;
        const char* start;
        std::vector<std::string> clicks;
        bool back_key;  ///< the phone's back key held instead of a click
        const char* lands_in;
    } const cases[] = {
        {"level selection's Back", "LevelSelection", {kLevels + "Back Button"}, false, "MainMenu"},
        {"level selection's back key", "LevelSelection", {}, true, "MainMenu"},
        {"hero selection's Back", "PlayerSelection", {kHeroes + "Back Button"}, false, "LevelSelection"},
        {"Play and back again",
         "MainMenu",
         {kMenu + "Play Button", kLevels + "Back Button"},
         false,
         "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ShippedRun run;
        // The device is made a phone before the scene opens, so code that asks for the platform at
        // its start gets the same answer as code that asks later.
        headless_device(run.f.test().context()).set_platform(PlatformKind::Android);
        run.open(c.start);
        run.f.test().step_frames(1);
        for (const std::string& path : c.clicks) {
            run.click(path);
            // A click may change the scene, and the next path can lie in the new one, so a further
            // frame passes before it is looked up.
            run.f.test().step_frames(1);
        }
        if (c.back_key) run.f.test().press_key(Key::Escape);
        run.f.test().step_frames(2);
        EXPECT_EQ(run.f.world().scene_name(), c.lands_in);
    }
}

// Counts the "Panel Open" sounds among all recorded events, so the number grows over the whole
// test: 1 after the help screen, 2 after the exit dialogue. A caller must compare with the running
// total.
int panel_sounds(ShippedRun& run) {
    int n = 0;
    for (const AudioEvent& e : run.f.test().audio().events())
        if (e.kind == AudioEventKind::OneShot && e.clip != nullptr && e.clip->name == "Panel Open") ++n;
    return n;
}

TEST(FrontEndScenes, TheMenuDialoguesOpenCloseAndDoWhatTheyAsk) {
    ShippedRun run;
    headless_device(run.f.test().context()).set_platform(PlatformKind::Android);
    // Progress above 1 is needed here, because a reset to level 1 would otherwise look the same as
    // no reset.
    ShippedRun::write_save(5);
    run.open("MainMenu");
    run.f.test().step_frames(1);
    for (const char* panel : {"Help Screen", "Exit Dialogue", "Reset Dialogue"})
        EXPECT_FALSE(run.shown(kMenu + panel)) << panel << " is hidden when the menu opens";

    run.click(kMenu + "Help Button");
    EXPECT_TRUE(run.shown(kMenu + "Help Screen"));
    EXPECT_EQ(panel_sounds(run), 1) << "the help screen sounds as it opens, and not at the menu's start";
    run.click(kMenu + "Help Screen/Help Close Button");
    EXPECT_FALSE(run.shown(kMenu + "Help Screen"));

    run.f.test().press_key(Key::Escape);
    run.f.test().step_frames(1);
    EXPECT_TRUE(run.shown(kMenu + "Exit Dialogue")) << "the back key asks before leaving";
    run.f.test().step_frames(3);
    EXPECT_EQ(panel_sounds(run), 2) << "held for a frame, the key opens the dialogue once";
    run.click(kMenu + "Exit Dialogue/Exit No Button");
    EXPECT_FALSE(run.shown(kMenu + "Exit Dialogue"));
    EXPECT_FALSE(run.f.test().context().device().quit_requested());

    run.click(kMenu + "Reset Button");
    run.click(kMenu + "Reset Dialogue/Reset No Button");
    // write_save() left the instance null, so reading it here depends on the menu having loaded
    // the file.
    EXPECT_EQ(SaveData::Instance->Level, 5) << "No keeps the progress";
    run.click(kMenu + "Reset Button");
    run.click(kMenu + "Reset Dialogue/Reset Yes Button");
    EXPECT_EQ(SaveData::Instance->Level, 1);
    EXPECT_TRUE(run.f.test().logged("New Game Creation Successful --> /data/SavedGame.json"));
    EXPECT_FALSE(run.shown(kMenu + "Reset Dialogue"));

    run.click(kMenu + "Consent Button");
    // The fallback is 1, so a 0 can come just from a stored value; a click that saved nothing
    // would read as 1 and fail.
    EXPECT_EQ(run.f.test().prefs().get_int("GDPR", 1), 0);
    EXPECT_EQ(run.text(kMenu + "Consent Button"), "Personalised Ads: Off");

    // The dialogue is opened by its button this time, where the back key opened it before. The
    // quit flag was still unset after No, so Yes must be what sets it.
    run.click(kMenu + "Exit Button");
    run.click(kMenu + "Exit Dialogue/Exit Yes Button");
    EXPECT_TRUE(run.f.test().context().device().quit_requested());
}

TEST(FrontEndScenes, TheLinkButtonsOpenTheStorePageAndTheAuthoredLinks) {
    ShippedRun run;
    run.open("MainMenu");
    run.f.test().step_frames(1);
    for (const char* button : {"Rate Button", "More Games Button", "Privacy Button"})
        run.click(kMenu + button);
    HeadlessDevice& device = headless_device(run.f.test().context());
    // Comparing whole vectors checks the order of the clicks too, and fails on a link opened twice
    // or one too many. The store page is built from the device's own application id, so the test
    // does not fix that id.
    const std::vector<std::string> expected{"market://details?id=" + device.application_id(), kMoreGamesLink,
                                            kPrivacyPolicyLink};
    EXPECT_EQ(device.opened_links(), expected);
}

TEST(FrontEndScenes, TheSplashLeavesTheAdManagerAndTheMusicForTheWholeRun) {
    ShippedRun run;
    run.splash_to_level_selection();
    Quorvane::AdManager* manager = Quorvane::AdManager::instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->object().name(), "Ads Manager");
    // The splash and the main menu are both gone by now, so the objects have already lived through
    // two scene changes; the flag shows that this is by intent.
    EXPECT_TRUE(manager->object().survives_scene_loads());
    ASSERT_NE(Music::Instance(), nullptr);
    EXPECT_TRUE(Music::Instance()->object().survives_scene_loads());
    for (const char* unit : {"sim-banner", "sim-medium-rectangle"})
        EXPECT_FALSE(run.f.sdk().loads_of(unit).empty()) << unit << " is requested once the SDK is up";
    EXPECT_TRUE(run.banner_shown("sim-banner"))
        << "the main menu put its banner up, and nothing takes it down";
}

TEST(FrontEndScenes, TheSoundButtonMutesTheGameAndTheNextMenuShowsIt) {
    ShippedRun run;
    run.splash_to_level_selection();
    // Goes back to the menu first, so the button is tried on a second visit and not just on the
    // one that follows the splash.
    run.click(kLevels + "Back Button");
    ASSERT_TRUE(run.reach("MainMenu", 0.5));
    run.f.test().step_frames(1);
    run.click(kMenu + "Sound Button");
    EXPECT_EQ(run.f.test().prefs().get_int("Muted", 0), 1);
    EXPECT_EQ(run.f.test().context().audio_volume, 0.0f);
    run.click(kMenu + "Play Button");
    ASSERT_TRUE(run.reach("LevelSelection", 0.5));
    run.f.test().step_frames(1);
    // This scene has its own sound button, which nobody has clicked, so its icon has to come from
    // the mute state that the main menu left behind.
    const Image* icon = run.at(kLevels + "Sound Button")->get_component<Image>();
    ASSERT_NE(icon->sprite, nullptr);
    EXPECT_EQ(icon->sprite->name, "Sound Off");
}

/// Two areas share more than an edge.
bool overlap(const ScreenArea& a, const ScreenArea& b) {
    // x and y are centres, so two areas meet when the distance between centres, doubled, is below
    // the sum of their sizes on both axes. Two widths of 0.25 with centres 0.25 apart give 0.5 <
    // 0.5, which is false: touching edges are no overlap.
    return std::abs(a.x - b.x) * 2.0f < a.width + b.width && std::abs(a.y - b.y) * 2.0f < a.height + b.height;
}

// In fractions of the screen, with y growing upward, the banner is about 0.410 wide and 0.139 high
// around (0.5, 0.931). It therefore covers x from about 0.295 to 0.705 and y from about 0.861 to
// the top edge.
TEST(FrontEndScenes, EveryButtonHasItsOwnPlaceOnScreenClearOfTheTopBanner) {
    // A phone held sideways, 780 x 360 banner units: the standard banner (320 x 50) at the top centre,
    // which the main menu puts up and nothing takes down, covers the most of the screen there.
    const ScreenArea banner{0.5f, 1.0f - 25.0f / 360.0f, 320.0f / 780.0f, 50.0f / 360.0f};
    for (const char* scene : {"MainMenu", "LevelSelection", "PlayerSelection"}) {
        SCOPED_TRACE(scene);
        ShippedRun run;
        ShippedRun::write_save(12);
        run.open(scene);
        run.f.test().step_frames(1);
        std::vector<const SceneObject*> shown;
        // Hidden buttons must also lie on screen and clear of the banner, since they can be shown
        // later. Against each other just the visible ones are compared, because a dialogue or
        // another page of cards may use the same place.
        for (SceneObject* o : run.f.world().all_objects()) {
            if (o->get_component<Button>() == nullptr) continue;
            const ScreenRect* rect = o->get_component<ScreenRect>();
            ASSERT_NE(rect, nullptr) << o->name() << " has no place on screen";
            const ScreenArea& a = rect->area;
            // Half the size is taken to each side of the centre: with a width of 0.2, x = 0.85
            // ends at 0.95 and passes, while x = 0.95 ends at 1.05 and fails.
            EXPECT_TRUE(a.width > 0.0f && a.height > 0.0f && a.x - a.width / 2 >= 0.0f &&
                        a.x + a.width / 2 <= 1.0f && a.y - a.height / 2 >= 0.0f && a.y + a.height / 2 <= 1.0f)
                << o->name() << " lies off the screen";
            EXPECT_FALSE(overlap(a, banner)) << o->name() << " lies under the top banner";
            if (o->active_in_hierarchy()) shown.push_back(o);
        }
        // Starting j at i + 1 takes each pair once and keeps a button from being compared with
        // itself.
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(overlap(shown[i]->get_component<ScreenRect>()->area,
                                     shown[j]->get_component<ScreenRect>()->area))
                    << shown[i]->name() << " covers " << shown[j]->name();
    }
}

// Walks up from the parent, so an object does not count as under itself, while any depth below the
// ancestor does.
bool under(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* at = object.parent(); at != nullptr; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

TEST(FrontEndScenes, NoButtonCoversALabelOrAPictureShownBesideIt) {
    for (const char* scene : {"MainMenu", "LevelSelection", "PlayerSelection"}) {
        SCOPED_TRACE(scene);
        ShippedRun run;
        ShippedRun::write_save(12);
        run.open(scene);
        run.f.test().step_frames(1);
        std::vector<const SceneObject*> buttons;
        std::vector<const SceneObject*> others;
        for (SceneObject* o : run.f.world().all_objects()) {
            const ScreenRect* rect = o->get_component<ScreenRect>();
            // Objects without a place on screen and hidden ones cannot cover anything. The size
            // test that follows needs both sides to be full, so a strip that spans just the width
            // is still checked.
            if (rect == nullptr || !o->active_in_hierarchy()) continue;
            // A panel's backdrop lies under everything on it.
            if (rect->area.width >= 1.0f && rect->area.height >= 1.0f) continue;
            (o->get_component<Button>() != nullptr ? buttons : others).push_back(o);
        }
        for (const SceneObject* button : buttons)
            for (const SceneObject* other : others) {
                // A button's own caption and icon, and what its card holds with it, belong to it.
                if (under(*other, *button) || under(*button, *other)) continue;
                // A button whose parent has a parent of its own sits on a card or panel, and what
                // shares that card is let through. Without the test for the second parent, a
                // button placed directly on the canvas would excuse everything on that canvas, and
                // little would be left to compare.
                if (button->parent() != nullptr && button->parent()->parent() != nullptr &&
                    under(*other, *button->parent()))
                    continue;
                EXPECT_FALSE(overlap(button->get_component<ScreenRect>()->area,
                                     other->get_component<ScreenRect>()->area))
                    << button->name() << " covers " << other->name();
            }
    }
}

}  // namespace
}  // namespace hero_city
