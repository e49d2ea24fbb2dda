// Level 8: Iron Man wrecks the gang's four marked cars parked up the street north of his spawn,
// which gives away the street where its two hostages are held; he carries them one at a time to the
// safe zone a couple of blocks away.
#include "content/levels/level_authors.h"
#include "content/levels/rescue_mission.h"
#include "missions/gamemanager_hero.h"

namespace hero_city {
namespace {

/// Four marked cars, the four counted events that give the hostages away: parked along the street
/// the hero spawns on, at its kerbs left and right in turn, so each stands in sight from the spawn.
constexpr RevealTarget kMarkedCars[] = {standing({55, 0, 198}, 0), standing({49, 0, 212}, 180),
                                        standing({55, 0, 226}, 0), standing({49, 0, 240}, 180)};

}  // namespace

void author_level_08(LevelScene& scene) {
    const RescuePlan plan{.pick_place = "Pick Up Level 8",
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
                          .carried_field = &gamemanager_hero::DropMan};
    author_rescue(scene, plan);
    place_reveal_targets(scene, {.prefab = scene.prefabs.marked_car,
                                 .kind = "marked car",
                                 .name = "Marked Car",
                                 .people = "hostages",
                                 .targets = kMarkedCars});
}

}  // namespace hero_city
