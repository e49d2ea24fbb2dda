// What a death of the character kit means for the mission: a dead hero loses the level, a dead enemy
// is a kill that pays, burns and goes.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

class CharacterHealth;

/// Sits beside the character kit's health on the hero's character and on each of the kit's enemies.
/// It adds the game's steps to that health when it wakes (copies of a character add their own), so
/// they run after the kit has marked the character dead and raised its own death event. The hero
/// (tag "Player") loses the level with reason 0. Any other character counts a kill and pays the kill
/// bonus through the scene's mission manager, loses its minimap marker at once, shows its fire
/// effect if it carries one, and is destroyed `kEnemyRemovalSeconds` of game time later.
class CharacterDeathHook final : public Component {
public:
    /// Game seconds a dead enemy of the kit stays in the scene.
    static constexpr double kEnemyRemovalSeconds = 5.0;

protected:
    void awake() override;

private:
    void on_death(CharacterHealth& health);
    void count_kill(SceneObject& enemy);
};

}  // namespace hero_city
