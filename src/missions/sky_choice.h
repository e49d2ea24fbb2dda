// Putting a sky drawn at random from a list on the scene: the two random-sky scripts share it.
#pragma once
#include <string_view>
#include <vector>

#include "platform/services/assets.h"

namespace hero_city {

/// Draws an element uniformly from all of `skies` with the process's random source and makes it the
/// scene's sky. An empty list, or a drawn element that is none, logs an error naming `field` ("...
/// in the inspector !") and leaves the sky as it was.
void put_random_sky(const std::vector<MaterialRef>& skies, std::string_view field);

}  // namespace hero_city
