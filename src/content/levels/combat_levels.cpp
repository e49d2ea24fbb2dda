// The five levels that fight: each level's foes at their posts up its streets, its cover and its task
// markers, with its clock, pay and briefing, one plan a level, read by one author.
#include "content/levels/combat_level.h"
#include "content/levels/level_authors.h"
#include "missions/gamemanager_hero.h"

namespace hero_city {

namespace {

// Level 2: soldiers hold the buildings up the city's west street; hero 2 fights his way north to the
// square beyond them. Two markers lead him on from one pair to the next.
namespace level_02 {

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

constexpr CombatPlan kPlan{.level = 2,
                           .minutes = 3,
                           .slow_coins = 300,
                           .quick_coins = 600,
                           .instruction = "Free the buildings: take down the 6 soldiers up the west street",
                           .cover = kCover,
                           .groups = kGroups,
                           .tasks = kTasks};

}  // namespace level_02

// Level 3: aliens have landed along the street south of the market; hero 3 clears them on his way
// east and up the side street where the last of them wait.
namespace level_03 {

// Spawn on the street at z 52, x 130; the finish on the street at x 260, z 78.
constexpr FoePost kAliens[] = {
    {Foe::Brawler, {160, 0, 54}, {}}, {Foe::Brawler, {172, 0, 49}, {}}, {Foe::Gunman, {200, 0, 52}, {}},
    {Foe::Brawler, {226, 0, 50}, {}}, {Foe::Gunman, {258, 0, 70}, {}},  {Foe::Gunman, {262, 0, 88}, {}},
};

constexpr FoeGroup kGroups[] = {{kAliens, 270.0f}};

constexpr CombatPlan kPlan{.level = 3,
                           .minutes = 3,
                           .slow_coins = 300,
                           .quick_coins = 600,
                           .instruction = "Save the town: stop the 6 aliens along the street",
                           .groups = kGroups};

}  // namespace level_03

// Level 4: aliens and their soldiers block the road north through the market; hero 3 has two and a
// half minutes to clear it before the traffic jam is lost.
namespace level_04 {

// Spawn on the street at x 208, z 26; the finish on the street at z 156, west of the crossing.
constexpr FoePost kRoadblock[] = {
    {Foe::Soldier, {206, 0, 60}, {206, 0, 80}},   {Foe::Brawler, {210, 0, 72}, {}},
    {Foe::Soldier, {210, 0, 100}, {208, 0, 128}}, {Foe::Gunman, {206, 0, 122}, {}},
    {Foe::Soldier, {198, 0, 154}, {184, 0, 158}}, {Foe::Brawler, {190, 0, 156}, {}},
};

constexpr Vec3 kCover[] = {{213.5f, 0, 90}, {202.5f, 0, 140}};
constexpr FoeGroup kGroups[] = {{kRoadblock, 180.0f}};

constexpr CombatPlan kPlan{.level = 4,
                           .minutes = 2,
                           .seconds = 30,
                           .counts_down = true,
                           .slow_coins = 300,
                           .quick_coins = 700,
                           .instruction = "Clear the road: kill the 6 aliens blocking the traffic",
                           .cover = kCover,
                           .groups = kGroups};

}  // namespace level_04

// Level 9: a gang has landed in the north of town; hero 2 follows them from the street where they
// came ashore to the corner where the last of them hold out, a marker showing where the next are.
namespace level_09 {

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

constexpr CombatPlan kPlan{.level = 9,
                           .minutes = 3,
                           .slow_coins = 300,
                           .quick_coins = 600,
                           .instruction = "Stop the gang: take down all 6 gangsters",
                           .cover = kCover,
                           .groups = kGroups,
                           .tasks = kTasks};

}  // namespace level_09

// Level 11: gangsters walk the roads round the north-east crossing as if they owned them; hero 3 has
// four minutes to shoot all fourteen.
namespace level_11 {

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

constexpr CombatPlan kPlan{.level = 11,
                           .minutes = 4,
                           .counts_down = true,
                           .slow_coins = 500,
                           .quick_coins = 1000,
                           .instruction = "Clean up the roads: shoot all 14 gangsters",
                           .cover = kCover,
                           .groups = kGroups};

}  // namespace level_11

constexpr const CombatPlan* kPlans[] = {&level_02::kPlan, &level_03::kPlan, &level_04::kPlan,
                                        &level_09::kPlan, &level_11::kPlan};

}  // namespace

void author_combat_level(LevelScene& scene) {
    if (const CombatPlan* plan = scene.plan_among<CombatPlan>(kPlans, "a fighting level"))
        author_combat(scene, *plan);
}

}  // namespace hero_city
