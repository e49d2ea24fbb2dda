// Level 8: Iron Man wrecks the gang's four marked cars parked round the crossing north of his spawn,
// which gives away the yard where its two hostages are held; he carries them one at a time to the
// safe zone on the harbour front, where the sea waits for a careless landing.
#include <string>

#include "content/levels/level_authors.h"
#include "content/levels/rescue_mission.h"
#include "kits/vehicles/route_follower.h"
#include "missions/gamemanager_hero.h"

namespace hero_city {
namespace {

/// A parked car: where it stands on the streets by the spawn, and which way it points.
struct Parking {
    Vec3 at;
    float yaw;
};

/// Four marked cars, the four counted events that give the hostages away; all at the kerbs of the
/// streets the hero stands on, in sight from the crossing just north of his spawn.
constexpr Parking kMarkedCars[] = {
    {{56, 0, 198}, 0}, {{48, 0, 222}, 180}, {{72, 0, 212}, 90}, {{96, 0, 204}, 270}};

}  // namespace

void author_level_08(LevelScene& scene) {
    const RescuePlan plan{.pick_place = "Pick Up Level 8",
                          .drop_place = "Drop Level 8",
                          .pick_shown = false,
                          .minutes = 4,
                          .base_reward = 200,
                          .instruction =
                              "Destroy the 4 marked cars to find the hostages, then fly them one "
                              "at a time to the safe zone by the harbour"};
    if (const std::optional<RescueSite> site = author_rescue(scene, plan)) {
        gamemanager_hero& m = scene.missions;
        m.pickObject = site->pick;
        m.DropObject = site->drop;
        m.pickMan = site->waiting;
        m.DropMan = site->carried;
    }
    if (scene.prefabs.marked_car == nullptr) return;
    int number = 1;
    for (const Parking& p : kMarkedCars) {
        SceneObject& car = scene.copy(*scene.prefabs.marked_car,
                                      "Level 8 Marked Car " + std::to_string(number++), p.at, p.yaw);
        // A route of one point: the car stands where it is parked.
        if (RouteFollower* engine = car.get_component<RouteFollower>()) engine->Route = {p.at};
    }
}

}  // namespace hero_city
