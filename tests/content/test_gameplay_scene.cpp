// The "GamePlay" scene as the game ships it: any level chosen starts with its own content only and the
// required hero at its spawn point.
#include "content/gameplay_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/hero_roster.h"
#include "level/game_controller.h"
#include "level/game_manager.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

TEST(GameplayScene, EachLevelStartsAloneWithItsHeroAtItsSpawn) {
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        TestWorld w;
        w.install_physics();
        GameManager::Instance().CurrentLevel = level;
        GameManager::Instance().CurrentPlayer = required_hero(level);  // else two heroes share the spawn
        w.load_scene("GamePlay", build_gameplay_city_scene);

        for (int other = 1; other <= 12; ++other) {
            SceneObject* root = w.find_any("Level " + std::to_string(other));
            if (other == level) {
                ASSERT_NE(root, nullptr);
                EXPECT_TRUE(root->active_in_hierarchy());
            } else {
                EXPECT_TRUE(root == nullptr || root->doomed()) << "level " << other << " is still there";
            }
        }
        SceneObject* hero = w.find(hero_name(required_hero(level)));
        SceneObject* spawn = w.find("Spawn Level " + std::to_string(level));
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(spawn, nullptr);
        EXPECT_LT(distance(hero->position(), spawn->position()), 0.01f)
            << hero->position().x << " " << hero->position().y << " " << hero->position().z << " vs "
            << spawn->position().x << " " << spawn->position().y << " " << spawn->position().z;
        for (const std::string& line : w.log_texts(LogLevel::Error))
            ADD_FAILURE() << line;
        for (const std::string& line : w.log_texts(LogLevel::Warning))
            ADD_FAILURE() << line;
        ASSERT_EQ(w.world().find_with_tag("GameController")->get_component<GameController>()->Levels.size(),
                  12u);
    }
}

}  // namespace
}  // namespace hero_city
