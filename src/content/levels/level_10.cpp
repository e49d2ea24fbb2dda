// Level 10: SpiderMan brings two people trapped on the east side, one at a time, to the safe zone a few
// blocks south-west; they wait for him from the start.
#include "content/levels/level_authors.h"
#include "content/levels/rescue_mission.h"
#include "missions/gamemanager_hero.h"

namespace hero_city {

void author_level_10(LevelScene& scene) {
    // Nothing in the mission reveals level 10's pick-up zone, so it stands shown from the start.
    const RescuePlan plan{.pick_place = "Pick Up Level 10",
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
    author_rescue(scene, plan);
}

}  // namespace hero_city
