/*
 * Gives each menu scene one named root object and nothing more; each function takes just the
 * builder and returns nothing.
 */
#include "content/front_end_scenes.h"

namespace hero_city {

void build_splash_screen_scene(SceneBuilder& builder) { builder.object("Splash"); }
void build_main_menu_scene(SceneBuilder& builder) { builder.object("Main Menu"); }
void build_level_selection_scene(SceneBuilder& builder) { builder.object("Level Selection"); }
void build_player_selection_scene(SceneBuilder& builder) { builder.object("Hero Selection"); }

}  // namespace hero_city
