// Level 4: aliens and their soldiers block the road north through the market; hero 3 has two and a
// half minutes to clear it before the traffic jam is lost.
#include "content/levels/combat_level.h"
#include "content/levels/level_authors.h"

namespace hero_city {

namespace {

// Spawn on the street at x 208, z 26; the finish on the street at z 156, west of the crossing.
constexpr FoePost kRoadblock[] = {
    {Foe::Soldier, {206, 0, 60}, {206, 0, 80}},   {Foe::Brawler, {210, 0, 72}, {}},
    {Foe::Soldier, {210, 0, 100}, {208, 0, 128}}, {Foe::Gunman, {206, 0, 122}, {}},
    {Foe::Soldier, {198, 0, 154}, {184, 0, 158}}, {Foe::Brawler, {190, 0, 156}, {}},
};

constexpr Vec3 kCover[] = {{213.5f, 0, 90}, {202.5f, 0, 140}};
constexpr FoeGroup kGroups[] = {{kRoadblock, 180.0f}};

}  // namespace

void author_level_04(LevelScene& scene) {
    author_combat(scene, {.minutes = 2,
                          .seconds = 30,
                          .counts_down = true,
                          .slow_coins = 300,
                          .quick_coins = 700,
                          .instruction = "Clear the road: kill the 6 aliens blocking the traffic",
                          .cover = kCover,
                          .groups = kGroups});
}

}  // namespace hero_city
