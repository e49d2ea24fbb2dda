// The "GamePlay" scene as the game ships it: any level chosen starts with its own content only and the
// required hero at its spawn point; its panels pause, resume and leave the level as a player uses them.
#include "content/gameplay_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/fake_loading_script.h"
#include "frontend/hero_roster.h"
#include "kits/minimap/minimap_view.h"
#include "level/game_controller.h"
#include "level/game_manager.h"
#include "platform/core/process_context.h"
#include "platform/kits/character_health.h"
#include "platform/ui/control_group.h"
#include "support/gameplay_run.h"

namespace hero_city {
namespace {

// Runs each level through both entry paths, 24 fresh runs in all, so a level that starts properly
// only when the menus have prepared it fails here under its own trace.
TEST(GameplayScene, EachLevelStartsAloneWithItsHeroAtItsSpawn) {
    for (int level = 1; level <= 12; ++level) {
        for (bool from_menus : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(level) + (from_menus ? " from the menus" : " directly"));
            GameplayRun run({.level = level, .from_menus = from_menus});
            // find_any also returns inactive objects, so the other eleven level roots must be
            // gone, not merely hidden.
            for (int other = 1; other <= 12; ++other)
                EXPECT_EQ(run.w.find_any("Level " + std::to_string(other)) != nullptr, other == level)
                    << "level " << other;
            EXPECT_TRUE(run.shown("Level " + std::to_string(level)));
            SceneObject& hero = run.hero();
            EXPECT_EQ(hero.name(), hero_name(required_hero(level)));
            const Vec3 spawn = run.object("Spawn Level " + std::to_string(level)).position();
            EXPECT_LT(distance(hero.position(), spawn), 0.01f)
                << hero.position().x << " " << hero.position().y << " " << hero.position().z;
            EXPECT_FALSE(run.label_text("Instruction Text").empty());
            // Only the current hero's controls show and take touches; the map and the camera follow him.
            for (const Player_Attributes& other : run.controller().Players) {
                // Matching by object rather than by name ties the visible controls to the very
                // hero the run plays. Opacity and interactable are separate settings, so both are
                // checked: hidden controls could otherwise still take touches.
                const bool current = other.PlayerObject.get() == &hero;
                EXPECT_EQ(other.PlayerControls->opacity(), current ? 1.0f : 0.0f)
                    << other.PlayerObject->name();
                EXPECT_EQ(other.PlayerControls->interactable, current) << other.PlayerObject->name();
            }
            // The map and camera targets are read only after a further frame has run.
            run.w.step_frames(1);
            EXPECT_EQ(run.object("Minimap").get_component<MinimapView>()->target(), &hero);
            EXPECT_EQ(run.rig().followed(), &hero);
            EXPECT_EQ(run.missions().MainCamera.get(), &run.rig().object());
            // All twelve entries stay although one level root remains, because a level's data is
            // found at index level - 1.
            EXPECT_EQ(run.controller().Levels.size(), 12u);
            EXPECT_EQ(
                run.controller().Game_Elements.LoadingScreen->get_component<FakeLoadingScript>() != nullptr,
                true);
            // Each logged line becomes its own failure, so its text shows in the report; warnings
            // fail the test just as errors do.
            for (const std::string& line : run.w.log_texts(LogLevel::Error))
                ADD_FAILURE() << line;
            for (const std::string& line : run.w.log_texts(LogLevel::Warning))
                ADD_FAILURE() << line;
        }
    }
}

TEST(GameplayScene, TheBriefingTypesTheLevelsTextUnderASkyOfTheScenes) {
    GameplayRun run({.level = 7});
    // The whole text must match below, so eight seconds have to cover all 114 characters, a little
    // over 14 a second.
    run.w.step_seconds(8.0);
    EXPECT_EQ(
        run.label_text("Briefing Text"),
        "External powers are trying to take your fellows, Stop the spaceship and destroy it after getting "
        "free your fellow.");
    // Stops the test on a null skybox, which the next line would dereference.
    ASSERT_NE(run.w.render_settings().skybox(), nullptr);
    const std::string sky = run.w.render_settings().skybox()->name;
    EXPECT_TRUE(sky == "Sky Clear Day" || sky == "Sky Cloudy" || sky == "Sky Dusk") << sky;
    ASSERT_TRUE(run.click("Objective Dialog", "Close Button"));
    EXPECT_FALSE(run.shown("Objective Dialog"));
}

TEST(GameplayScene, TheHeroFallingLosesTheLevel) {
    GameplayRun run({.level = 7});
    run.hero().get_component<CharacterHealth>()->change_health(0.0f);
    // The panel waits for the loss delay, read from the controller so the test follows its
    // setting. Level 7's countdown needs 119 seconds before that delay, so this loss can only come
    // from the hero's health.
    run.w.step_seconds(run.controller().GameLooseDelay + 0.1);
    EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
    EXPECT_TRUE(run.shown("LevelFailed"));
}

TEST(GameplayScene, ThePauseMenuFreezesPlayUntilResumed) {
    GameplayRun run({.level = 7});
    ASSERT_TRUE(run.click("Canvas", "Pause Button"));
    EXPECT_TRUE(run.shown("PauseMenu"));
    EXPECT_EQ(run.w.context().time_scale, 0.0f);
    // Taken after the pause, so the exact comparison below holds only if no countdown tick lands
    // during the five stepped seconds.
    const float time_left = run.controller().LevelTime;
    run.w.step_seconds(5.0);
    EXPECT_EQ(run.controller().LevelTime, time_left);
    ASSERT_TRUE(run.click("PauseMenu", "Resume Button"));
    EXPECT_FALSE(run.shown("PauseMenu"));
    EXPECT_EQ(run.w.context().time_scale, 1.0f);
}

TEST(GameplayScene, RetryAfterALossGoesThroughTheLoadingScreenToTheSameLevel) {
    GameplayRun run({.level = 7});
    // 119 seconds run out level 7's countdown, then comes the loss delay, and 0.1 second carries
    // the run past the moment the panel opens.
    run.w.step_seconds(119.0 + run.controller().GameLooseDelay + 0.1);
    ASSERT_TRUE(run.shown("LevelFailed"));
    ASSERT_TRUE(run.click("LevelFailed", "Retry Button"));
    EXPECT_TRUE(run.shown("LoadingScreen"));
    run.w.step_seconds(3.5);
    EXPECT_FALSE(run.shown("LevelFailed"));
    EXPECT_TRUE(run.shown("Spaceship A"));
    // An empty status means the earlier loss was cleared; the chosen level, in contrast, must
    // survive the reload.
    EXPECT_TRUE(GameManager::Instance().GameStatus.empty());
    EXPECT_EQ(run.controller().currentLevel, 7);
}

}  // namespace
}  // namespace hero_city
