// The city builder on a small town: what it puts up, where, with which sizes and tags, and that its
// sea catches what walks in and its roads carry a car to their end.
#include "content/city_builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/city_layout_parser.h"
#include "content/city_route.h"
#include "kits/soldier/nav_graph.h"
#include "kits/vehicles/route_follower.h"
#include "platform/physics/collider.h"
#include "platform/ui/ground_patch.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Two blocks by one, two plots a side: streets at x 0, 30, 60 and z 0, 30; block 20, street 10;
// storeys 3 units. Plots south row: '3' 'b' '.' '.', north row: '1' '.' 'a' '2'.
constexpr const char* kTown =
    "city 2 1 20 10 2 3\n"
    "lots 1.a2\n"
    "lots 3b..\n"
    "sea south 15\n"
    "route \"Main Street\" 0 0 60 0 60 30\n"
    "cover 30 15\n"
    "place spawn \"Start\" 15 0\n"
    "place finish \"Roof\" 20 10\n"
    "place patrol \"Corner\" 60 30\n";

// Notes the name of whatever enters the trigger on its object, in order of entry and with repeats
// kept, so a test can check both who came in and how often.
class EntryLog final : public Component {
public:
    std::vector<std::string> entered;

protected:
    void on_trigger_enter(SceneObject& other) override { entered.push_back(other.name()); }
};

// The small town, built and ready to step. The layout is kept beside the world so that tests can
// ask it where the streets are while things move in the scene.
struct Town {
    TestWorld w;
    CityLayout layout;
    SceneObject* city = nullptr;

    Town() {
        const ParsedCityLayout parsed = parse_city_layout(kTown);
        // EXPECT and not ASSERT, because a constructor cannot hold googletest's fatal checks,
        // which return from the function they stand in.
        EXPECT_TRUE(parsed.ok());
        layout = parsed.layout;
        w.install_physics();
        // The layout member must be filled before this call, since the builder reads it through
        // `this` while the scene loads.
        w.load_scene("Town", [this](SceneBuilder& b) { city = &CityBuilder(b).build(layout); });
    }

    // Every object with exactly this name, in the order the world lists them; empty when there is
    // none. Tests that index the result rely on that order being the order of building.
    std::vector<SceneObject*> named(const std::string& name) {
        std::vector<SceneObject*> out;
        for (SceneObject* o : w.world().all_objects())
            if (o->name() == name) out.push_back(o);
        return out;
    }
};

// Compares exactly, without tolerance, so the expected numbers must be ones that floats hold
// exactly, such as 4.5 or -0.5. A missing collider ends only this helper, and the calling test
// carries on.
void expect_box(SceneObject& o, Vec3 centre, Vec3 size) {
    EXPECT_EQ(o.position(), centre) << o.name();
    const Collider* c = o.get_component<Collider>();
    ASSERT_NE(c, nullptr) << o.name();
    EXPECT_EQ(c->size, size) << o.name();
}

TEST(CityBuilder, PutsUpOneBoxPerBuiltPlotAsTallAsItsStoreysTaggingTheClimbableOnes) {
    Town t;
    EXPECT_EQ(t.named("Block").size(), 2u);
    const std::vector<SceneObject*> buildings = t.named("Building");
    // Eight plots less the three marked '.' leave five buildings. The count is fatal because the
    // loop below uses it to index the table of five.
    ASSERT_EQ(buildings.size(), 5u);
    struct Expected {
        Vec3 centre;
        Vec3 size;
        const char* tag;
    };
    // Plots are 10 units with a 1-unit alley each side; south row first, west to east.
    const Expected expected[] = {
        {{10, 4.5f, 10}, {8, 9, 8}, ""},           // '3', block 0
        {{20, 3, 10}, {8, 6, 8}, "FreeClimb"},     // 'b', block 0
        {{10, 1.5f, 20}, {8, 3, 8}, ""},           // '1', block 0
        {{40, 1.5f, 20}, {8, 3, 8}, "FreeClimb"},  // 'a', block 1
        {{50, 3, 20}, {8, 6, 8}, ""},              // '2', block 1
    };
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        SCOPED_TRACE(i);
        expect_box(*buildings[i], expected[i].centre, expected[i].size);
        EXPECT_EQ(buildings[i]->tag(), expected[i].tag);
        EXPECT_TRUE(buildings[i]->parent() != nullptr && buildings[i]->parent()->name() == "Block");
    }
    // The ground reaches half a street past the outer street lines: x from -5 to 65 is 70 wide,
    // and z from -5 to 35 is 40 deep. It is 1 thick and centred at -0.5, which puts its top at
    // exactly y 0.
    expect_box(*t.w.find("Ground"), Vec3{30, -0.5f, 15}, Vec3{70, 1, 40});
}

