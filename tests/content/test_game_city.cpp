// The city the game ships: it reads clean, holds what twelve missions need, its soldiers' links and
// its car routes keep off the buildings, and a soldier can walk across it by its streets.
#include "content/game_city.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/city_layout_parser.h"
#include "content/city_layout_text.h"
#include "content/city_route.h"
#include "kits/soldier/nav_graph.h"
#include "kits/soldier/soldier_lookout.h"
#include "kits/soldier/soldier_pursuit.h"
#include "kits/soldier/soldier_tactics.h"
#include "platform/physics/collider.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

struct GameCity {
    TestWorld w;
    CityLayout layout = parse_city_layout(kCityLayoutText).layout;

    GameCity() {
        w.install_physics();
        w.load_scene("GamePlay", [](SceneBuilder& b) { build_game_city(b); });
    }

    std::size_t count_named(const std::string& name, const char* tag = nullptr) {
        std::size_t n = 0;
        for (SceneObject* o : w.world().all_objects())
            if (o->name() == name && (tag == nullptr || o->tag() == tag)) ++n;
        return n;
    }

    /// Whether a straight line at `height` above the ground from `a` to `b` runs into anything solid.
    bool blocked(Vec3 a, Vec3 b, float height, std::string& what) {
        const Vec3 from{a.x, height, a.z};
        const Vec3 to{b.x, height, b.z};
        RaycastHit hit;
        if (!w.world().physics()->raycast(from, to - from, distance(from, to), hit)) return false;
        if (hit.collider->isTrigger) return false;
        what =
            hit.object()->name() + " at " + std::to_string(hit.point.x) + " " + std::to_string(hit.point.z);
        return true;
    }
};

TEST(GameCity, TheShippedLayoutReadsWithoutAProblem) {
    const ParsedCityLayout parsed = parse_city_layout(kCityLayoutText);
    for (const LayoutProblem& p : parsed.problems)
        ADD_FAILURE() << "line " << p.line << ": " << p.why;
    GameCity city;
    EXPECT_TRUE(city.w.log_texts(LogLevel::Error).empty());
}

TEST(GameCity, HoldsItsBlocksBuildingsStreetsAndPlaces) {
    GameCity c;
    // Eight blocks by six of 40 units, streets 12 wide: 428 by 324 units inside its outer kerbs.
    EXPECT_FLOAT_EQ(c.layout.max_x() - c.layout.min_x(), 428.0f);
    EXPECT_FLOAT_EQ(c.layout.max_z() - c.layout.min_z(), 324.0f);
    EXPECT_EQ(c.count_named("Block"), 48u);
    // 192 plots, 31 of them open; 48 of the buildings can be climbed.
    EXPECT_EQ(c.count_named("Building"), 161u);
    EXPECT_EQ(c.count_named("Building", "FreeClimb"), 48u);
    EXPECT_EQ(c.w.world().find_all_with_tag("FreeClimb").size(), 48u);
    const NavGraph* streets = c.w.find("Streets")->get_component<NavGraph>();
    EXPECT_EQ(streets->Points.size(), 63u);  // nine north-south streets by seven east-west
    EXPECT_EQ(streets->Links.size(), 110u);
    EXPECT_EQ(c.count_named("Cover Point"), 12u);
    EXPECT_EQ(c.w.find("Routes")->children().size(), 7u);
    struct Group {
        const char* name;
        std::size_t count;
    };
    for (const Group& g : {Group{"Spawn Points", 12}, Group{"Finish Points", 8}, Group{"Pick Up Points", 3},
                           Group{"Drop Points", 3}, Group{"Patrol Points", 6}}) {
        SCOPED_TRACE(g.name);
        ASSERT_NE(c.w.find(g.name), nullptr);
        EXPECT_EQ(c.w.find(g.name)->children().size(), g.count);
    }
    for (int level = 1; level <= 12; ++level)
        EXPECT_NE(c.w.find("Spawn Level " + std::to_string(level)), nullptr) << level;
    for (int level : {8, 10, 12}) {
        EXPECT_NE(c.w.find("Pick Up Level " + std::to_string(level)), nullptr) << level;
        EXPECT_NE(c.w.find("Drop Level " + std::to_string(level)), nullptr) << level;
    }
}

