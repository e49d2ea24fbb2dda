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
                              "a time to the safe zone"};
    if (const std::optional<RescueSite> site = author_rescue(scene, plan)) {
        gamemanager_hero& m = scene.missions;
        m.pickobjectl10 = site->pick;
        m.dropobjectl10 = site->drop;
        m.picklManevel10 = site->waiting;
        m.DropManlevel10 = site->carried;
    }
}

}  // namespace hero_city
