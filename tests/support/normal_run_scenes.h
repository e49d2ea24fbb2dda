// The five scenes of a normal run, registered on a world the way the game's content will register
// them: splash (under both of its names), main menu, level selection, hero selection and gameplay.
#pragma once
#include "platform/core/world.h"

namespace hero_city {

/// Scene names and the objects a run clicks:
/// - "SplashScreen", also registered as "Splash": the surviving "Ads Manager" (one medium rectangle
///   "test-mrec", one interstitial "test-inter") and the splash's two-second wait into "MainMenu".
/// - "MainMenu": "Play Button" into "LevelSelection".
/// - "LevelSelection": as `build_level_selection`, twelve cards, locked by the saved progress.
/// - "PlayerSelection": "Play Button" for the hero the chosen level requires, through the loading
///   panel "Hero Loading" into "GamePlay".
/// - "GamePlay": the gameplay fixture's scene with a four-second loading screen.
void register_normal_run_scenes(World& world);

}  // namespace hero_city
