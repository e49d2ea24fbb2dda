// The renderer's lists: what they hold, that a frame in which nothing came or went leaves them as
// they were, and that an explosion's age counts from when it appeared.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backends/desktop/scene/scene_roster.h"
#include "platform/physics/collider.h"
#include "platform/ui/camera.h"
#include "platform/ui/line_graphic.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Reduces entries to names in list order, so the comparisons below check the order as well as the
// members.
std::vector<std::string> names(const std::vector<SceneRoster::Entry>& entries) {
    std::vector<std::string> out;
    for (const SceneRoster::Entry& e : entries)
        out.push_back(e.object->name());
    return out;
}

// Borrowed pointers to the parts of the scene that tests change or look for; they are of use only
// while the TestWorld that loaded them lives.
struct Street {
    SceneObject* hero = nullptr;
    SceneObject* fireball = nullptr;
    LineGraphic* web = nullptr;
    Camera* main = nullptr;
};

// Builds one scene holding both what the roster must list and what it must leave out, so each
// exclusion is checked next to something similar that is kept.
Street load_street(TestWorld& w) {
    Street s;
    w.load_scene("Street", [&s](SceneBuilder& b) {
        b.object("Ground").add_component<Collider>();
        s.hero = &b.tagged("Hero", "Player");
        s.hero->add_component<Collider>().shape = ColliderShape::Capsule;
        // Both this and the sea are triggers, yet only the sea is expected among the shapes: being
        // a trigger does not settle it alone.
        b.object("Mission Trigger").add_component<Collider>().isTrigger = true;
        b.object("Sea West").add_component<Collider>().isTrigger = true;
        SceneObject& holder = b.object("Prefabs");
        // The building below stays active itself; its inactive parent is what keeps it off the
        // list, until a later test shows the holder.
        holder.set_active(false);
        b.object("Building", &holder).add_component<Collider>();
        // It has no collider, so it belongs with the shapeless entries. Its parent is what the age
        // test switches off and on, as a pooled effect would be.
        s.fireball = &b.object("Fireball", &b.object("Car Blast"));
        b.object("Spawn Point");
        s.web = &b.object("Web Line").add_component<LineGraphic>();
        // A disabled line next to an enabled one: the roster must list the web line alone.
        b.object("Dark Line").add_component<LineGraphic>().set_enabled(false);
        // Added before the main camera and without `is_main`, so a roster that took the first
        // camera it met would fail.
        b.object("Minimap Camera").add_component<Camera>();
        s.main = &b.object("Main Camera").add_component<Camera>();
        s.main->is_main = true;
    });
    return s;
}

TEST(SceneRoster, ListsWhatIsSeenAndLeavesOutWhatIsNot) {
    TestWorld w;
    const Street s = load_street(w);
    SceneRoster roster;
    EXPECT_TRUE(roster.refresh(w.world()));
    EXPECT_EQ(names(roster.shapes()), (std::vector<std::string>{"Ground", "Hero", "Sea West"}));
    EXPECT_EQ(names(roster.shapeless()), std::vector<std::string>{"Fireball"});
    ASSERT_EQ(roster.lines().size(), 1u);
    EXPECT_EQ(roster.lines()[0], s.web);
    EXPECT_EQ(roster.camera(), s.main);
}

// One alteration to a freshly loaded street. `shapes_after` does double duty: it is the expected
// list and also decides whether a refresh must report a change.
struct Change {
    const char* what;
    std::function<void(TestWorld&, const Street&)> change;
    std::vector<std::string> shapes_after;
};

