// Level 5's own content.
#include "content/levels/level_authors.h"

namespace hero_city {

void author_level_05(LevelScene& scene) {
    scene.data.Minutes = 2;
    scene.add_objective(scene.place("Finish Level 5"), "Complete mission 5");
}

}  // namespace hero_city
