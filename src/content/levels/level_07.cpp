// Level 7's own content.
#include "content/levels/level_authors.h"

namespace hero_city {

void author_level_07(LevelScene& scene) {
    scene.data.Minutes = 2;
    scene.add_objective(scene.place("Rooftop Level 7"), "Complete mission 7");
}

}  // namespace hero_city
