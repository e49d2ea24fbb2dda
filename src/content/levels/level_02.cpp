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

}  // namespace

void author_level_02(LevelScene& scene) {
    CombatLevel level(scene);
    level.clock(3, 0, false);
    level.coin_rewards(300, 600);
    scene.add_objective(scene.place("Finish Level 2"),
                        "Free the buildings: take down the 6 soldiers up the west street");
    // Kerbside spots out of the traffic lanes, one by each pair.
    level.cover({4.5f, 0, 122});
    level.cover({4.5f, 0, 166});
    level.cover({40, 0, 203});
    // A soldier looks down the street he guards, towards the hero coming up from the south.
    level.station_all(kFirstPair, 180.0f);
    level.station_all(kSecondPair, 180.0f);
    level.station_all(kLastPair, 270.0f);
    scene.missions.task2_L2 = level.task_marker("Level 2 Second Pair", {0, 0, 156});
    scene.missions.task3_L3 = level.task_marker("Level 2 Last Pair", {26, 0, 208});
}

}  // namespace hero_city
