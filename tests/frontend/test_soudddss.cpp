// The sound toggle: the icon and global volume from the stored setting, presses that flip it, with
// or without a music object, several toggles in one scene, and a mute that outlives the process.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/music.h"
#include "frontend/soudddss.h"
#include "platform/services/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// The tests build a menu with menu(), optionally seed the stored "Muted" value, click toggles and
// compare three results of the same setting: the stored number, the global volume and the icon.
// Clicks go through the button's action list into PasueMusic, as wired by menu(). A frame is
// stepped after a click before its results are read. The two pictures are shared by all scenes
// because icon_name() tells them apart by pointer, not by their names.
const PictureRef kOn = std::make_shared<const Picture>(Picture{"SoundOn"});
const PictureRef kOff = std::make_shared<const Picture>(Picture{"SoundOff"});

// The defaults give one visible, fully wired toggle and a music object, so a test names only what
// it changes.
struct MenuOptions {
    bool music = true;
    /// Toggle buttons "Sound0", "Sound1", ...; the ones from `first_hidden` on sit in an inactive panel.
    int toggles = 1;
    // Higher than any toggle count used here, so by default no toggle is hidden.
    int first_hidden = 99;
    bool button_assigned = true;
};

// The options are captured by value, so the returned builder stays valid after the argument is
// gone.
SceneBuildFunction menu(MenuOptions options) {
    return [options](SceneBuilder& b) {
        if (options.music) b.object("Music").add_component<Music>();
        SceneObject& panel = b.object("SettingsPanel");
        for (int i = 0; i < options.toggles; ++i) {
            // A null parent leaves the toggle outside the panel. With toggles = 3 and first_hidden
            // = 2, Sound0 and Sound1 are visible and Sound2 sits in the panel.
            SceneObject& o =
                b.object("Sound" + std::to_string(i), i >= options.first_hidden ? &panel : nullptr);
            auto& button = o.add_component<Button>();
            o.add_component<Image>();
            auto& toggle = o.add_component<soudddss>();
            // Only the toggle's own reference depends on the option; the click action below is
            // bound either way.
            if (options.button_assigned) toggle.musictoggleButton = &button;
            toggle.musicOnSprite = kOn;
            toggle.musicOffSprite = kOff;
            button.onClick.push_back(ButtonAction::bind(toggle, &soudddss::PasueMusic));
        }
        panel.set_active(false);
    };
}

// find_any also reaches objects in the inactive panel, which lets a test read a hidden toggle's
// icon. An object that is found must carry an Image.
PictureRef icon(TestWorld& w, const std::string& name) {
    SceneObject* o = w.find_any(name);
    return o != nullptr ? o->get_component<Image>()->sprite : nullptr;
}

// An image that was never given a picture, or an object that was not found, reads as "none".
const char* icon_name(const PictureRef& p) { return p == kOn ? "on" : p == kOff ? "off" : "none"; }

TEST(SoundToggle, StartsFromTheStoredSetting) {
    struct Case {
        std::optional<int> stored;
        float volume;
        const char* icon;
        const char* why;
    } const cases[] = {
        {std::nullopt, 1.0f, "on", "first run: sound on"},
        {0, 1.0f, "on", "sound on"},
        {1, 0.0f, "off", "muted"},
        {5, 0.0f, "off", "any non-zero value is muted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        // Without a stored value nothing is written, so the first-run case exercises the default
        // for an absent key.
        if (c.stored) w.prefs().set_int("Muted", *c.stored);
        w.load_scene("MainMenu", menu({}));
        w.step_frames(1);
        EXPECT_EQ(w.context().audio_volume, c.volume);
        EXPECT_STREQ(icon_name(icon(w, "Sound0")), c.icon);
        // menu() never sets the music reference, so the toggle must have found the instance
        // itself.
        EXPECT_EQ(w.find("Sound0")->get_component<soudddss>()->music.get(), Music::Instance());
    }
}

/// After each click: the stored value, the volume and the icon.
struct PressOutcome {
    int stored;
    float volume;
    const char* icon;
};

// Outcomes are listed in press order and each builds on the state the previous press left.
void press_and_check(TestWorld& w, const std::string& button, const std::vector<PressOutcome>& outcomes) {
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        SCOPED_TRACE("press " + std::to_string(i + 1));
        ASSERT_TRUE(w.click(button));
        w.step_frames(1);
        // The fallback -7 matches no expected outcome, so a press that stores nothing fails here.
        EXPECT_EQ(w.prefs().get_int("Muted", -7), outcomes[i].stored);
        EXPECT_EQ(w.context().audio_volume, outcomes[i].volume);
        EXPECT_STREQ(icon_name(icon(w, button)), outcomes[i].icon);
    }
}

