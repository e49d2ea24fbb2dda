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

}  // namespace

void author_level_09(LevelScene& scene) {
    CombatLevel level(scene);
    level.clock(3, 0, false);
    level.coin_rewards(300, 600);
    scene.add_objective(scene.place("Finish Level 9"), "Stop the gang: take down all 6 gangsters");
    level.cover({150, 0, 255});
    level.cover({116, 0, 264});
    level.cover({98, 0, 300});
    level.station_all(kLookouts, 180.0f);
    level.station_all(kMainGang, 90.0f);
    level.station_all(kLastStand, 180.0f);
    scene.missions.task2_L9 = level.task_marker("Level 9 Main Gang", {130, 0, 260});
    scene.missions.task3_L9 = level.task_marker("Level 9 Last Stand", {104, 0, 280});
}

}  // namespace hero_city
