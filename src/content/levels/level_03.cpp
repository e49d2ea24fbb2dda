// Level 3: aliens have landed along the street south of the market; hero 3 clears them on his way
// east and up the side street where the last of them wait.
#include "content/levels/combat_level.h"
#include "content/levels/level_authors.h"

namespace hero_city {

namespace {

// Spawn on the street at z 52, x 130; the finish on the street at x 260, z 78.
constexpr FoePost kAliens[] = {
    {Foe::Brawler, {160, 0, 54}, {}}, {Foe::Brawler, {172, 0, 49}, {}}, {Foe::Gunman, {200, 0, 52}, {}},
    {Foe::Brawler, {226, 0, 50}, {}}, {Foe::Gunman, {258, 0, 70}, {}},  {Foe::Gunman, {262, 0, 88}, {}},
};

constexpr FoeGroup kGroups[] = {{kAliens, 270.0f}};

}  // namespace

void author_level_03(LevelScene& scene) {
    author_combat(scene, {.minutes = 3,
                          .slow_coins = 300,
                          .quick_coins = 600,
                          .instruction = "Save the town: stop the 6 aliens along the street",
                          .groups = kGroups});
}

}  // namespace hero_city