TEST(SoundToggle, TwoPressesMuteAndRestoreTheSound) {
    TestWorld w;
    w.load_scene("MainMenu", menu({}));
    w.step_frames(1);
    press_and_check(w, "Sound0", {{1, 0.0f, "off"}, {0, 1.0f, "on"}});
}

// Any non-zero value counts as muted, so the press must unmute and write 0, not merely change the
// number.
TEST(SoundToggle, APressAfterAStoredFiveStoresZero) {
    TestWorld w;
    w.prefs().set_int("Muted", 5);
    w.load_scene("MainMenu", menu({}));
    w.step_frames(1);
    press_and_check(w, "Sound0", {{0, 1.0f, "on"}});
}

TEST(SoundToggle, WorksInASceneWithNoMusicObject) {
    TestWorld w;
    w.load_scene("MainMenu", menu({.music = false}));
    w.step_frames(1);
    ASSERT_EQ(w.find("Sound0")->get_component<soudddss>()->music.get(), nullptr);
    press_and_check(w, "Sound0", {{1, 0.0f, "off"}, {0, 1.0f, "on"}});
}

TEST(SoundToggle, EveryToggleOfTheSceneShowsTheSameIcon) {
    TestWorld w;
    w.load_scene("MainMenu", menu({.toggles = 3, .first_hidden = 2}));
    w.step_frames(1);
    ASSERT_TRUE(w.click("Sound1"));
    w.step_frames(1);
    EXPECT_STREQ(icon_name(icon(w, "Sound0")), "off") << "a toggle that was not pressed follows";
    EXPECT_STREQ(icon_name(icon(w, "Sound1")), "off");

    // No frame is stepped between showing the panel and reading the icon, so Sound2 must be right
    // as soon as it appears.
    w.find_any("SettingsPanel")->set_active(true);
    EXPECT_STREQ(icon_name(icon(w, "Sound2")), "off") << "a toggle shown later does not show the old state";

    // Pressing the toggle that was hidden checks the other direction: the two that were visible
    // all along must follow it back to "on".
    ASSERT_TRUE(w.click("Sound2"));
    w.step_frames(1);
    for (const char* name : {"Sound0", "Sound1", "Sound2"}) {
        SCOPED_TRACE(name);
        EXPECT_STREQ(icon_name(icon(w, name)), "on");
    }
}

TEST(SoundToggle, AMissingButtonIsReportedAndTheVolumeStillFollows) {
    TestWorld w;
    w.prefs().set_int("Muted", 1);
    w.load_scene("MainMenu", menu({.button_assigned = false}));
    w.step_frames(1);
    EXPECT_EQ(w.context().audio_volume, 0.0f);
    // Without its button the toggle sets no picture, although the stored mute still silences the
    // volume.
    EXPECT_STREQ(icon_name(icon(w, "Sound0")), "none");
    const std::vector<std::string> errors = w.log_texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    // The number of reports is left open; at least one is required and each must carry this text.
    for (const std::string& e : errors)
        EXPECT_EQ(e, "musictoggleButton has not been assigned in the inspector !");
}

TEST(SoundToggle, AMuteSurvivesARestart) {
    std::string preferences;
    {
        // The inner scope ends the first world before the second begins, so only the copied file
        // contents carry the mute across.
        TestWorld first_run;
        first_run.load_scene("MainMenu", menu({}));
        first_run.step_frames(1);
        ASSERT_TRUE(first_run.click("Sound0"));
        first_run.step_frames(1);
        ASSERT_EQ(first_run.context().audio_volume, 0.0f);
        const auto stored = memory_files(first_run.context()).contents(test_preference_path());
        ASSERT_TRUE(stored.has_value()) << "the preference file was written";
        preferences = *stored;
    }

    // A new process on the same files: the splash has music but no toggle, and must already be silent.
    TestWorld second_run({.files = {{test_preference_path(), preferences}}});
    EXPECT_EQ(second_run.context().audio_volume, 1.0f) << "a fresh process starts at full volume";
    second_run.load_scene("SplashScreen", [](SceneBuilder& b) { b.object("Music").add_component<Music>(); });
    // The volume was 1 before this scene loaded and the splash has no toggle, so the Music object
    // must have applied the stored mute.
    EXPECT_EQ(second_run.context().audio_volume, 0.0f);
    second_run.load_scene("MainMenu", menu({}));
    second_run.step_frames(1);
    EXPECT_STREQ(icon_name(icon(second_run, "Sound0")), "off");
    // The fallback is 0, so reading 1 proves the value came from the restored file.
    EXPECT_EQ(second_run.prefs().get_int("Muted", 0), 1);
}

}  // namespace
}  // namespace hero_city
