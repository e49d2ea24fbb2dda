// Level 8's own content.
#include "content/levels/level_authors.h"

namespace hero_city {

void author_level_08(LevelScene& scene) {
    scene.data.Minutes = 2;
    scene.add_objective(nullptr, "Complete mission 8");
}

}  // namespace hero_city
