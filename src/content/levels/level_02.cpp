// Level 2's own content.
#include "content/levels/level_authors.h"

namespace hero_city {

void author_level_02(LevelScene& scene) {
    scene.data.Minutes = 2;
    scene.add_objective(scene.place("Finish Level 2"), "Complete mission 2");
}

}  // namespace hero_city
