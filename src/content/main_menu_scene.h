// The "MainMenu" scene: play, help, the store and policy links, a new game, sound and exit.
#pragma once
#include "platform/core/scene_builder.h"

namespace hero_city {

/// Links the menu opens; ".example" addresses, never a real store account's.
inline constexpr const char* kMoreGamesLink = "https://hero-city.example/more-games";
inline constexpr const char* kPrivacyPolicyLink = "https://hero-city.example/privacy";

/// Roots: "Information Provider" (the links), "Menu Camera", "Main Menu" (the menu script) and
/// "Main Menu Canvas". The help screen and the dialogues sound as they open.
/// The top strip of the screen stays free for the menu's banner. Buttons a player (or the autoplay
/// bot) clicks, by path:
/// - "Main Menu Canvas/Play Button": loads "LevelSelection".
/// - "Main Menu Canvas/Help Button", then "Main Menu Canvas/Help Screen/Help Close Button".
/// - "Main Menu Canvas/Exit Button" opens "Exit Dialogue" (the device's back key too), whose
///   "Exit Yes Button" quits and "Exit No Button" closes it.
/// - "Main Menu Canvas/Rate Button", ".../More Games Button", ".../Privacy Button": open the links.
/// - "Main Menu Canvas/Reset Button" opens "Reset Dialogue", whose "Reset Yes Button" starts a new game
///   (the save file back to level 1) and "Reset No Button" closes it.
/// - "Main Menu Canvas/Sound Button": sound on and off.
/// - "Main Menu Canvas/Consent Button": personalised ads on and off.
void build_main_menu_scene(SceneBuilder& builder);

}  // namespace hero_city
