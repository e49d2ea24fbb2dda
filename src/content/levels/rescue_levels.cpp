// The three rescue levels: where the people wait and where they are carried to, what gives their
// hiding place away, with each level's clock, pay and briefing, one plan a level, read by one author.
#include "content/levels/level_authors.h"
#include "content/levels/rescue_mission.h"
#include "missions/gamemanager_hero.h"

namespace hero_city {

namespace {

// Level 8: Iron Man wrecks the gang's four marked cars parked up the street north of his spawn,
// which gives away the street where its two hostages are held; he carries them one at a time to the
// safe zone a couple of blocks away.
namespace level_08 {

/// Four marked cars, the four counted events that give the hostages away: parked along the street
/// the hero spawns on, at its kerbs left and right in turn, so each stands in sight from the spawn.
constexpr RevealTarget kMarkedCars[] = {standing({55, 0, 198}, 0), standing({49, 0, 212}, 180),
                                        standing({55, 0, 226}, 0), standing({49, 0, 240}, 180)};

constexpr RescuePlan kPlan{.level = 8,
                           .pick_place = "Pick Up Level 8",
                           .drop_place = "Drop Level 8",
                           .pick_shown = false,
                           .minutes = 4,
                           .base_reward = 200,
                           .instruction =
                               "Destroy the 4 marked cars to find the hostages, then bring them one "
                               "at a time to the safe zone",
                           .pick_field = &gamemanager_hero::pickObject,
                           .drop_field = &gamemanager_hero::DropObject,
                           .waiting_field = &gamemanager_hero::pickMan,
                           .carried_field = &gamemanager_hero::DropMan,
                           .reveal = {.prefab = &ScenePrefabs::marked_car,
                                      .kind = "marked car",
                                      .name = "Marked Car",
                                      .people = "hostages",
                                      .targets = kMarkedCars}};

}  // namespace level_08

// Level 10: SpiderMan brings two people trapped on the east side, one at a time, to the safe zone a few
// blocks south-west; they wait for him from the start.
namespace level_10 {

// Nothing in the mission reveals level 10's pick-up zone, so it stands shown from the start.
constexpr RescuePlan kPlan{.level = 10,
                           .pick_place = "Pick Up Level 10",
                           .drop_place = "Drop Level 10",
                           .pick_shown = true,
                           .minutes = 4,
                           .base_reward = 200,
                           .instruction =
                               "Swing to the two trapped people in the east and carry them one at "
                               "a time to the safe zone",
                           .pick_field = &gamemanager_hero::pickobjectl10,
                           .drop_field = &gamemanager_hero::dropobjectl10,
                           .waiting_field = &gamemanager_hero::picklManevel10,
                           .carried_field = &gamemanager_hero::DropManlevel10};

}  // namespace level_10

// Level 12: five alien craft hover over the streets round SpiderGirl's spawn in the north-east; when
// the fifth falls to her web, the survivors' hiding place on the north street shows, and she carries
// them one at a time to the safe zone two blocks south-west of it.
namespace level_12 {

/// World units above the street a craft hovers at: low enough that the web reaches it from the
/// street below between the buildings on either side.
constexpr float kHoverHeight = 20.0f;
/// World units per game second: a slow drift that a web shot can follow.
constexpr float kDriftSpeed = 5.0f;

/// Five craft, the five counted events that give the survivors away, each drifting to and fro over
/// one of the streets that meet near the spawn.
constexpr RevealTarget kCraftPatrols[] = {
    {{416, kHoverHeight, 230}, 0, {416, kHoverHeight, 270}},  // the east street, south of the spawn
    {{370, kHoverHeight, 312}, 0, {400, kHoverHeight, 312}},  // the north street, west of the spawn
    {{416, kHoverHeight, 170}, 0, {416, kHoverHeight, 200}},  // further down the east street
    {{370, kHoverHeight, 260}, 0, {400, kHoverHeight, 260}},  // the cross street one block south
    {{364, kHoverHeight, 270}, 0, {364, kHoverHeight, 300}},  // the next street west
};

constexpr RescuePlan kPlan{.level = 12,
                           .pick_place = "Pick Up Level 12",
                           .drop_place = "Drop Level 12",
                           .pick_shown = false,
                           .minutes = 5,
                           .base_reward = 250,
                           .instruction =
                               "Bring down the 5 alien craft to find the survivors, then carry them "
                               "one at a time to the safe zone",
                           .pick_field = &gamemanager_hero::pickObjectlevel12,
                           .drop_field = &gamemanager_hero::dropobjectlevel12,
                           .waiting_field = &gamemanager_hero::pickManlevel12,
                           .carried_field = &gamemanager_hero::DropManLevel12,
                           .reveal = {.prefab = &ScenePrefabs::alien_craft,
                                      .kind = "alien craft",
                                      .name = "Alien Craft",
                                      .people = "survivors",
                                      .targets = kCraftPatrols,
                                      .speed = kDriftSpeed}};

}  // namespace level_12

constexpr const RescuePlan* kPlans[] = {&level_08::kPlan, &level_10::kPlan, &level_12::kPlan};

}  // namespace

void author_rescue_level(LevelScene& scene) {
    if (const RescuePlan* plan = scene.plan_among<RescuePlan>(kPlans, "a rescue level"))
        author_rescue(scene, *plan);
}

}  // namespace hero_city
