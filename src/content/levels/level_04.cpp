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

}  // namespace

void author_level_04(LevelScene& scene) {
    CombatLevel level(scene);
    level.clock(2, 30, true);
    level.coin_rewards(300, 700);
    scene.add_objective(scene.place("Finish Level 4"),
                        "Clear the road: kill the 6 aliens blocking the traffic");
    level.cover({213.5f, 0, 90});
    level.cover({202.5f, 0, 140});
    level.station_all(kRoadblock, 180.0f);
}

}  // namespace hero_city
