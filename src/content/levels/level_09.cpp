// Level 9's own content.
#include "content/levels/level_authors.h"

namespace hero_city {

void author_level_09(LevelScene& scene) {
    scene.data.Minutes = 2;
    scene.add_objective(scene.place("Finish Level 9"), "Complete mission 9");
}

}  // namespace hero_city
