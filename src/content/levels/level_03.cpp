// Level 3's own content.
#include "content/levels/level_authors.h"

namespace hero_city {

void author_level_03(LevelScene& scene) {
    scene.data.Minutes = 2;
    scene.add_objective(scene.place("Finish Level 3"), "Complete mission 3");
}

}  // namespace hero_city
