// The splash: progress loaded once per process, a fresh clock and audio, then the main menu after the wait.
#include "frontend/splash_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "level/game_manager.h"
#include "menu_scene.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"

namespace hero_city {
namespace {

// The tests load a splash scene, step simulated time past its wait and check which scene is
// current and what was logged. Progress is set up while the splash loads, and the next scene must
// be registered before the wait ends. This helper counts whole-line matches, so a repeated or
// absent load shows up as a number.
int lines_equal_to(TestWorld& w, const std::string& text) {
    const auto texts = w.log_texts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

TEST(SplashScreen, ColdStartLoadsTheProgressOnceAndTheMenuDoesNotLoadItAgain) {
    TestWorld w;
    w.world().register_scene("MainMenu", main_menu_scene());
    w.load_scene("SplashScreen", splash_scene(0.5f));
    const std::string created = "New Game Creation Successful --> " + SaveLoad::GetSavePath();
    EXPECT_TRUE(GameManager::Instance().Initialized);
    ASSERT_TRUE(SaveData::Instance);
    EXPECT_EQ(SaveData::Instance->Level, 1);
    EXPECT_EQ(lines_equal_to(w, created), 1);
    // Twice the 0.5 s wait, leaving time for the menu to load. The creation line must still count
    // one, and no load line may appear.
    w.step_seconds(1.0);
    ASSERT_EQ(w.world().scene_name(), "MainMenu");
    EXPECT_EQ(lines_equal_to(w, created), 1);
    const auto loaded = "Game Load Successful --> " + SaveLoad::GetSavePath();
    EXPECT_EQ(lines_equal_to(w, loaded), 0);
}

TEST(SplashScreen, LoadsTheNextSceneAtOnceAfterItsWaitInGameTime) {
    TestWorld w;
    w.world().register_scene("MainMenu", [](SceneBuilder& b) { b.object("Menu"); });
    // The wait runs in game time, so it would never end if the splash left the scale at 0.
    w.context().time_scale = 0.0f;  // a level left while paused
    w.context().audio_paused = true;
    w.load_scene("SplashScreen", splash_scene(2.0f));  // frame 1: the wait begins
    EXPECT_EQ(w.context().time_scale, 1.0f);
    EXPECT_FALSE(w.context().audio_paused);
    w.step_frames(119);  // frame 120: 1.983 s have passed
    w.step_frames(1);    // frame 121: 2 s, the load is asked for
    // The request does not switch scenes within its own frame; the menu becomes current in the
    // next one.
    EXPECT_EQ(w.world().scene_name(), "SplashScreen");
    w.step_frames(1);
    EXPECT_EQ(w.world().scene_name(), "MainMenu");
}

TEST(SplashScreen, ANextSceneOutsideTheScenesIsAnErrorAndTheSplashStays) {
    TestWorld w;
    w.load_scene("SplashScreen", [](SceneBuilder& b) {
        auto& splash = b.object("Splash").add_component<SplashScreen>();
        splash.NextScene = static_cast<Scenes>(9);
        splash.WaitTime = 0.1f;
    });
    // Well past the 0.1 s wait, so the splash has already tried to leave.
    w.step_seconds(0.5);
    EXPECT_EQ(w.world().scene_name(), "SplashScreen");
    EXPECT_TRUE(w.logged("NextScene of 'Splash' names no scene in the inspector !"));
}

}  // namespace
}  // namespace hero_city