TEST(CityBuilder, PavesEachBlockFromStreetToStreetWithNothingToStandOn) {
    Town t;
    const std::vector<SceneObject*> blocks = t.named("Block");
    ASSERT_EQ(blocks.size(), 2u);
    // Block 0 between the streets at x 0 and 30, block 1 between 30 and 60; both between z 0 and 30.
    const Vec3 middles[] = {{15, 0, 15}, {45, 0, 15}};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks[i]->position(), middles[i]);
        const GroundPatch* paving = blocks[i]->get_component<GroundPatch>();
        ASSERT_NE(paving, nullptr);
        // Street lines are 30 apart and half of a 10-unit street is taken off at each side,
        // leaving 20.
        EXPECT_EQ(paving->width, 20.0f);
        EXPECT_EQ(paving->depth, 20.0f);
        EXPECT_EQ(blocks[i]->get_component<Collider>(), nullptr) << "the ground under it is what holds";
    }
}

TEST(CityBuilder, RaysFromAboveStrikeTheRoofsAndTheGroundWhereTheyShould) {
    Town t;
    struct Drop {
        float x, z;
        const char* struck;
        float height;
    };
    // Walls stand 1 unit inside their plot's edge: the plot from x 15 to 25 holds a building from
    // 16 to 24. A drop at 15 therefore misses it, while one at 16.5 lands on its 6-unit roof.
    const Drop drops[] = {
        {10, 10, "Building", 9.0f},  // the three-storey block
        {20, 10, "Building", 6.0f},
        {15, 10, "Ground", 0.0f},  // the alley between them: 1 unit each side of the plot line
        {16.5f, 10, "Building", 6.0f},
        {30, 15, "Ground", 0.0f},  // the street between the blocks
        {40, 10, "Ground", 0.0f},  // an open plot
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(std::to_string(d.x) + " " + std::to_string(d.z));
        RaycastHit hit;
        // Starting at y 50, above the tallest roof at 9, a ray of 100 reaches down to -50, so it
        // meets the ground wherever no building is in the way.
        ASSERT_TRUE(t.w.world().physics()->raycast({d.x, 50, d.z}, {0, -1, 0}, 100, hit));
        EXPECT_EQ(hit.object()->name(), d.struck);
        EXPECT_NEAR(hit.point.y, d.height, 1e-4);
    }
}

TEST(CityBuilder, TheSeaCatchesWhatWalksOffTheQuayAndNothingOnTheStreets) {
    Town t;
    SceneObject* sea = t.w.find("Sea South");
    ASSERT_NE(sea, nullptr);
    const Collider* water = sea->get_component<Collider>();
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->isTrigger);
    // From 15 units beyond the southern kerb (z -5) to it, wider than the city by its width each side,
    // from 20 below the ground to half a unit above it.
    EXPECT_EQ(sea->position(), (Vec3{30, -9.75f, -12.5f}));
    // Width is the ground's 70 plus 15 on each side, making 100. Height runs from -20 to 0.5,
    // making 20.5 with its centre at -9.75. Depth runs from z -20 to -5, centred at -12.5.
    EXPECT_EQ(water->size, (Vec3{100, 20.5f, 15}));
    EntryLog& log = sea->add_component<EntryLog>();

    SceneObject& walker = t.w.world().create_object("Walker");
    // On the street line at z 0 the 0.4 sphere reaches only to z -0.4, well short of the water's
    // edge at -5.
    walker.set_position({30, 1, 0});
    Collider& body = walker.add_component<Collider>();
    body.shape = ColliderShape::Sphere;
    body.radius = 0.4f;
    t.w.step_frames(2);
    EXPECT_TRUE(log.entered.empty()) << "the harbour street is dry";
    // Now the sphere spans z -8.4 to -7.6 and y 0.1 to 0.9, which overlaps the water below its
    // surface at 0.5.
    walker.set_position({30, 0.5f, -8});
    t.w.step_frames(2);
    // One entry after two frames in the water: entering is reported once, not again for each frame
    // spent inside.
    EXPECT_EQ(log.entered, std::vector<std::string>{"Walker"});
}

