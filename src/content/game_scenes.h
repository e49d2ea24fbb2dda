// The game's five scenes as it ships them, registered on a world by name.
#pragma once
#include "platform/core/world.h"

namespace hero_city {

/// Registers "SplashScreen" (also as "Splash", the loading panel's name for it), "MainMenu",
/// "LevelSelection", "PlayerSelection" and "GamePlay". Loads nothing.
void register_game_scenes(World& world);

}  // namespace hero_city
