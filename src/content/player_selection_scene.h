// The "PlayerSelection" scene: the five heroes on a turntable before the selection camera.
#pragma once
#include "platform/core/scene_builder.h"

namespace hero_city {

/// Seconds of game time the loading panel fills before "GamePlay" loads.
inline constexpr float kHeroLoadingSeconds = 3.0f;

/// Built for the level in GameManager's CurrentLevel: the turntable rests at its first stop with the
/// hero that level needs in the camera's line of sight, and the arrows bring the others in hero
/// order (Right the next hero, wrapping from 5 to 1). Needs the world's physics for the camera's ray.
/// Roots: "Selection Controller" (the selection script), "Selection Camera", "Turntable" (the
/// turntable script, with "Hero Model 1".."Hero Model 5" tagged "One".."Five") and
/// "Hero Selection Canvas" with "Hero Name", "Info Text", the "Speed Bar", "Handling Bar" and
/// "Acceleration Bar" with their labels. Buttons a player (or the autoplay bot) clicks, by path:
/// - "Hero Selection Canvas/Right Arrow", ".../Left Arrow": turn by one hero (Right is not
///   interactable while the camera sees no hero, between two stops).
/// - "Hero Selection Canvas/Play Button": shown only while the level's hero is in view; stores it and
///   opens "Hero Loading", which fills "Hero Loading Bar" with its five "Hero Dot i" and then loads
///   "GamePlay".
/// - "Hero Selection Canvas/Back Button": back to "LevelSelection".
/// "Hero Selection Canvas/Previous Button" steps the list back while no hero has been seen (a scene
/// without physics); the turntable hides it once it sees one.
void build_player_selection_scene(SceneBuilder& builder);

}  // namespace hero_city
