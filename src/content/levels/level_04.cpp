// Level 4's own content.
#include "content/levels/level_authors.h"

namespace hero_city {

void author_level_04(LevelScene& scene) {
    scene.data.Minutes = 2;
    scene.add_objective(scene.place("Finish Level 4"), "Complete mission 4");
}

}  // namespace hero_city
