// The vehicle templates in the city: copies drive their roads, the attacks' tags sit at the depth
// below the vehicle that a hit takes out, and a target car reaching the end of its road gets away.
#include "content/vehicle_prefabs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/city_route.h"
#include "content/game_city.h"
#include "kits/minimap/minimap_icon.h"
#include "kits/vehicles/route_follower.h"
#include "platform/physics/collider.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

struct CityWithVehicles {
    TestWorld w;
    SceneObject* civilian = nullptr;
    SceneObject* marked = nullptr;
    SceneObject* target = nullptr;
    SceneObject* craft = nullptr;

    CityWithVehicles() {
        w.install_physics();
        w.load_scene("GamePlay", [this](SceneBuilder& b) {
            build_game_city(b);
            SceneObject& prefabs = b.object("Prefabs");
            civilian = &VehiclePrefabs::civilian_car(b, prefabs);
            marked = &VehiclePrefabs::marked_car(b, prefabs);
            target = &VehiclePrefabs::target_car(b, prefabs);
            craft = &VehiclePrefabs::alien_craft(b, prefabs);
        });
    }

    const CityRoute& route(const char* name) { return *w.find(name)->get_component<CityRoute>(); }
};

/// The deepest first child of `o`: where a template keeps its collider.
SceneObject& deepest(SceneObject& o) {
    SceneObject* at = &o;
    while (!at->children().empty())
        at = at->children().front();
    return *at;
}

TEST(VehiclePrefabs, TemplatesStayOutOfPlayUntilCopied) {
    CityWithVehicles c;
    for (const char* tag : {"carDestory", "CardCars", "Level6Cars", "Spaceship"}) {
        EXPECT_EQ(c.w.world().find_with_tag(tag), nullptr) << tag;
    }
    EXPECT_TRUE(MinimapIcon::in_play().empty());
    c.w.step_seconds(1.0);
    EXPECT_EQ(c.civilian->position(), (Vec3{})) << "a template does not drive";
}

TEST(VehiclePrefabs, EachCopyCarriesItsTagWhereTheAttacksLookForTheVehicle) {
    struct Case {
        const char* name;
        SceneObject* CityWithVehicles::*prefab;
        const char* tag;
        int depth;  // levels from the tagged collider up to what a hit takes out
    };
    const Case cases[] = {
        {"civilian car", &CityWithVehicles::civilian, "carDestory", 3},
        {"marked car", &CityWithVehicles::marked, "CardCars", 3},
        {"target car", &CityWithVehicles::target, "Level6Cars", 0},
        {"alien craft", &CityWithVehicles::craft, "Spaceship", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CityWithVehicles c;
        SceneObject& copy = VehiclePrefabs::drive(c.w.world(), *(c.*k.prefab), c.route("Traffic Loop"));
        c.w.step_seconds(0.5);
        SceneObject& hit_part = deepest(copy);
        EXPECT_EQ(hit_part.tag(), k.tag);
        SceneObject* taken_out = &hit_part;
        for (int i = 0; i < k.depth; ++i)
            taken_out = taken_out->parent();
        EXPECT_EQ(taken_out, &copy);

        // Under fire from above, the ray strikes that collider on the road.
        RaycastHit hit;
        const Vec3 at = copy.position();
        ASSERT_TRUE(c.w.world().physics()->raycast(at + Vec3{0, 15, 0}, {0, -1, 0}, 30, hit));
        EXPECT_EQ(hit.object(), &hit_part);
        EXPECT_GT(distance(at, Vec3{52, at.y, 52}), 1.0f) << "it has set off along its road";
    }
}

TEST(VehiclePrefabs, ATargetCarReachingTheEndOfItsRoadGetsAwayAndLeavesTheMap) {
    CityWithVehicles c;
    const CityRoute& road = c.route("Getaway Route 1");
    SceneObject& car = VehiclePrefabs::drive(c.w.world(), *c.target, road);
    c.w.step_frames(1);
    MinimapIcon* marker = car.get_component<MinimapIcon>();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->shown());
    // 208 south, 104 east and 104 south again at 10 units a second.
    c.w.step_seconds(41.0);
    EXPECT_TRUE(car.active_self()) << "still on its way";
    c.w.step_seconds(1.0);
    EXPECT_FALSE(car.active_self());
    EXPECT_TRUE(marker->removed());
    EXPECT_LT(distance(car.position(), road.Points.back()), 1e-3f);
    // The city alone has no mission manager to count the getaway; level content brings one.
    EXPECT_EQ(c.w.log_texts(LogLevel::Error),
              std::vector<std::string>{"No gamemanager_hero has been found in the scene !"});
}

TEST(VehiclePrefabs, AnAlienCraftPatrolsItsRouteForEverAtItsHeight) {
    CityWithVehicles c;
    SceneObject& craft = VehiclePrefabs::drive(c.w.world(), *c.craft, c.route("Traffic Loop"));
    const RouteFollower& patrol = *craft.get_component<RouteFollower>();
    // The loop is 1,040 units: round it once and on at 12 units a second.
    for (int second = 0; second < 100; ++second) {
        c.w.step_seconds(1.0);
        ASSERT_NEAR(craft.position().y, VehiclePrefabs::kCraftHeight, 1.0f + 1e-3f);
    }
    EXPECT_FALSE(patrol.finished());
    EXPECT_GT(patrol.travelled(), 1040.0f);
}

}  // namespace
}  // namespace hero_city
