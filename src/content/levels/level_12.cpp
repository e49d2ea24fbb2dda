// Level 12: five alien craft hover over the streets round SpiderGirl's spawn in the north-east; when
// the fifth falls to her web, the survivors' hiding place on the north street shows, and she carries
// them one at a time to the safe zone two blocks south-west of it.
#include <string>
#include <vector>

#include "content/levels/level_authors.h"
#include "content/levels/rescue_mission.h"
#include "kits/vehicles/route_follower.h"
#include "missions/gamemanager_hero.h"
#include "platform/core/world.h"

namespace hero_city {
namespace {

/// World units above the street a craft hovers at: low enough that the web reaches it from the
/// street below between the buildings on either side.
constexpr float kHoverHeight = 20.0f;
/// World units per game second: a slow drift that a web shot can follow.
constexpr float kDriftSpeed = 5.0f;

/// A craft drifts to and fro between two points over one street.
struct Patrol {
    Vec3 from;
    Vec3 to;
};

/// Five craft, the five counted events that give the survivors away, all over the streets that meet
/// near the spawn.
constexpr Patrol kCraftPatrols[] = {
    {{416, 0, 230}, {416, 0, 270}},  // the east street, south of the spawn
    {{370, 0, 312}, {400, 0, 312}},  // the north street, west of the spawn
    {{416, 0, 170}, {416, 0, 200}},  // further down the east street
    {{370, 0, 260}, {400, 0, 260}},  // the cross street one block south
    {{364, 0, 270}, {364, 0, 300}},  // the next street west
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
                              "one at a time to the safe zone"};
    if (const std::optional<RescueSite> site = author_rescue(scene, plan)) {
        gamemanager_hero& m = scene.missions;
        m.pickObjectlevel12 = site->pick;
        m.dropobjectlevel12 = site->drop;
        m.pickManlevel12 = site->waiting;
        m.DropManLevel12 = site->carried;
    }
    if (scene.prefabs.alien_craft == nullptr) {
        scene.world().log().error(
            "Level 12: the scene has no alien craft template, so nothing gives the survivors away");
        return;
    }
    const Vec3 lift{0, kHoverHeight, 0};
    int number = 1;
    for (const Patrol& p : kCraftPatrols) {
        SceneObject& craft = scene.copy(*scene.prefabs.alien_craft,
                                        "Level 12 Alien Craft " + std::to_string(number++), p.from + lift);
        if (RouteFollower* flight = craft.get_component<RouteFollower>()) {
            flight->Route = {p.from + lift, p.to + lift};
            flight->Speed = kDriftSpeed;
        }
    }
}

}  // namespace hero_city
