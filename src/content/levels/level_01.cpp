// Level 1's own content.
#include "content/levels/level_authors.h"

namespace hero_city {

void author_level_01(LevelScene& scene) {
    scene.data.Minutes = 2;
    scene.add_objective(scene.place("Finish Level 1"), "Complete mission 1");
}

}  // namespace hero_city
