#include "content/gameplay_scene.h"

#include "content/game_city.h"

namespace hero_city {

void build_gameplay_city_scene(SceneBuilder& builder) { build_game_city(builder); }

}  // namespace hero_city
