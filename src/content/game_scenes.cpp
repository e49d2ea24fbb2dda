/*
 * Ties scene names to the functions that build them. Two names share the splash builder, so asking
 * for either gives the same scene.
 */
#include "content/game_scenes.h"

#include "content/front_end_scenes.h"
#include "content/gameplay_scene.h"

namespace hero_city {

void register_game_scenes(World& world) {
    world.register_scene("SplashScreen", build_splash_screen_scene);
    world.register_scene("Splash", build_splash_screen_scene);
    world.register_scene("MainMenu", build_main_menu_scene);
    world.register_scene("LevelSelection", build_level_selection_scene);
    world.register_scene("PlayerSelection", build_player_selection_scene);
    world.register_scene("GamePlay", build_gameplay_city_scene);
}

}  // namespace hero_city