TEST(GameCity, AFewPlacesStandExactlyWhereTheLayoutPutsThem) {
    GameCity c;
    struct Place {
        const char* name;
        Vec3 at;
    };
    const Place places[] = {
        {"Spawn Level 1", {26, 0, 0}},       // on the harbour street
        {"Spawn Level 12", {416, 0, 286}},   // on the eastmost street
        {"Rooftop Level 7", {68, 12, 124}},  // on a three-storey roof: 3 x 4 units
        {"Drop Level 12", {156, 0, 260}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        ASSERT_NE(c.w.find(p.name), nullptr);
        EXPECT_EQ(c.w.find(p.name)->position(), p.at);
    }
    // The sea lies along the whole southern edge, 80 units out from the harbour kerb at z -6.
    const SceneObject* sea = c.w.find("Sea South");
    ASSERT_NE(sea, nullptr);
    EXPECT_FLOAT_EQ(sea->position().z, -46.0f);
    EXPECT_TRUE(sea->get_component<Collider>()->isTrigger);
    EXPECT_EQ(c.w.find("Sea North"), nullptr);
}

TEST(GameCity, EveryStreetLinkIsWalkableAcrossTheWidthOfASoldier) {
    GameCity c;
    const NavGraph* streets = c.w.find("Streets")->get_component<NavGraph>();
    for (const NavLink& link : streets->Links) {
        const Vec3 a = streets->Points[static_cast<std::size_t>(link.From)];
        const Vec3 b = streets->Points[static_cast<std::size_t>(link.To)];
        const Vec3 side = normalized(cross(b - a, Vec3{0, 1, 0}));
        for (float offset : {-1.0f, 0.0f, 1.0f}) {
            for (float height : {0.2f, 1.0f, 1.8f}) {
                std::string what;
                EXPECT_FALSE(c.blocked(a + side * offset, b + side * offset, height, what))
                    << "link " << link.From << "-" << link.To << " strikes " << what;
            }
        }
    }
}

TEST(GameCity, EveryCarRouteKeepsToTheStreetsFromEndToEnd) {
    GameCity c;
    for (SceneObject* road : c.w.find("Routes")->children()) {
        SCOPED_TRACE(road->name());
        const CityRoute* route = road->get_component<CityRoute>();
        ASSERT_NE(route, nullptr);
        ASSERT_GE(route->Points.size(), 2u);
        for (std::size_t i = 1; i < route->Points.size(); ++i) {
            const Vec3 a = route->Points[i - 1];
            const Vec3 b = route->Points[i];
            const int steps = static_cast<int>(std::ceil(distance(a, b)));
            for (int s = 0; s <= steps; ++s) {
                const Vec3 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
                ASSERT_TRUE(c.layout.on_street(p.x, p.z)) << "leg " << i << " at " << p.x << " " << p.z;
            }
            std::string what;
            EXPECT_FALSE(c.blocked(a, b, 1.0f, what)) << "leg " << i << " strikes " << what;
        }
    }
}

TEST(GameCity, ASoldierWalksAcrossTheCityFromOneNamedPlaceToAnotherByTheStreets) {
    GameCity c;
    SceneObject* from = c.w.find("Patrol Harbour West");
    SceneObject* to = c.w.find("Patrol North East");
    ASSERT_TRUE(from != nullptr && to != nullptr);
    SceneObject& soldier = c.w.world().create_object("Soldier");
    soldier.set_tag("TAI");
    soldier.set_position(from->position());
    soldier.add_component<SoldierLookout>();
    soldier.add_component<SoldierTactics>();
    SoldierPursuit& legs = soldier.add_component<SoldierPursuit>();
    legs.walk_speed = 10.0f;
    legs.patrol_points = {*to};

    // By the streets the way is at least 286 east and 312 north: a minute at 10 units a second.
    const float straight = distance(from->position(), to->position());
    float walked = 0.0f;
    bool arrived = false;
    Vec3 last = soldier.position();
    for (int frame = 0; frame < 120 * 60 && !arrived; ++frame) {
        c.w.step_frames(1);
        const Vec3 p = soldier.position();
        walked += distance(last, p);
        last = p;
        BuildingFootprint inside;
        ASSERT_FALSE(c.layout.building_at(p.x, p.z, inside)) << "in a building at " << p.x << " " << p.z;
        ASSERT_TRUE(c.layout.on_street(p.x, p.z)) << "off the streets at " << p.x << " " << p.z;
        arrived = distance(p, to->position()) < 1.0f;
    }
    EXPECT_TRUE(arrived) << "stopped at " << last.x << " " << last.z;
    EXPECT_EQ(legs.state(), SoldierState::Patrol);
    // Round the blocks, not through them: the way by the streets less the corners it cuts, well
    // beyond the straight line (424 units).
    EXPECT_GT(walked, 0.97f * (286.0f + 312.0f));
    EXPECT_GT(walked, 1.3f * straight);
}

}  // namespace
}  // namespace hero_city
