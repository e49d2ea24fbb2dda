// Level 2: soldiers hold the buildings up the city's west street; hero 2 fights his way north to the
// square beyond them. Two markers lead him on from one pair to the next.
#include "content/levels/combat_level.h"
#include "content/levels/level_authors.h"
#include "missions/gamemanager_hero.h"

namespace hero_city {

namespace {

// Spawn on the west street (x 0) at z 78; the finish on the street at z 208, east of the crossing.
constexpr FoePost kFirstPair[] = {
    {Foe::Soldier, {-2, 0, 110}, {-2, 0, 126}},
    {Foe::Soldier, {3, 0, 118}, {3, 0, 104}},
};
constexpr FoePost kSecondPair[] = {
    {Foe::Soldier, {-2, 0, 160}, {-2, 0, 176}},
    {Foe::Soldier, {3, 0, 170}, {3, 0, 152}},
};
constexpr FoePost kLastPair[] = {
    {Foe::Soldier, {30, 0, 206}, {50, 0, 206}},
    {Foe::Soldier, {66, 0, 210}, {80, 0, 210}},
};

// Kerbside spots out of the traffic lanes, one by each pair.
constexpr Vec3 kCover[] = {{4.5f, 0, 122}, {4.5f, 0, 166}, {40, 0, 203}};
// A soldier looks down the street he guards, towards the hero coming up from the south.
constexpr FoeGroup kGroups[] = {{kFirstPair, 180.0f}, {kSecondPair, 180.0f}, {kLastPair, 270.0f}};
constexpr TaskMarkerPlan kTasks[] = {
    {"Level 2 Second Pair", {0, 0, 156}, &gamemanager_hero::task2_L2},
    {"Level 2 Last Pair", {26, 0, 208}, &gamemanager_hero::task3_L3},
};

}  // namespace

void author_level_02(LevelScene& scene) {
    author_combat(scene, {.minutes = 3,
                          .slow_coins = 300,
                          .quick_coins = 600,
                          .instruction = "Free the buildings: take down the 6 soldiers up the west street",
                          .cover = kCover,
                          .groups = kGroups,
                          .tasks = kTasks});
}

}  // namespace hero_city
