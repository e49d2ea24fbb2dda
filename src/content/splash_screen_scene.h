// The "SplashScreen" scene, also loaded as "Splash": the run's survivors and the wait into the menu.
#pragma once
#include "platform/core/scene_builder.h"

namespace hero_city {

/// Seconds of game time the splash stays up before the main menu loads.
inline constexpr float kSplashSeconds = 2.0f;

/// Roots, in creation order:
/// - "Ads Manager": the ad manager with the game's ad-unit ids (invented ids of the simulated network,
///   "sim-..."); it survives scene loads and starts the ads SDK on the first online frame.
/// - "Music": the run's background music, surviving scene loads.
/// - "Splash": the splash script, waiting `kSplashSeconds` and then loading "MainMenu".
/// - "Splash Canvas" with "Splash Logo" (image) and "Splash Title" (label "Hero City").
/// Nothing to click: the splash moves on by itself.
void build_splash_screen_scene(SceneBuilder& builder);

}  // namespace hero_city
