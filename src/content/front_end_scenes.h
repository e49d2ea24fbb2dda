// The menus' scenes: the splash, the main menu, level selection and hero selection.
#pragma once
#include "content/level_selection_scene.h"
#include "content/main_menu_scene.h"
#include "content/player_selection_scene.h"
#include "content/splash_screen_scene.h"
