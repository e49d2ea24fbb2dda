// Copying a template: deep copy with field values, references moved into the copy, hooks.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "support/hook_trace.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Checks that instantiating a template copies its whole object tree, its field values and its own
// active and enabled flags. References that point into the template must lead to the matching part
// of the copy, while references to outside objects stay as they are. Waypoint and Patrol name
// their fields in visit_fields, and Patrol counts its awakes. The fixture keeps the template under
// an inactive holder, so the template itself stays asleep and an awake seen in a copy comes from
// the copy.
struct Waypoint {
    WeakRef<SceneObject> Marker;
    float Wait = 0.0f;

    template <class V>
    void visit_fields(V& v) {
        v(Marker, "Marker");
        v(Wait, "Wait");
    }
};

/// A component with every kind of field a script has: values, references, lists of records.
class Patrol final : public Component {
public:
    int Speed = 1;
    std::string Callsign;
    WeakRef<SceneObject> Target;      // inside or outside the template
    WeakRef<Patrol> Partner;          // a component reference
    std::vector<Waypoint> Waypoints;  // references nested in records
    int awakes = 0;                   // not a field: a copy starts from its default

    // A new field that copies should carry has to be named here. The awake counter is left out on
    // purpose, so each copy counts from zero.
    template <class V>
    void visit_fields(V& v) {
        v(Speed, "Speed");
        v(Callsign, "Callsign");
        v(Target, "Target");
        v(Partner, "Partner");
        v(Waypoints, "Waypoints");
    }

protected:
    void awake() override { ++awakes; }
};

// Builds a squad with an inactive gun below it. The leader's references point both into the
// template and out of it, so one copy shows both treatments.
class Instantiate : public ::testing::Test {
protected:
    void SetUp() override {
        w.load_scene("Test", [this](SceneBuilder& b) {
            outside = &b.object("Outside");
            SceneObject& holder = b.object("Prefabs");
            holder.set_active(false);  // templates kept asleep under an inactive holder
            // The squad's own flag stays on and only its holder is inactive, so a copy placed
            // outside the holder is active at once.
            SceneObject& root = b.tagged("Squad", "Enemy", &holder);
            SceneObject& gun = b.object("Gun", &root);
            gun.set_active(false);
            gun.set_local_position({0, 1, 0});
            Patrol& leader = root.add_component<Patrol>();
            Patrol& gunner = gun.add_component<Patrol>();
            leader.Speed = 7;
            leader.Callsign = "Alpha";
            // This and the partner lead into the template, as does the first waypoint; the second
            // waypoint and the gunner's target lead outside.
            leader.Target = WeakRef<SceneObject>(gun);
            leader.Partner = WeakRef<Patrol>(gunner);
            leader.Waypoints = {Waypoint{WeakRef<SceneObject>(gun), 1.5f},
                                Waypoint{WeakRef<SceneObject>(*outside), 2.0f}};
            gunner.Target = WeakRef<SceneObject>(*outside);
            gunner.set_enabled(false);
            original = &root;
        });
    }
    TestWorld w;
    SceneObject* outside = nullptr;
    SceneObject* original = nullptr;
};

TEST_F(Instantiate, CopiesTheTreeWithFieldValuesAtTheGivenPose) {
    SceneObject& copy = w.world().instantiate(*original, {10, 0, 5}, euler(0, 90, 0));
    EXPECT_EQ(copy.name(), "Squad");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_TRUE(copy.active_in_hierarchy()) << "the holder's inactivity is not copied, the own flag is";
    ASSERT_EQ(copy.children().size(), 1u);
    SceneObject& gun = *copy.children()[0];
    EXPECT_FALSE(gun.active_self());
    // The gun sits one unit up, on the axis of the turn, so turning by 90 degrees doesn't move it:
    // (10, 0, 5) plus (0, 1, 0) gives (10, 1, 5).
    Vec3 gun_position = gun.position();
    EXPECT_NEAR(gun_position.x, 10.0f, 1e-5f);
    EXPECT_NEAR(gun_position.y, 1.0f, 1e-5f);
    EXPECT_NEAR(gun_position.z, 5.0f, 1e-5f);

    Patrol* leader = copy.get_component<Patrol>();
    Patrol* gunner = gun.get_component<Patrol>();
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(gunner, nullptr);
    EXPECT_EQ(leader->Speed, 7);
    EXPECT_EQ(leader->Callsign, "Alpha");
    // The enabled flag is copied too, although visit_fields doesn't name it.
    EXPECT_FALSE(gunner->enabled());
    EXPECT_EQ(leader->awakes, 1) << "awake ran during the copy call";
    EXPECT_EQ(gunner->awakes, 0) << "an inactive part waits for activation";
}

TEST_F(Instantiate, ReferencesIntoTheTemplatePointAtTheCopy) {
    SceneObject& copy = w.world().instantiate(*original, {}, Quat{});
    SceneObject* gun = copy.children()[0];
    Patrol* leader = copy.get_component<Patrol>();
    Patrol* gunner = gun->get_component<Patrol>();
    EXPECT_EQ(leader->Target.get(), gun);
    EXPECT_EQ(leader->Partner.get(), gunner);
    ASSERT_EQ(leader->Waypoints.size(), 2u);
    // This reference is nested in a list of records, so the redirection has to look inside the
    // list's elements.
    EXPECT_EQ(leader->Waypoints[0].Marker.get(), gun);
    EXPECT_EQ(leader->Waypoints[0].Wait, 1.5f);
    EXPECT_EQ(leader->Waypoints[1].Marker.get(), outside) << "references outside the tree stay";
    EXPECT_EQ(gunner->Target.get(), outside);
    // The template itself is untouched.
    EXPECT_EQ(original->get_component<Patrol>()->Target.get(), original->children()[0]);
}

TEST_F(Instantiate, InactiveTemplateGivesAnInactiveCopyThatWakesOnActivation) {
    // Switches off the template's own flag, which the copy takes over, unlike the state of the
    // holder.
    original->set_active(false);
    SceneObject& copy = w.world().instantiate(*original, {}, Quat{});
    Patrol* leader = copy.get_component<Patrol>();
    EXPECT_FALSE(copy.active_self());
    EXPECT_EQ(leader->awakes, 0);
    // Look-up by name passes over inactive objects, so neither the template nor the copy is found
    // until the copy is switched on.
    EXPECT_EQ(w.find("Squad"), nullptr);
    copy.set_active(true);
    EXPECT_EQ(leader->awakes, 1);
    EXPECT_EQ(w.find("Squad"), &copy);
}

TEST(InstantiateHooks, CopyStartsAtTheNextStartStep) {
    HookTrace trace;
    TestWorld w;
    w.step_frames(1);
    SceneObject& probe = w.world().create_object("Probe");
    // Done before the tracer is added, so the template never wakes and each entry below comes from
    // the copy.
    probe.set_active(false);
    probe.add_component<Tracer>(trace, "Copy");
    SceneObject& copy = w.world().instantiate(probe, {}, Quat{});
    copy.set_active(true);
    // Activation wakes the copy inside the call, but its start waits for the next frame.
    EXPECT_EQ(trace.entries, (std::vector<std::string>{"Copy.awake", "Copy.on_enable"}));
    w.step_frames(1);
    EXPECT_EQ(trace.entries, (std::vector<std::string>{"Copy.awake", "Copy.on_enable", "Copy.start",
                                                       "Copy.update", "Copy.late_update"}));
}

}  // namespace
}  // namespace hero_city
