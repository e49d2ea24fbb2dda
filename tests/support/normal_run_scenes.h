// The five scenes of a normal run, registered on a world the way the game's content will register
// them: splash (under both of its names), main menu, level selection, hero selection and gameplay.
#pragma once
#include "platform/core/world.h"

namespace hero_city {

/// Scene names and the objects a run clicks:
/// - "SplashScreen", also registered as "Splash": the surviving "Ads Manager" (a banner "test-banner",
///   a medium rectangle "test-mrec", an interstitial "test-inter"), the surviving "Music", and the
///   splash's two-second wait into "MainMenu".
/// - "MainMenu": "Play Button" into "LevelSelection".
/// - "LevelSelection": as `build_level_selection`, twelve cards, locked by the saved progress.
/// - "PlayerSelection": five hero models on a turntable before the selection camera (physics must be
///   installed for its ray); "Play Button" shows only for the hero the chosen level requires and
///   opens the loading panel "Hero Loading" into "GamePlay"; "Right Arrow" and "Left Arrow" turn.
/// - "GamePlay": the gameplay fixture's scene with a four-second loading screen.
void register_normal_run_scenes(World& world);

}  // namespace hero_city
