// The menus' scenes: the splash, the main menu, level selection and hero selection.
#pragma once
#include "platform/core/scene_builder.h"

namespace hero_city {

void build_splash_screen_scene(SceneBuilder& builder);
void build_main_menu_scene(SceneBuilder& builder);
void build_level_selection_scene(SceneBuilder& builder);
void build_player_selection_scene(SceneBuilder& builder);

}  // namespace hero_city
