// Level 12: five alien craft hover over the streets round SpiderGirl's spawn in the north-east; when
// the fifth falls to her web, the survivors' hiding place on the north street shows, and she carries
// them one at a time to the safe zone two blocks south-west of it.
#include "content/levels/level_authors.h"
#include "content/levels/rescue_mission.h"
#include "missions/gamemanager_hero.h"

namespace hero_city {
namespace {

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

}  // namespace

void author_level_12(LevelScene& scene) {
    const RescuePlan plan{.pick_place = "Pick Up Level 12",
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
                          .carried_field = &gamemanager_hero::DropManLevel12};
    author_rescue(scene, plan);
    place_reveal_targets(scene, {.prefab = scene.prefabs.alien_craft,
                                 .kind = "alien craft",
                                 .name = "Alien Craft",
                                 .people = "survivors",
                                 .targets = kCraftPatrols,
                                 .speed = kDriftSpeed});
}

}  // namespace hero_city
