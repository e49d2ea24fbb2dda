// The "GamePlay" scene: one city holding all twelve missions.
#pragma once
#include "platform/core/scene_builder.h"

namespace hero_city {

void build_gameplay_city_scene(SceneBuilder& builder);

}  // namespace hero_city
