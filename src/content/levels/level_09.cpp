// Level 9: a gang has landed in the north of town; hero 2 follows them from the street where they
// came ashore to the corner where the last of them hold out, a marker showing where the next are.
#include "content/levels/combat_level.h"
#include "content/levels/level_authors.h"
#include "missions/gamemanager_hero.h"

namespace hero_city {

namespace {

// Spawn on the street at x 156, z 234; the finish on the street at x 104, z 286.
constexpr FoePost kLookouts[] = {
    {Foe::Gunman, {158, 0, 252}, {}},
    {Foe::Soldier, {150, 0, 262}, {138, 0, 262}},
};
constexpr FoePost kMainGang[] = {
    {Foe::Soldier, {124, 0, 258}, {110, 0, 258}},
    {Foe::Gunman, {104, 0, 264}, {}},
};
constexpr FoePost kLastStand[] = {
    {Foe::Soldier, {102, 0, 290}, {102, 0, 306}},
    {Foe::Brawler, {106, 0, 298}, {}},
};

constexpr Vec3 kCover[] = {{150, 0, 255}, {116, 0, 264}, {98, 0, 300}};
constexpr FoeGroup kGroups[] = {{kLookouts, 180.0f}, {kMainGang, 90.0f}, {kLastStand, 180.0f}};
constexpr TaskMarkerPlan kTasks[] = {
    {"Level 9 Main Gang", {130, 0, 260}, &gamemanager_hero::task2_L9},
    {"Level 9 Last Stand", {104, 0, 280}, &gamemanager_hero::task3_L9},
};

}  // namespace

void author_level_09(LevelScene& scene) {
    author_combat(scene, {.minutes = 3,
                          .slow_coins = 300,
                          .quick_coins = 600,
                          .instruction = "Stop the gang: take down all 6 gangsters",
                          .cover = kCover,
                          .groups = kGroups,
                          .tasks = kTasks});
}

}  // namespace hero_city
