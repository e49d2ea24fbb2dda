// The five heroes of the "GamePlay" scene: their characters, their powers and each one's on-screen
// controls, wired to the level controller and the mission manager.
#pragma once
#include <vector>

#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"

namespace hero_city {

class Camera;
class GameController;
class gamemanager_hero;

/// What the heroes are fitted to: the camera rig's camera (the view their moves, aims and rays
/// follow), the canvas their controls go on, and the two scene scripts that switch them.
struct HeroRig {
    Camera& camera;
    SceneObject& canvas;
    GameController& controller;
    gamemanager_hero& missions;
};

/// Builds the heroes in hero order, every one inactive until a level makes it current. Each character
/// (named as hero selection shows it, tagged "Player", its object at the feet) has a capsule collider,
/// the kit's controller, its health with a `CharacterDeathHook`, and a child "<name> Unit" tagged
/// "Players": the player-side unit the soldiers fight, with the `HealthScript` that the power-up heals
/// and the health bar shows, and a trigger capsule just outside the hero's whose `SoldierHitBox`
/// takes the soldiers' shots (the character kit's enemies hurt the hero's own health). Hero 1 flies and fires
/// the beam (`IronManAttack` on "Iron Man Beam", a child of his); heroes 2 and 3 carry the kit's gun and
/// melee; heroes 4 and 5 the web and the wall climb. Each hero's control group holds a touch button per
/// action he has. Fills the controller's `Players`, the manager's `Players` and its hero data and control
/// fields.
class HeroPrefabs {
public:
    static constexpr float kRadius = 0.4f;  ///< world units
    static constexpr float kHeight = 1.8f;  ///< world units, feet to head
    static constexpr float kHeroHealth = 100.0f;
    /// The player-side unit's health: the health bar shows health / 500, so it starts full.
    static constexpr float kUnitHealth = 500.0f;

    /// The five characters, hero number − 1. Their units are the scene's first `HealthScript`s, as
    /// long as this runs before any level's content.
    static std::vector<SceneObject*> build(SceneBuilder& builder, const HeroRig& rig);
};

}  // namespace hero_city
