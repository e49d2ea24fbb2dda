// Loading the scene that an authored `Scenes` field names, as the menus' buttons and the splash do.
#pragma once
#include "level/level_records.h"

namespace hero_city {

class Component;

/// Loads `scene` at once on `owner`'s world. A value outside the enumeration names no scene: an error
/// naming `owner`'s object and `field`, and nothing is loaded.
void load_authored_scene(const Component& owner, Scenes scene, const char* field);

}  // namespace hero_city
