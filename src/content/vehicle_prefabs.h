// The city's vehicles as templates: civilian and marked cars, level 6's target cars and the alien
// craft, each shaped so that the heroes' attacks find the object they take out at the depth they
// look for it; copies are put on a route and driven.
#pragma once
#include "content/city_route.h"
#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

/// Templates are built inactive under `parent` (a holder that stays inactive), so only their copies
/// drive, are hit and show on the minimap.
/// - "Civilian Car": the car, its "Car Body", "Car Frame" and "Car Collider" tagged "carDestory",
///   three levels below the car that a hit takes out;
/// - "Marked Car": the same, its collider tagged "CardCars";
/// - "Target Car": its own collider tagged "Level6Cars" (a hit takes the car itself out), its minimap
///   marker, and the `Carfunction` that counts it as got away at the end of its road;
/// - "Alien Craft": its "Craft Hull" and "Craft Collider" tagged "Spaceship", two levels below the
///   craft, its minimap marker, patrolling its route in a loop and bobbing.
class VehiclePrefabs {
public:
    static constexpr float kCarSpeed = 10.0f;     ///< world units per game second
    static constexpr float kCraftSpeed = 12.0f;   ///< world units per game second
    static constexpr float kCraftHeight = 30.0f;  ///< world units above its patrol route

    static SceneObject& civilian_car(SceneBuilder& builder, SceneObject& parent);
    static SceneObject& marked_car(SceneBuilder& builder, SceneObject& parent);
    static SceneObject& target_car(SceneBuilder& builder, SceneObject& parent);
    static SceneObject& alien_craft(SceneBuilder& builder, SceneObject& parent);

    /// An active copy of `prefab` at the start of `route`, driving it (a craft flies it at its
    /// height). A target car's getaway is bound to the end of its road here, since a copy starts
    /// with no hooks.
    static SceneObject& drive(World& world, const SceneObject& prefab, const CityRoute& route);
};

}  // namespace hero_city
