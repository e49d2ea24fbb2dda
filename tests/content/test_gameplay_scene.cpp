// The "GamePlay" scene as the game ships it: any level chosen starts with its own content only and the
// required hero at its spawn point; its panels pause, resume and leave the level as a player uses them.
#include "content/gameplay_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/fake_loading_script.h"
#include "frontend/hero_roster.h"
#include "level/game_controller.h"
#include "level/game_manager.h"
#include "platform/core/process_context.h"
#include "support/gameplay_run.h"

namespace hero_city {
namespace {

TEST(GameplayScene, EachLevelStartsAloneWithItsHeroAtItsSpawn) {
    for (int level = 1; level <= 12; ++level) {
        for (bool from_menus : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(level) + (from_menus ? " from the menus" : " directly"));
            GameplayRun run({.level = level, .from_menus = from_menus});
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
            EXPECT_EQ(run.controller().Levels.size(), 12u);
            EXPECT_EQ(
                run.controller().Game_Elements.LoadingScreen->get_component<FakeLoadingScript>() != nullptr,
                true);
            for (const std::string& line : run.w.log_texts(LogLevel::Error))
                ADD_FAILURE() << line;
            for (const std::string& line : run.w.log_texts(LogLevel::Warning))
                ADD_FAILURE() << line;
        }
    }
}

TEST(GameplayScene, ThePauseMenuFreezesPlayUntilResumed) {
    GameplayRun run({.level = 7});
    ASSERT_TRUE(run.click("Canvas", "Pause Button"));
    EXPECT_TRUE(run.shown("PauseMenu"));
    EXPECT_EQ(run.w.context().time_scale, 0.0f);
    const float time_left = run.controller().LevelTime;
    run.w.step_seconds(5.0);
    EXPECT_EQ(run.controller().LevelTime, time_left);
    ASSERT_TRUE(run.click("PauseMenu", "Resume Button"));
    EXPECT_FALSE(run.shown("PauseMenu"));
    EXPECT_EQ(run.w.context().time_scale, 1.0f);
}

TEST(GameplayScene, RetryAfterALossGoesThroughTheLoadingScreenToTheSameLevel) {
    GameplayRun run({.level = 7});
    run.w.step_seconds(119.0 + run.controller().GameLooseDelay + 0.1);
    ASSERT_TRUE(run.shown("LevelFailed"));
    ASSERT_TRUE(run.click("LevelFailed", "Retry Button"));
    EXPECT_TRUE(run.shown("LoadingScreen"));
    run.w.step_seconds(3.5);
    EXPECT_FALSE(run.shown("LevelFailed"));
    EXPECT_TRUE(run.shown("Spaceship A"));
    EXPECT_TRUE(GameManager::Instance().GameStatus.empty());
    EXPECT_EQ(run.controller().currentLevel, 7);
}

}  // namespace
}  // namespace hero_city
