// Way-finding over authored waypoints: the shorter way round a block, no way, and bad links.
#include "kits/soldier/nav_graph.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene_object.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Four street corners round a block (0..3), the way by corner 1 shorter than by corner 3, and a long
// detour 4 off corner 1.
struct Streets {
    // Declared before graph, whose initialiser already calls into this world; swapping the two
    // members would use w before it is built.
    TestWorld w;
    NavGraph& graph = w.world().create_object("Streets").add_component<NavGraph>();

    Streets() {
        // From corner 0 to corner 2 the way by corner 1 is 20 + 20 = 40 long and the way by corner
        // 3 is 25 + 20.6 = 45.6. The detour from corner 1 over point 4 is about 56.6 + 72.1,
        // against 20 for the direct link.
        graph.Points = {{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 25}, {60, 0, -40}};
        graph.Links = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {1, 4}, {4, 2}};
        w.step_frames(1);
    }
};

TEST(NavGraph, FindsTheShortestLinkedWayAndEndsAtTheGoal) {
    struct WayCase {
        Vec3 from, to;
        std::vector<Vec3> way;
        const char* why;
    };
    const WayCase cases[] = {
        {{1, 0, 1},
         {19, 0, 21},
         {{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {19, 0, 21}},
         "round the block, the short side"},
        {{1, 0, 22}, {21, 0, 1}, {{0, 0, 25}, {20, 0, 20}, {20, 0, 0}, {21, 0, 1}}, "the other diagonal"},
        {{21, 0, 1}, {20, 0, 19}, {{20, 0, 0}, {20, 0, 20}, {20, 0, 19}}, "not by the long detour"},
        {{2, 0, 2}, {1, 0, 1}, {{0, 0, 0}, {1, 0, 1}}, "start and goal nearest one waypoint"},
    };
    for (const WayCase& c : cases) {
        SCOPED_TRACE(c.why);
        Streets s;
        // Starts with a stray point, so a search that appended to the list instead of replacing it
        // would fail the size check.
        std::vector<Vec3> way{{9, 9, 9}};
        ASSERT_TRUE(s.graph.find_path(c.from, c.to, way));
        // Has to stop the test on a mismatch, because the loop below indexes c.way by the size of
        // way.
        ASSERT_EQ(way.size(), c.way.size());
        for (std::size_t i = 0; i < way.size(); ++i) {
            EXPECT_FLOAT_EQ(way[i].x, c.way[i].x) << i;
            EXPECT_FLOAT_EQ(way[i].z, c.way[i].z) << i;
        }
    }
}

TEST(NavGraph, NoWayWithoutLinksOrWaypoints) {
    TestWorld w;
    NavGraph& island = w.world().create_object("Island").add_component<NavGraph>();
    // The goal (49, 0, 49) lies nearest the third point, which no link reaches, while the start
    // lies on the first.
    island.Points = {{0, 0, 0}, {10, 0, 0}, {50, 0, 50}};
    island.Links = {{0, 1}};
    NavGraph& empty = w.world().create_object("Nothing").add_component<NavGraph>();
    w.step_frames(1);
    // Filled beforehand to show that a failed search empties the list.
    std::vector<Vec3> way{{1, 1, 1}};
    EXPECT_FALSE(island.find_path({0, 0, 0}, {49, 0, 49}, way));
    EXPECT_TRUE(way.empty());
    EXPECT_FALSE(empty.find_path({0, 0, 0}, {1, 0, 1}, way));
    EXPECT_TRUE(island.find_path({0, 0, 0}, {9, 0, 0}, way)) << "a failed search leaves the next one sound";
}

TEST(NavGraph, ALinkToAMissingWaypointIsReportedAndLeftOut) {
    TestWorld w;
    NavGraph& graph = w.world().create_object("Streets").add_component<NavGraph>();
    graph.Points = {{0, 0, 0}, {10, 0, 0}};
    // With two points only the indices 0 and 1 exist, so 7 is too high and -1 too low. The
    // expected texts count links from 0, hence Index->1 and Index->2.
    graph.Links = {{0, 1}, {1, 7}, {-1, 0}};
    w.step_frames(1);
    EXPECT_EQ(w.log_texts(), (std::vector<std::string>{"Link at Index->1 of NavGraph on 'Streets' joins a "
                                                       "waypoint that does not exist in the inspector !",
                                                       "Link at Index->2 of NavGraph on 'Streets' joins a "
                                                       "waypoint that does not exist in the inspector !"}));
    std::vector<Vec3> way;
    // The one good link must still work beside the two dropped ones.
    EXPECT_TRUE(graph.find_path({0, 0, 0}, {10, 0, 0}, way));
}

}  // namespace
}  // namespace hero_city
