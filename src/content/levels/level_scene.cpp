/*
 * Turns a level author's requests into scene objects and objective records. New objects go under
 * the level's root unless the caller names another parent, so they share that root's fate when the
 * level is activated or destroyed. Vehicles build on one another: `park`, `patrol` and `drive` all
 * start from `copy`, then set up the copy's `RouteFollower`. City places and routes are looked up
 * by name, and a failed lookup logs an error and returns null, so callers must check the pointer.
 */
#include "content/levels/level_scene.h"

#include <utility>

#include "content/city_route.h"
#include "kits/minimap/minimap_icon.h"
#include "kits/vehicles/route_follower.h"
#include "missions/carfunction.h"
#include "missions/water_scriptlevelfail.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace hero_city {

LevelScene::LevelScene(SceneBuilder& builder_, SceneObject& city_, const CityLayout& layout_, int number_,
                       SceneObject& root_, Level_Data& data_, GameController& controller_,
                       gamemanager_hero& missions_, ScenePrefabs& prefabs_, std::vector<SceneObject*> heroes_,
                       RandomSource& random_)
    : builder(builder_),
      city(city_),
      layout(layout_),
      number(number_),
      root(root_),
      data(data_),
      controller(controller_),
      missions(missions_),
      prefabs(prefabs_),
      heroes(std::move(heroes_)),
      random(random_) {}

// Groups are searched in child order and the first match wins, so a name used in two groups yields
// the one in the earlier group.
SceneObject* LevelScene::place(std::string_view name) const {
    // Places and routes sit one level down, in their kind's group under the city's root.
    for (SceneObject* group : city.children())
        if (SceneObject* found = group->find_child(name)) return found;
    world().log().error("Level ", number, ": the city has no place named '", name, "'");
    return nullptr;
}

const CityRoute* LevelScene::route(std::string_view name) const {
    SceneObject* holder = place(name);
    if (holder == nullptr) return nullptr;
    // Null here means the name belongs to a plain place; a name not found at all was already
    // logged by `place`, so each failure logs one line.
    const CityRoute* points = holder->get_component<CityRoute>();
    if (points == nullptr) world().log().error("Level ", number, ": '", name, "' is no route");
    return points;
}

SceneObject& LevelScene::object(std::string name, Vec3 at, SceneObject* parent) const {
    SceneObject& o = builder.object(std::move(name), parent != nullptr ? parent : &root);
    o.set_position(at);
    return o;
}

void LevelScene::add_objective(SceneObject* finish_point, std::string instruction) const {
    Objectives_Info objective;
    // Stored as given, null included; the order of calls is the order of the objectives.
    objective.FinishPoint = finish_point;
    objective.Instruction = std::move(instruction);
    data.Objectives.push_back(std::move(objective));
}

void LevelScene::sea_hazard() const {
    for (SeaSide side : {SeaSide::North, SeaSide::South, SeaSide::East, SeaSide::West}) {
        const SceneObject* sea = city.find_child(sea_object_name(side));
        const Collider* water = sea != nullptr ? sea->get_component<Collider>() : nullptr;
        // A sea that is absent or has no collider gets no hazard, and nothing is logged.
        if (water == nullptr) continue;
        SceneObject& hazard = object(std::string(sea_object_name(side)) + " Hazard", sea->position());
        Collider& volume = hazard.add_component<Collider>();
        volume.size = water->size;
        volume.center = water->center;
        volume.isTrigger = true;
        hazard.add_component<waterScriptlevelfail>();
    }
}

SceneObject& LevelScene::copy(const SceneObject& prefab, std::string name, Vec3 at, float yaw_degrees,
                              SceneObject* parent) const {
    SceneObject& o = world().instantiate(prefab, at, euler(Vec3{0, yaw_degrees, 0}));
    o.set_parent(parent != nullptr ? parent : &root);
    // Written again after the parent changes, so the copy ends at `at` whatever reparenting did to
    // its position.
    o.set_position(at);
    o.set_name(std::move(name));
    // Templates are kept inactive, so the copy needs switching on itself; under an inactive root
    // it still waits for that root.
    o.set_active(true);
    return o;
}

SceneObject& LevelScene::park(const SceneObject& prefab, std::string name, Vec3 at, float yaw_degrees) const {
    SceneObject& car = copy(prefab, std::move(name), at, yaw_degrees);
    if (RouteFollower* follower = car.get_component<RouteFollower>()) follower->set_enabled(false);
    return car;
}

SceneObject& LevelScene::patrol(const SceneObject& prefab, std::string name, std::vector<Vec3> points,
                                float speed) const {
    // Read before `points` is moved into the follower below; an empty list puts the vehicle at the
    // origin.
    const Vec3 start = points.empty() ? Vec3{} : points.front();
    SceneObject& vehicle = copy(prefab, std::move(name), start);
    RouteFollower* follower = vehicle.get_component<RouteFollower>();
    if (follower == nullptr) {
        world().log().error("Level ", number, ": '", vehicle.name(), "' has no route follower");
        return vehicle;
    }
    follower->Route = std::move(points);
    follower->Speed = speed;
    follower->Loop = true;
    return vehicle;
}

SceneObject* LevelScene::drive(const SceneObject& prefab, std::string name, std::string_view route_name,
                               float speed, float lead_in) const {
    const CityRoute* road = route(route_name);
    if (road == nullptr) return nullptr;
    // A copy, because several cars may drive the same road and the lead-in point must not be added
    // to the city's own route.
    std::vector<Vec3> points = road->Points;
    // Two points are needed to know the direction. With a first leg from z 10 to z 20 and a
    // lead-in of 40, the unit vector points to -z and the new first point is z -30.
    if (points.size() >= 2 && lead_in > 0.0f)
        points.insert(points.begin(), points[0] + normalized(points[0] - points[1]) * lead_in);
    // Taken after the insertion, so the car starts at the lead-in point and not at the road's
    // first point.
    const Vec3 start = points.empty() ? Vec3{} : points.front();
    SceneObject& car = copy(prefab, std::move(name), start);
    RouteFollower* follower = car.get_component<RouteFollower>();
    if (follower == nullptr) {
        world().log().error("Level ", number, ": '", car.name(), "' has no route follower");
        // The car stays in the level, standing at its start; only a missing route returns null.
        return &car;
    }
    follower->Route = std::move(points);
    follower->Speed = speed;
    follower->Loop = false;
    // A copy starts with no hooks, so the getaway is bound on the car itself.
    if (Carfunction* getaway = car.get_component<Carfunction>())
        follower->reached_end.add(*getaway, [getaway] { getaway->CarFunctionality(); });
    return &car;
}

SceneObject& LevelScene::marker(std::string name, Vec3 at) const {
    SceneObject& goal = object(std::move(name), at);
    MinimapIcon& icon = goal.add_component<MinimapIcon>();
    icon.icon = "objective";
    icon.pinned = true;
    return goal;
}

void LevelScene::mark_on_minimap(SceneObject& target, const char* icon) const {
    // Unlike `marker`, this leaves `pinned` at its default.
    target.add_component<MinimapIcon>().icon = icon;
}

}  // namespace hero_city
