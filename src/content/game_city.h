// The "GamePlay" city as the game ships it: the layout text built into the game, read and put up.
#pragma once
#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"

namespace hero_city {

/// Reads the built-in layout and builds it with `CityBuilder`. Each bad line of the layout is logged
/// as the error "City layout line " + its number + ": " + why, and the city goes up without it.
SceneObject& build_game_city(SceneBuilder& builder);

}  // namespace hero_city
