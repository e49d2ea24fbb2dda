/*
 * Builds inactive vehicle templates and turns them into moving copies on a city route. Each
 * template starts from the same base, an object with a route follower, and then gets its own
 * colliders, tags and markers. drive() copies a template, gives the copy its route and activates
 * it last, so the templates themselves never move.
 */
#include "content/vehicle_prefabs.h"

#include <vector>

#include "kits/minimap/minimap_icon.h"
#include "kits/vehicles/route_follower.h"
#include "missions/carfunction.h"
#include "platform/physics/collider.h"

namespace hero_city {
namespace {

// Width, height and length, with the length along Z.
const Vec3 kCarSize{2.0f, 1.5f, 4.0f};
const Vec3 kCraftSize{6.0f, 1.5f, 6.0f};

SceneObject& vehicle(SceneBuilder& b, const char* name, SceneObject& parent, float speed) {
    SceneObject& v = b.object(name, &parent);
    // Off before the follower is added, so a template never starts driving; drive() switches on
    // the copy.
    v.set_active(false);
    v.add_component<RouteFollower>().Speed = speed;
    return v;
}

void collider(SceneObject& o, Vec3 size, Vec3 centre) {
    Collider& c = o.add_component<Collider>();
    c.size = size;
    c.center = centre;
}

/// The car, its body and frame, and the collider three levels below the car.
SceneObject& layered_car(SceneBuilder& b, const char* name, const char* tag, SceneObject& parent) {
    SceneObject& car = vehicle(b, name, parent, VehiclePrefabs::kCarSpeed);
    // The inner call runs first, so the chain is car, body, frame, collider. The tag sits on the
    // collider's object and not on the car, so code that starts from a hit must climb three
    // parents to reach the follower.
    SceneObject& frame = b.object("Car Frame", &b.object("Car Body", &car));
    collider(b.tagged("Car Collider", tag, &frame), kCarSize, Vec3{0, kCarSize.y / 2.0f, 0});
    return car;
}

}  // namespace

SceneObject& VehiclePrefabs::civilian_car(SceneBuilder& builder, SceneObject& parent) {
    return layered_car(builder, "Civilian Car", "carDestory", parent);
}

SceneObject& VehiclePrefabs::marked_car(SceneBuilder& builder, SceneObject& parent) {
    return layered_car(builder, "Marked Car", "CardCars", parent);
}

SceneObject& VehiclePrefabs::target_car(SceneBuilder& builder, SceneObject& parent) {
    // Unlike the layered cars, this one keeps tag, collider and scripts on the root object, so a
    // hit finds them without climbing.
    SceneObject& car = vehicle(builder, "Target Car", parent, kCarSpeed);
    car.set_tag("Level6Cars");
    collider(car, kCarSize, Vec3{0, kCarSize.y / 2.0f, 0});
    car.add_component<MinimapIcon>().icon = "target car";
    car.add_component<Carfunction>();
    return car;
}

SceneObject& VehiclePrefabs::alien_craft(SceneBuilder& builder, SceneObject& parent) {
    SceneObject& craft = vehicle(builder, "Alien Craft", parent, kCraftSpeed);
    RouteFollower& patrol = *craft.get_component<RouteFollower>();
    // Besides making the patrol repeat, this flag is what drive() checks to lift the route into
    // the air.
    patrol.Loop = true;
    patrol.HoverAmplitude = 1.0f;
    SceneObject& hull = builder.object("Craft Hull", &craft);
    // The box is centred on the hull, not raised by half its height as for the cars that stand on
    // the road.
    collider(builder.tagged("Craft Collider", "Spaceship", &hull), kCraftSize, Vec3{});
    craft.add_component<MinimapIcon>().icon = "craft";
    return craft;
}

SceneObject& VehiclePrefabs::drive(World& world, const SceneObject& prefab, const CityRoute& route) {
    // A copy, because the points may be lifted below and the city's route must stay at street
    // level for other vehicles.
    std::vector<Vec3> points = route.Points;
    RouteFollower* template_follower = prefab.get_component<RouteFollower>();
    if (template_follower != nullptr && template_follower->Loop)
        for (Vec3& p : points)
            p.y += kCraftHeight;
    // A route without points puts the copy at the world's origin.
    const Vec3 start = points.empty() ? Vec3{} : points.front();
    SceneObject& copy = world.instantiate(prefab, start, Quat{});
    if (RouteFollower* follower = copy.get_component<RouteFollower>()) {
        follower->Route = std::move(points);
        if (Carfunction* getaway = copy.get_component<Carfunction>())
            follower->reached_end.add(*getaway, [getaway] { getaway->CarFunctionality(); });
    }
    // Last, so the follower already has its route and the end-of-route handler before it first
    // runs.
    copy.set_active(true);
    return copy;
}

}  // namespace hero_city
