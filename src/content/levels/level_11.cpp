// Level 11: gangsters walk the roads round the north-east crossing as if they owned them; hero 3 has
// four minutes to shoot all fourteen.
#include "content/levels/combat_level.h"
#include "content/levels/level_authors.h"

namespace hero_city {

namespace {

// Spawn on the street at z 260, x 338; the finish on the street at x 312, z 234.
constexpr FoePost kNearSpawn[] = {
    {Foe::Soldier, {350, 0, 258}, {360, 0, 258}},
    {Foe::Soldier, {326, 0, 262}, {316, 0, 262}},
    {Foe::Brawler, {345, 0, 263}, {}},
    {Foe::Gunman, {364, 0, 270}, {}},
};
constexpr FoePost kCrossing[] = {
    {Foe::Soldier, {310, 0, 240}, {310, 0, 226}},
    {Foe::Soldier, {314, 0, 214}, {314, 0, 230}},
    {Foe::Gunman, {312, 0, 206}, {}},
    {Foe::Brawler, {296, 0, 260}, {}},
    {Foe::Soldier, {290, 0, 262}, {272, 0, 262}},
};
constexpr FoePost kFarther[] = {
    {Foe::Soldier, {362, 0, 230}, {366, 0, 212}}, {Foe::Gunman, {366, 0, 244}, {}},
    {Foe::Soldier, {260, 0, 256}, {260, 0, 240}}, {Foe::Brawler, {388, 0, 260}, {}},
    {Foe::Soldier, {395, 0, 262}, {410, 0, 262}},
};

constexpr Vec3 kCover[] = {{317.5f, 0, 250}, {306.5f, 0, 218}, {369.5f, 0, 238}};
constexpr FoeGroup kGroups[] = {{kNearSpawn, 270.0f}, {kCrossing, 0.0f}, {kFarther, 90.0f}};

}  // namespace

void author_level_11(LevelScene& scene) {
    author_combat(scene, {.minutes = 4,
                          .counts_down = true,
                          .slow_coins = 500,
                          .quick_coins = 1000,
                          .instruction = "Clean up the roads: shoot all 14 gangsters",
                          .cover = kCover,
                          .groups = kGroups});
}

}  // namespace hero_city
