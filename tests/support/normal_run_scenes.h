// The five scenes of a normal run: the menus as the game ships them, and the gameplay fixture's level
// in place of the city, so a run can play a level to its end through the game state's reports.
#pragma once
#include "platform/core/world.h"

namespace hero_city {

/// "SplashScreen" (also "Splash"), "MainMenu", "LevelSelection" and "PlayerSelection" as the game
/// registers them (their objects are listed in src/content/front_end_scenes.h; hero selection needs
/// physics for its ray), and "GamePlay": the gameplay fixture's scene with a four-second loading screen.
void register_normal_run_scenes(World& world);

}  // namespace hero_city
