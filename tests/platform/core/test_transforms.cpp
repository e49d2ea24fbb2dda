// Local and world transforms: how a parent chain composes, what a parent change keeps, and deep chains.
// Every expected value here is worked out by hand from the Euler convention: yaw +90 turns forward
// (+Z) to the right (+X), pitch +90 turns forward down, roll +90 turns the right axis up.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <utility>

#include "support/test_world.h"

namespace hero_city {
namespace {

constexpr float kTolerance = 1e-4f;
constexpr float kAngleTolerance = 1e-3f;  // degrees

/// Prints a vector in a failure message.
struct Shown {
    Vec3 v;
};
std::ostream& operator<<(std::ostream& out, Shown s) {
    return out << "(" << s.v.x << ", " << s.v.y << ", " << s.v.z << ")";
}

::testing::AssertionResult near(Vec3 actual, Vec3 expected) {
    if (std::abs(actual.x - expected.x) <= kTolerance && std::abs(actual.y - expected.y) <= kTolerance &&
        std::abs(actual.z - expected.z) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Shown{actual} << " is not " << Shown{expected};
}

// Angles compare modulo a whole turn: 359.9999 and 0 are the same reading.
::testing::AssertionResult same_angles(Vec3 actual, Vec3 expected) {
    for (auto [a, e] : {std::pair{actual.x, expected.x}, {actual.y, expected.y}, {actual.z, expected.z}}) {
        const double diff = std::fmod(std::abs(static_cast<double>(a) - e), 360.0);
        if (std::min(diff, 360.0 - diff) >= kAngleTolerance)
            return ::testing::AssertionFailure() << Shown{actual} << " degrees are not " << Shown{expected};
    }
    return ::testing::AssertionSuccess();
}

class Transforms : public ::testing::Test {
protected:
    /// A new object with the identity local pose under `parent`.
    SceneObject& make(const char* name, SceneObject* parent = nullptr) {
        SceneObject& o = w.world().create_object(name);
        o.set_parent(parent);
        pose(o, {}, {});
        return o;
    }
    static void pose(SceneObject& o, Vec3 position, Vec3 euler_degrees, Vec3 scale = {1, 1, 1}) {
        o.set_local_position(position);
        o.set_local_rotation(euler(euler_degrees));
        o.set_local_scale(scale);
    }
    TestWorld w;
};

struct ChainCase {
    Vec3 parent_position, parent_euler, parent_scale;
    Vec3 child_position, child_euler;
    Vec3 world_position, world_forward, world_up, world_euler;
    const char* why;
};

TEST_F(Transforms, ChildWorldPoseComposesTheParentsPose) {
    const ChainCase cases[] = {
        // (1,0,0) scaled to (2,0,0), yawed to (0,0,-2), moved by (1,2,3).
        {{1, 2, 3},
         {0, 90, 0},
         {2, 2, 2},
         {1, 0, 0},
         {0, 0, 0},
         {1, 2, 1},
         {1, 0, 0},
         {0, 1, 0},
         {0, 90, 0},
         "moved, yawed and scaled parent"},
        // The child's pitch tips forward down; the parent's yaw then turns its up to the right.
        {{},
         {0, 90, 0},
         {1, 1, 1},
         {0, 0, 1},
         {90, 0, 0},
         {1, 0, 0},
         {0, -1, 0},
         {1, 0, 0},
         {90, 90, 0},
         "child pitch under parent yaw"},
        // The other way round: the child's yaw turns forward right, the parent's pitch tips up to +Z.
        {{},
         {90, 0, 0},
         {1, 1, 1},
         {0, 1, 0},
         {0, 90, 0},
         {0, 0, 1},
         {1, 0, 0},
         {0, 0, 1},
         {0, 90, 90},
         "child yaw under parent pitch"},
        // Forward ends straight up: pitch -90 with the whole turn in the yaw, roll read as 0.
        {{},
         {0, 0, 90},
         {1, 1, 1},
         {1, 0, 0},
         {0, 90, 0},
         {0, 1, 0},
         {0, 1, 0},
         {-1, 0, 0},
         {270, 90, 0},
         "child yaw under parent roll"},
        // A 3-4-5 triangle: yaw 90 makes the child's (3,0,4) the parent's (4,0,-3).
        {{0, 0, 10},
         {0, 90, 0},
         {1, 1, 1},
         {3, 0, 4},
         {0, -90, 0},
         {4, 0, 7},
         {0, 0, 1},
         {0, 1, 0},
         {0, 0, 0},
         "opposite yaws cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject& parent = make("Parent");
        pose(parent, c.parent_position, c.parent_euler, c.parent_scale);
        SceneObject& child = make("Child", &parent);
        pose(child, c.child_position, c.child_euler);

        EXPECT_TRUE(near(child.position(), c.world_position));
        EXPECT_TRUE(near(parent.transform_point(c.child_position), c.world_position));
        EXPECT_TRUE(near(parent.inverse_transform_point(c.world_position), c.child_position));
        EXPECT_TRUE(near(child.forward(), c.world_forward));
        EXPECT_TRUE(near(child.up(), c.world_up));
        EXPECT_TRUE(same_angles(child.euler_angles(), c.world_euler));
        EXPECT_TRUE(near(child.lossy_scale(), c.parent_scale));

        // Setting the world pose gives back the local one.
        child.set_local_position({});
        child.set_local_rotation(Quat{});
        child.set_position(c.world_position);
        child.set_euler_angles(c.world_euler);
        EXPECT_TRUE(near(child.local_position(), c.child_position));
        EXPECT_TRUE(same_angles(euler_angles(child.local_rotation()), c.child_euler));
        w.world().destroy(parent);
        w.step_frames(1);
    }
}

TEST_F(Transforms, ParentChangeKeepsTheWorldPose) {
    SceneObject& mover = make("Mover");
    pose(mover, {3, 0, 0}, {0, 0, 0});

    // Under a parent at (1,0,0), yawed 90 and scaled 2: (2,0,0) away, which is its (0,0,1) unscaled.
    SceneObject& first = make("First");
    pose(first, {1, 0, 0}, {0, 90, 0}, {2, 2, 2});
    mover.set_parent(&first);
    EXPECT_TRUE(near(mover.local_position(), {0, 0, 1}));
    EXPECT_TRUE(same_angles(euler_angles(mover.local_rotation()), {0, 270, 0}));
    EXPECT_TRUE(near(mover.local_scale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(near(mover.position(), {3, 0, 0}));
    EXPECT_TRUE(same_angles(mover.euler_angles(), {0, 0, 0}));
    EXPECT_TRUE(near(mover.lossy_scale(), {1, 1, 1}));

    // Straight on to a parent at (0,0,10) turned half round: (3,0,-10) away, which it reads as
    // (-3,0,10).
    SceneObject& second = make("Second");
    pose(second, {0, 0, 10}, {0, 180, 0});
    mover.set_parent(&second);
    EXPECT_TRUE(near(mover.local_position(), {-3, 0, 10}));
    EXPECT_TRUE(same_angles(euler_angles(mover.local_rotation()), {0, 180, 0}));
    EXPECT_TRUE(near(mover.local_scale(), {1, 1, 1}));
    EXPECT_TRUE(near(mover.position(), {3, 0, 0}));

    // Back to the root: the local pose is the world pose.
    mover.set_parent(nullptr);
    EXPECT_TRUE(near(mover.local_position(), {3, 0, 0}));
    EXPECT_TRUE(same_angles(euler_angles(mover.local_rotation()), {0, 0, 0}));
    EXPECT_TRUE(near(mover.local_scale(), {1, 1, 1}));
}

TEST_F(Transforms, NonUniformScaleStretchesAlongTheParentsAxes) {
    // The root stretches its X by 2; the child turns 90 about Y, so the grandchild one step along
    // the child's forward ends up along the root's X, stretched: (2,0,0), and its own forward axis
    // is the stretched one.
    SceneObject& root = make("Root");
    root.set_local_scale({2, 1, 1});
    SceneObject& child = make("Child", &root);
    child.set_local_rotation(euler(0, 90, 0));
    SceneObject& grandchild = make("Grandchild", &child);
    grandchild.set_local_position({0, 0, 1});

    EXPECT_TRUE(near(grandchild.position(), {2, 0, 0}));
    EXPECT_TRUE(near(child.transform_point({0, 0, 1}), {2, 0, 0}));
    EXPECT_TRUE(near(child.inverse_transform_point({2, 0, 0}), {0, 0, 1}));
    // The child's own X lies along the root's unstretched -Z.
    EXPECT_TRUE(near(child.inverse_transform_point({0, 0, -1}), {1, 0, 0}));
    EXPECT_TRUE(near(grandchild.lossy_scale(), {1, 1, 2}));

    grandchild.set_position({4, 0, 0});
    EXPECT_TRUE(near(grandchild.local_position(), {0, 0, 2}));

    // Taken up to the root it keeps its pose: world (4,0,0) is the root's (2,0,0); it takes over the
    // child's turn and needs no stretch of its own.
    grandchild.set_parent(&root);
    EXPECT_TRUE(near(grandchild.local_position(), {2, 0, 0}));
    EXPECT_TRUE(near(grandchild.local_scale(), {1, 1, 1}));
    EXPECT_TRUE(same_angles(euler_angles(grandchild.local_rotation()), {0, 90, 0}));
    EXPECT_TRUE(near(grandchild.position(), {4, 0, 0}));
    EXPECT_TRUE(near(grandchild.lossy_scale(), {1, 1, 2}));
}

TEST_F(Transforms, DeepChainWalksASquare) {
    // Each link stands one unit ahead of its parent and turns a further 90 about Y, starting from a
    // root turned 90: link k faces yaw 90 (k + 1) and link k + 1 stands at link k + (sin, 0, cos) of
    // that yaw, so the chain walks (0,0,0), (1,0,0), (1,0,-1), (0,0,-1) and round again.
    constexpr int kDepth = 40;
    const Vec3 corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1}};
    std::vector<SceneObject*> links{&make("Link 0")};
    links[0]->set_local_rotation(euler(0, 90, 0));
    for (int k = 1; k <= kDepth; ++k) {
        SceneObject& link = make("Link", links.back());
        pose(link, {0, 0, 1}, {0, 90, 0});
        links.push_back(&link);
    }
    for (int k = 0; k <= kDepth; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(near(links[k]->position(), corners[k % 4]));
        EXPECT_TRUE(same_angles(links[k]->euler_angles(), {0, static_cast<float>((90 * (k + 1)) % 360), 0}));
    }

    // The last link's parent stands at (0,0,-1) facing yaw 0, so world (5,0,0) is its (5,0,1).
    SceneObject& last = *links.back();
    last.set_position({5, 0, 0});
    EXPECT_TRUE(near(last.local_position(), {5, 0, 1}));
    last.set_rotation(Quat{});
    EXPECT_TRUE(same_angles(euler_angles(last.local_rotation()), {0, 0, 0}));
    // Moving the root carries the whole chain.
    links[0]->set_local_position({10, 0, 0});
    EXPECT_TRUE(near(last.position(), {15, 0, 0}));
    EXPECT_TRUE(near(links[2]->position(), {11, 0, -1}));
}

}  // namespace
}  // namespace hero_city
