// The world's pose watcher: every kind of pose change reports its object, once until the watcher
// has taken the changes in, and again after; an object that did not move is never reported.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/pose_watcher.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

/// Writes down every object reported, in order.
class NotingWatcher final : public PoseWatcher {
public:
    void pose_changed(SceneObject& object) override { reported.push_back(&object); }
    std::vector<const SceneObject*> reported;
};

/// "Parent" with a child "Child", and "Other" beside them; the watcher set after the scene is built.
struct Watched {
    Watched() {
        w.load_scene("Watched", [this](SceneBuilder& b) {
            parent = &b.object("Parent");
            child = &b.object("Child", parent);
            other = &b.object("Other");
        });
        w.world().set_pose_watcher(&watcher);
    }
    ~Watched() { w.world().set_pose_watcher(nullptr); }

    TestWorld w;
    NotingWatcher watcher;
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    SceneObject* other = nullptr;
};

TEST(PoseWatcher, EveryKindOfPoseChangeReportsItsObjectOnce) {
    struct Case {
        const char* why;
        std::function<void(Watched&)> change;
    };
    const Case cases[] = {
        {"position",
         [](Watched& s) {
             s.child->set_position(Vec3{1, 2, 3});
         }},
        {"local position",
         [](Watched& s) {
             s.child->set_local_position(Vec3{1, 2, 3});
         }},
        {"rotation", [](Watched& s) { s.child->set_rotation(euler(0, 90, 0)); }},
        {"local rotation", [](Watched& s) { s.child->set_local_rotation(euler(10, 0, 0)); }},
        {"Euler angles",
         [](Watched& s) {
             s.child->set_euler_angles(Vec3{0, 45, 0});
         }},
        {"local scale",
         [](Watched& s) {
             s.child->set_local_scale(Vec3{2, 2, 2});
         }},
        {"new parent", [](Watched& s) { s.child->set_parent(s.other); }},
        {"to the root", [](Watched& s) { s.child->set_parent(nullptr); }},
        {"moved twice and turned",
         [](Watched& s) {
             s.child->set_position(Vec3{1, 0, 0});
             s.child->set_position(Vec3{2, 0, 0});
             s.child->set_rotation(euler(0, 30, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Watched s;
        c.change(s);
        EXPECT_EQ(s.watcher.reported, (std::vector<const SceneObject*>{s.child}));
    }
}

TEST(PoseWatcher, ChangesTakenInAreReportedAgainAtTheNextChange) {
    Watched s;
    s.parent->set_position(Vec3{0, 0, 1});
    s.other->set_position(Vec3{0, 0, 2});
    s.parent->set_position(Vec3{0, 0, 3});
    EXPECT_EQ(s.watcher.reported, (std::vector<const SceneObject*>{s.parent, s.other}));

    s.w.world().pose_changes_taken();
    s.parent->set_position(Vec3{0, 0, 4});
    EXPECT_EQ(s.watcher.reported, (std::vector<const SceneObject*>{s.parent, s.other, s.parent}));
}

TEST(PoseWatcher, WhatDoesNotMoveAnObjectReportsNothing) {
    Watched s;
    s.child->set_parent(s.parent);  // the parent it has
    s.other->set_active(false);
    s.other->set_name("Renamed");
    s.w.step_frames(3);
    EXPECT_TRUE(s.watcher.reported.empty());
}

TEST(PoseWatcher, ANewWatcherHearsOfObjectsTheOldOneWasToldOf) {
    Watched s;
    s.child->set_position(Vec3{1, 0, 0});
    NotingWatcher next;
    s.w.world().set_pose_watcher(&next);
    s.child->set_position(Vec3{2, 0, 0});
    EXPECT_EQ(next.reported, (std::vector<const SceneObject*>{s.child}));
    s.w.world().set_pose_watcher(nullptr);
    s.child->set_position(Vec3{3, 0, 0});  // told to no one
    EXPECT_EQ(next.reported.size(), 1u);
}

}  // namespace
}  // namespace hero_city
