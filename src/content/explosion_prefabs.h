// The explosions the heroes' attacks leave where a car or an alien craft goes up, as templates for
// the mission manager's `CarBlast`, `Level6CarBlast` and `SpacehipBlast`.
#pragma once
#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"

namespace hero_city {

/// Each is built under `holder`, a template holder the scene keeps inactive: the template itself
/// stays out of play while its own flag is on, so the copies the attacks spawn at the root start
/// active. An explosion is a "Fireball", "Smoke" and "Debris" sized to what blew up; it neither
/// hurts nor blocks (no collider, so no ray or trigger meets it), and it is silent, since the attack
/// plays the explosion sound itself. The attacks keep each copy for ten seconds.
class ExplosionPrefabs {
public:
    /// A car's: "Car Blast".
    static SceneObject& car_blast(SceneBuilder& builder, SceneObject& holder);
    /// A level-6 target car's: "Level6 Car Blast", a car's blast with the cargo going up too.
    static SceneObject& level6_car_blast(SceneBuilder& builder, SceneObject& holder);
    /// An alien craft's, in the air: "Spaceship Blast", wider, its debris raining down.
    static SceneObject& spaceship_blast(SceneBuilder& builder, SceneObject& holder);
};

}  // namespace hero_city
