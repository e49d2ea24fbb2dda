// The music object: one for the whole run, the stored mute setting applied as soon as it wakes, and
// the flip of "Muted".
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/music.h"
#include "platform/audio/audio_source.h"
#include "platform/services/preference_store.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

/// A scene as every menu has it: its own music object with a source that plays on activation.
SceneBuildFunction scene_with_music(std::string marker) {
    // The marker is captured by copy because the builder runs after this function has returned,
    // when a reference to the parameter would dangle.
    return [marker](SceneBuilder& b) {
        SceneObject& music = b.object("Music");
        auto& source = music.add_component<AudioSource>();
        source.clip = std::make_shared<const AudioClip>(AudioClip{"Theme", 60.0f});
        source.playOnAwake = true;
        music.add_component<Music>();
        // Every scene built here has an object called "Music", so this one tells which scene is
        // loaded.
        b.object(marker);
    };
}

std::vector<SceneObject*> music_objects(TestWorld& w) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : w.world().all_objects())
        if (o->get_component<Music>() != nullptr) out.push_back(o);
    return out;
}

TEST(Music, ThreeScenesWithMusicLeaveOnlyTheFirstOne) {
    TestWorld w;
    w.load_scene("SplashScreen", scene_with_music("Splash"));
    Music* first = Music::Instance();
    ASSERT_NE(first, nullptr);
    SceneObject* first_object = &first->object();

    w.load_scene("MainMenu", scene_with_music("Menu"));
    w.load_scene("LevelSelection", scene_with_music("Levels"));
    w.step_frames(1);  // the later copies go at the end of the frame they woke in

    EXPECT_EQ(Music::Instance(), first);
    // Comparing the whole list checks two things at once: one music object is left, and it is the
    // first.
    EXPECT_EQ(music_objects(w), std::vector<SceneObject*>{first_object});
    EXPECT_NE(w.find("Levels"), nullptr) << "the third scene did load";
    EXPECT_EQ(w.find("Splash"), nullptr) << "the first scene went; only its music stayed";
    EXPECT_TRUE(first->get_component<AudioSource>()->is_playing()) << "the first music plays on";
}

TEST(Music, AppliesTheStoredSettingToTheGlobalVolumeAsSoonAsItWakes) {
    struct Case {
        // Empty means the key is never written, which is a different start from a stored 0
        // although both give full volume.
        std::optional<int> stored;
        float volume;
        const char* why;
    } const cases[] = {
        {std::nullopt, 1.0f, "first run: sound on"},
        {0, 1.0f, "sound on"},
        {1, 0.0f, "muted"},
        {5, 0.0f, "any value but 0 is muted"},
        {-1, 0.0f, "a negative value is muted too"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case needs its own world: with a Music already alive, the new one would be a later
        // copy and write no volume.
        TestWorld w;
        if (c.stored) w.prefs().set_int("Muted", *c.stored);
        w.context().audio_volume = 0.5f;  // neither answer, so the test sees the write
        w.load_scene("SplashScreen", scene_with_music("Splash"));
        EXPECT_EQ(w.context().audio_volume, c.volume);
    }
}

TEST(Music, ALaterCopyLeavesTheVolumeAsThePlayerLastSetIt) {
    TestWorld w;
    w.load_scene("SplashScreen", scene_with_music("Splash"));
    // Nothing is stored under "Muted", so a copy that applied the setting would write 1.0 here;
    // 0.25 shows that it did not.
    w.context().audio_volume = 0.25f;
    w.load_scene("MainMenu", scene_with_music("Menu"));
    EXPECT_EQ(w.context().audio_volume, 0.25f) << "a copy that removes itself changes nothing";
}

TEST(Music, ToggleSoundsFlipsTheStoredSetting) {
    struct Case {
        // The result is always 0 or 1, whatever was stored: 5 becomes 0, so the flip works on
        // "zero or not" and is no subtraction from 1.
        std::optional<int> stored;
        int after;
        const char* why;
    } const cases[] = {
        {std::nullopt, 1, "absent counts as sound on"},
        {0, 1, "sound on becomes muted"},
        {1, 0, "muted becomes sound on"},
        {5, 0, "any non-zero value counts as muted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        if (c.stored) w.prefs().set_int("Muted", *c.stored);
        w.load_scene("MainMenu", scene_with_music("Menu"));
        // Taken after the load, when the setting has been applied. With 1 stored the volume is 0,
        // and it stays 0 after the flip although the store then says sound on.
        const float volume = w.context().audio_volume;
        Music::Instance()->ToggleSounds();
        // The fallback -7 is no valid outcome, so a flip that stored nothing fails.
        EXPECT_EQ(w.prefs().get_int("Muted", -7), c.after);
        EXPECT_EQ(w.context().audio_volume, volume) << "the flip alone does not apply the setting";
    }
}

}  // namespace
}  // namespace hero_city
