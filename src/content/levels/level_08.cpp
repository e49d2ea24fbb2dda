// Level 8: Iron Man wrecks the gang's four marked cars parked up the street north of his spawn,
// which gives away the street where its two hostages are held; he carries them one at a time to the
// safe zone a couple of blocks away.
#include <string>

#include "content/levels/level_authors.h"
#include "content/levels/rescue_mission.h"
#include "kits/vehicles/route_follower.h"
#include "missions/gamemanager_hero.h"
#include "platform/core/world.h"

namespace hero_city {
namespace {

/// A parked car: where it stands on the streets by the spawn, and which way it points.
struct Parking {
    Vec3 at;
    float yaw;
};

/// Four marked cars, the four counted events that give the hostages away: parked along the street
/// the hero spawns on, at its kerbs left and right in turn, so each stands in sight from the spawn.
constexpr Parking kMarkedCars[] = {
    {{55, 0, 198}, 0}, {{49, 0, 212}, 180}, {{55, 0, 226}, 0}, {{49, 0, 240}, 180}};

}  // namespace

void author_level_08(LevelScene& scene) {
    const RescuePlan plan{.pick_place = "Pick Up Level 8",
                          .drop_place = "Drop Level 8",
                          .pick_shown = false,
                          .minutes = 4,
                          .base_reward = 200,
                          .instruction =
                              "Destroy the 4 marked cars to find the hostages, then bring them one "
                              "at a time to the safe zone"};
    if (const std::optional<RescueSite> site = author_rescue(scene, plan)) {
        gamemanager_hero& m = scene.missions;
        m.pickObject = site->pick;
        m.DropObject = site->drop;
        m.pickMan = site->waiting;
        m.DropMan = site->carried;
    }
    if (scene.prefabs.marked_car == nullptr) {
        scene.world().log().error(
            "Level 8: the scene has no marked car template, so nothing gives the hostages away");
        return;
    }
    int number = 1;
    for (const Parking& p : kMarkedCars) {
        SceneObject& car = scene.copy(*scene.prefabs.marked_car,
                                      "Level 8 Marked Car " + std::to_string(number++), p.at, p.yaw);
        // A route of one point: the car stands where it is parked.
        if (RouteFollower* engine = car.get_component<RouteFollower>()) engine->Route = {p.at};
    }
}

}  // namespace hero_city