TEST(CityBuilder, TheStreetsAreTheSoldiersGraphCrossingByCrossing) {
    Town t;
    const NavGraph* graph = t.w.find("Streets")->get_component<NavGraph>();
    ASSERT_NE(graph, nullptr);
    // Crossings are numbered along x first and then by z, so with three to a row the crossing at
    // column 1, row 1 is index 1 * 3 + 1 = 4.
    EXPECT_EQ(graph->Points,
              (std::vector<Vec3>{{0, 0, 0}, {30, 0, 0}, {60, 0, 0}, {0, 0, 30}, {30, 0, 30}, {60, 0, 30}}));
    // Two links along each of the two rows and one up each of the three columns make seven. Each
    // street piece is listed once, from its lower index to its higher.
    ASSERT_EQ(graph->Links.size(), 7u);
    std::vector<std::pair<int, int>> links;
    for (const NavLink& l : graph->Links)
        links.emplace_back(l.From, l.To);
    EXPECT_EQ(links,
              (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}, {1, 2}, {1, 4}, {2, 5}, {3, 4}, {4, 5}}));
}

TEST(CityBuilder, NamedPlacesStandOnTheGroundOrOnTheRoofUnderThem) {
    Town t;
    struct Place {
        const char* name;
        const char* group;
        Vec3 at;
    };
    // "Roof" lies at (20, 10), over the two-storey 'b' building, so it is lifted to 2 * 3 = 6. The
    // others are over streets and stay at 0. The cover line gives no name, so the builder supplies
    // "Cover Point".
    const Place places[] = {
        {"Start", "Spawn Points", {15, 0, 0}},
        {"Roof", "Finish Points", {20, 6, 10}},
        {"Corner", "Patrol Points", {60, 0, 30}},
        {"Cover Point", "Cover Points", {30, 0, 15}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        SceneObject* o = t.w.find(p.name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->position(), p.at);
        ASSERT_NE(o->parent(), nullptr);
        EXPECT_EQ(o->parent()->name(), p.group);
    }
    // The town has no pick or drop places, yet their groups must exist, so code that looks a group
    // up finds an empty one instead of null.
    for (const char* empty : {"Pick Up Points", "Drop Points"}) {
        ASSERT_NE(t.w.find(empty), nullptr) << empty;
        EXPECT_TRUE(t.w.find(empty)->children().empty()) << empty;
    }
}

TEST(CityBuilder, ACarGivenARoutesPointsDrivesItToTheEndOnTheStreets) {
    Town t;
    const CityRoute* road = t.w.find("Main Street")->get_component<CityRoute>();
    ASSERT_NE(road, nullptr);
    ASSERT_EQ(road->Points, (std::vector<Vec3>{{0, 0, 0}, {60, 0, 0}, {60, 0, 30}}));

    SceneObject& car = t.w.world().create_object("Car");
    RouteFollower& driver = car.add_component<RouteFollower>();
    driver.Route = road->Points;
    driver.Speed = 20.0f;
    int ends = 0;
    driver.reached_end.add(driver, [&ends] { ++ends; });
    // The route is 60 + 30 = 90 units, 4.5 seconds at speed 20. The limit of 600 frames keeps a
    // car that never arrives from hanging the test.
    for (int frame = 0; frame < 10 * 60 && !driver.finished(); ++frame) {
        t.w.step_frames(1);
        // Checked after each frame and not only at the end, so a car that cut the corner at (60,
        // 0) across the block would be caught on the way.
        ASSERT_TRUE(t.layout.on_street(car.position().x, car.position().z))
            << car.position().x << " " << car.position().z;
    }
    EXPECT_TRUE(driver.finished());
    // The signal must come exactly once, not again on later frames or at the turn.
    EXPECT_EQ(ends, 1);
    EXPECT_LT(distance(car.position(), Vec3{60, 0, 30}), 1e-3f);
}

TEST(CityBuilder, AnEmptyLayoutStillGivesTheCityItsGroupsAndNothingElse) {
    TestWorld w;
    w.load_scene("Empty", [](SceneBuilder& b) { CityBuilder(b).build(CityLayout{}); });
    SceneObject* city = w.find("City");
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(w.find("Building"), nullptr);
    EXPECT_TRUE(w.find("Streets")->get_component<NavGraph>()->Links.empty());
    // The town's two columns and one row gave 3 * 2 = 6 crossings; by the same rule a city with no
    // blocks still has one, and with nothing to join it to there are no links.
    EXPECT_EQ(w.find("Streets")->get_component<NavGraph>()->Points.size(), 1u);
}

}  // namespace
}  // namespace hero_city
