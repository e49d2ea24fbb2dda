// The "LevelSelection" scene: the twelve missions as cards, three to a page, locked by the progress.
#pragma once
#include "platform/core/scene_builder.h"

namespace hero_city {

/// Levels that can be opened at all: every mission of the game.
inline constexpr int kPlayableLevels = 12;
/// Seconds of game time the loading panel fills before hero selection loads.
inline constexpr float kLevelLoadingSeconds = 3.0f;

/// Roots: "Level Selection" (the level buttons' script and the paging script, in that order) and
/// "Level Selection Canvas". Card N (1 to 12) is "Level Card N" holding "Level Picture N", "Level Lock N",
/// "Level Hero N" (the name of the hero the mission needs) and "Level Button N"; cards 4 and up start
/// hidden (page 0). Buttons a player (or the autoplay bot) clicks, by path:
/// - "Level Selection Canvas/Level Card N/Level Button N": stores level N and opens "Level Loading",
///   which fills "Level Loading Bar" with its five "Level Dot i" and then loads "PlayerSelection".
///   A card whose level the saved progress has not reached is not interactable.
/// - "Level Selection Canvas/Left Arrow", ".../Right Arrow": the previous and the next page.
/// - "Level Selection Canvas/Back Button": back to "MainMenu" (the device's back key too).
/// - "Level Selection Canvas/Sound Button": sound on and off.
void build_level_selection_scene(SceneBuilder& builder);

}  // namespace hero_city