TEST(SceneRoster, IsMadeAgainWhenWhatIsThereChangesAndOnlyThen) {
    const std::vector<std::string> all{"Ground", "Hero", "Sea West"};
    const Change changes[] = {
        {"nothing", [](TestWorld&, const Street&) {}, all},
        {"the hero walks",
         [](TestWorld&, const Street& s) {
             // Moving leaves the lists as they are, so the refresh must report no change.
             s.hero->set_position(Vec3{4, 0, 2});
         },
         all},
        {"the hero is hidden",
         [](TestWorld&, const Street& s) { s.hero->set_active(false); },
         {"Ground", "Sea West"}},
        {"the hero's collider is switched off",
         [](TestWorld&, const Street& s) { s.hero->get_component<Collider>()->set_enabled(false); },
         {"Ground", "Sea West"}},
        {"the hero is destroyed",
         [](TestWorld& w, const Street& s) { w.world().destroy(*s.hero); },
         {"Ground", "Sea West"}},
        {"a building is put up",
         [](TestWorld& w, const Street&) { w.world().create_object("Building").add_component<Collider>(); },
         {"Ground", "Hero", "Sea West", "Building"}},
        {"the hero is put under the template holder",
         [](TestWorld& w, const Street& s) { s.hero->set_parent(w.find_any("Prefabs")); },
         {"Ground", "Sea West"}},
        {"the template holder is shown",
         [](TestWorld& w, const Street&) { w.find_any("Prefabs")->set_active(true); },
         {"Ground", "Hero", "Sea West", "Building"}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // A new world for each row, so one row's change cannot leak into the next.
        TestWorld w;
        const Street s = load_street(w);
        SceneRoster roster;
        // Takes the starting lists; the refresh after the change is judged against these.
        roster.refresh(w.world());
        c.change(w, s);
        // Every row steps a frame, so the "nothing" row also proves that passing time alone does
        // not remake the lists.
        w.step_frames(1);
        // Derived from names only: the walking row keeps all three and expects false, the hidden
        // hero leaves two and expects true. A change that keeps the names but alters a role cannot
        // be a row here, which is why the arm has a test of its own.
        const bool changed = c.shapes_after != all;
        EXPECT_EQ(roster.refresh(w.world()), changed);
        EXPECT_EQ(names(roster.shapes()), c.shapes_after);
        // With nothing altered since the last call, a second refresh must settle back to false.
        EXPECT_FALSE(roster.refresh(w.world()));
    }
}

TEST(SceneRoster, APieceThatChangesHandsIsLookedAtAgain) {
    TestWorld w;
    SceneObject* arm = nullptr;
    w.load_scene("Fallen", [&arm](SceneBuilder& b) {
        SceneObject& soldier = b.tagged("Soldier", "TAI");
        arm = &b.object("Left Arm", &soldier);
        // Only the arm gets a collider, so it is the single shape; its own tag is not set, and the
        // Soldier role comes from its parent.
        arm->add_component<Collider>();
        b.object("Main Camera").add_component<Camera>().is_main = true;
    });
    SceneRoster roster;
    roster.refresh(w.world());
    ASSERT_EQ(roster.shapes().size(), 1u);
    EXPECT_EQ(roster.shapes()[0].role, Role::Soldier);
    // Dropped at his death, the arm is no longer his: nothing came or went, yet the lists change.
    arm->set_parent(nullptr);
    // No frame is stepped here: the new parent alone must be noticed.
    EXPECT_TRUE(roster.refresh(w.world()));
    EXPECT_EQ(roster.shapes().at(0).role, Role::Crate);
}

TEST(SceneRoster, AnExplosionsAgeCountsFromWhenItFirstAppeared) {
    TestWorld w;
    const Street s = load_street(w);
    SceneRoster roster;
    // Moves the clock on before the ball is first seen.
    w.step_seconds(1.0);
    roster.refresh(w.world());
    const double appeared = roster.shapeless().at(0).since;
    // Something else coming and going makes the lists again, and the ball keeps its age.
    w.step_seconds(0.5);
    w.world().create_object("Building").add_component<Collider>();
    w.step_frames(1);
    // Asserted because the age check below means something only if the lists really were remade.
    ASSERT_TRUE(roster.refresh(w.world()));
    EXPECT_DOUBLE_EQ(roster.shapeless().at(0).since, appeared);
    // Put back in the pool and spawned again, it is a new explosion: its age starts again.
    s.fireball->parent()->set_active(false);
    w.step_frames(1);
    // The roster has to be refreshed while the ball is hidden, so that it sees it leave before it
    // returns.
    roster.refresh(w.world());
    EXPECT_TRUE(roster.shapeless().empty());
    s.fireball->parent()->set_active(true);
    w.step_frames(1);
    roster.refresh(w.world());
    // Over half a second has been stepped since the first appearance. A kept start time would give
    // a difference of 0, a new one at least about 0.5, and 0.4 leaves room for rounding.
    EXPECT_GT(roster.shapeless().at(0).since, appeared + 0.4);
}

}  // namespace
}  // namespace hero_city
