// The "GamePlay" city as the game ships it: the layout text built into the game, read and put up.
#pragma once
#include "content/city_layout.h"
#include "platform/core/log.h"
#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"

namespace hero_city {

/// The built-in layout. Each bad line is logged as the error "City layout line " + its number + ": " +
/// why, and the plan is given without it.
CityLayout game_city_layout(Log& log);

/// Reads the built-in layout and builds it with `CityBuilder`.
SceneObject& build_game_city(SceneBuilder& builder);

}  // namespace hero_city
