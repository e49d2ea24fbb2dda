// Level 11's own content.
#include "content/levels/level_authors.h"

namespace hero_city {

void author_level_11(LevelScene& scene) {
    scene.data.Minutes = 2;
    scene.add_objective(scene.place("Finish Level 11"), "Complete mission 11");
}

}  // namespace hero_city
