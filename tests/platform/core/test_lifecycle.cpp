// Lifecycle hooks: which hooks run, in which order, in which frame.
#include <gtest/gtest.h>

#include "support/hook_trace.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

using Entries = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
protected:
    Tracer& traced(SceneObject& o, const std::string& label) { return o.add_component<Tracer>(trace, label); }

    /// Builds a scene with the objects the test adds in `build`, runs its first frame, and returns
    /// the hooks of that frame.
    Entries first_frame(const std::function<void(SceneBuilder&)>& build) {
        w.load_scene("Test", build);
        return take();
    }
    Entries frame() {
        w.step_frames(1);
        return take();
    }
    Entries take() {
        Entries out = trace.entries;
        trace.clear();
        return out;
    }

    HookTrace trace;
    TestWorld w;
};

TEST_F(Lifecycle, SceneLoadWakesInBuilderOrderThenStartsThenUpdates) {
    Entries first = first_frame([&](SceneBuilder& b) {
        SceneObject& a = b.object("A");
        traced(a, "A");
        traced(b.object("B", &a), "B");
        SceneObject& c = b.object("C");
        c.set_active(false);
        traced(c, "C");
        traced(b.object("D"), "D");
    });
    EXPECT_EQ(first, (Entries{"A.awake", "A.on_enable", "B.awake", "B.on_enable", "D.awake", "D.on_enable",
                              "A.start", "B.start", "D.start", "A.update", "B.update", "D.update",
                              "A.late_update", "B.late_update", "D.late_update"}));
    EXPECT_EQ(frame(), (Entries{"A.update", "B.update", "D.update", "A.late_update", "B.late_update",
                                "D.late_update"}));

    // An object that starts inactive wakes at its first activation, inside the call.
    w.find_any("C")->set_active(true);
    EXPECT_EQ(take(), (Entries{"C.awake", "C.on_enable"}));
    EXPECT_EQ(frame(), (Entries{"C.start", "A.update", "B.update", "C.update", "D.update", "A.late_update",
                                "B.late_update", "C.late_update", "D.late_update"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButWaitsForEnableToStart) {
    first_frame([&](SceneBuilder& b) { traced(b.object("A"), "A").set_enabled(false); });
    EXPECT_EQ(frame(), Entries{});
    // The awake ran at scene load even though the component was disabled.
    Tracer* a = w.find("A")->get_component<Tracer>();
    a->set_enabled(true);
    EXPECT_EQ(take(), Entries{"A.on_enable"});
    EXPECT_EQ(frame(), (Entries{"A.start", "A.update", "A.late_update"}));
}

TEST_F(Lifecycle, DeactivationAndReactivationRunOnlyEnableHooks) {
    first_frame([&](SceneBuilder& b) {
        SceneObject& parent = b.object("P");
        traced(parent, "P");
        traced(b.object("K", &parent), "K");
    });
    SceneObject* parent = w.find("P");
    parent->set_active(false);
    EXPECT_EQ(take(), (Entries{"P.on_disable", "K.on_disable"}));
    EXPECT_FALSE(w.find_any("K")->active_in_hierarchy());
    EXPECT_EQ(frame(), Entries{});
    parent->set_active(false);  // no change: nothing runs
    EXPECT_EQ(take(), Entries{});
    parent->set_active(true);
    EXPECT_EQ(take(), (Entries{"P.on_enable", "K.on_enable"}));
}

TEST_F(Lifecycle, AwakeThatDeactivatesItsObjectSkipsEnableAndDefersTheRest) {
    Entries first = first_frame([&](SceneBuilder& b) {
        SceneObject& a = b.object("A");
        traced(a, "A1").on("awake", [](Tracer& t) { t.object().set_active(false); });
        traced(a, "A2");
    });
    EXPECT_EQ(first, Entries{"A1.awake"});
    w.find_any("A")->get_component<Tracer>()->on("awake", nullptr);
    w.find_any("A")->set_active(true);
    EXPECT_EQ(take(), (Entries{"A1.on_enable", "A2.awake", "A2.on_enable"}));
}

TEST_F(Lifecycle, ComponentEnabledDuringUpdateWaitsForTheNextFrame) {
    first_frame([&](SceneBuilder& b) {
        traced(b.object("A"), "A");
        traced(b.object("B"), "B");
    });
    Tracer* a = w.find("A")->get_component<Tracer>();
    Tracer* bt = w.find("B")->get_component<Tracer>();
    bt->set_enabled(false);
    take();
    a->on("update", [bt](Tracer&) { bt->set_enabled(true); });
    EXPECT_EQ(frame(), (Entries{"A.update", "B.on_enable", "A.late_update", "B.late_update"}));
    a->on("update", nullptr);
    EXPECT_EQ(frame(), (Entries{"A.update", "B.update", "A.late_update", "B.late_update"}));
}

TEST_F(Lifecycle, ComponentDisabledBeforeItsTurnIsSkipped) {
    first_frame([&](SceneBuilder& b) {
        traced(b.object("A"), "A");
        traced(b.object("B"), "B");
    });
    Tracer* bt = w.find("B")->get_component<Tracer>();
    w.find("A")->get_component<Tracer>()->on("update", [bt](Tracer&) { bt->set_enabled(false); });
    EXPECT_EQ(frame(), (Entries{"A.update", "B.on_disable", "A.late_update"}));
}

TEST_F(Lifecycle, StartThatEnablesAnEarlierComponentStartsItInTheSameStep) {
    Entries first = first_frame([&](SceneBuilder& b) {
        Tracer& earlier = traced(b.object("A"), "A");
        earlier.set_enabled(false);
        traced(b.object("B"), "B").on("start", [&earlier](Tracer&) { earlier.set_enabled(true); });
    });
    EXPECT_EQ(first, (Entries{"A.awake", "B.awake", "B.on_enable", "B.start", "A.on_enable", "A.start",
                              "A.update", "B.update", "A.late_update", "B.late_update"}));
}

TEST_F(Lifecycle, ComponentAddedToAnActiveObjectWakesAtOnceAndStartsNextStartStep) {
    first_frame([&](SceneBuilder& b) { b.object("A"); });
    traced(*w.find("A"), "Added");
    EXPECT_EQ(take(), (Entries{"Added.awake", "Added.on_enable"}));
    EXPECT_EQ(frame(), (Entries{"Added.start", "Added.update", "Added.late_update"}));
}

TEST_F(Lifecycle, DestroyedObjectGetsNoMoreHooksAndGoesAtTheEndOfTheFrame) {
    first_frame([&](SceneBuilder& b) {
        SceneObject& a = b.object("A");
        traced(a, "A");
        traced(b.object("Child", &a), "Child");
        SceneObject& sleeping = b.object("Sleeping", &a);
        sleeping.set_active(false);
        traced(sleeping, "Sleeping");
        traced(b.object("B"), "B");
    });
    WeakRef<SceneObject> a_ref(w.find("A"));
    WeakRef<Tracer> child_ref(w.find("Child")->get_component<Tracer>());
    w.find("B")->get_component<Tracer>()->on("update", [&](Tracer& t) {
        t.world().destroy(*a_ref);
        // Doomed: look-ups skip it at once, references reach it until the end of the frame.
        EXPECT_EQ(t.world().find("A"), nullptr);
        EXPECT_EQ(t.world().find("Child"), nullptr);
        EXPECT_NE(a_ref.get(), nullptr);
    });
    // A updates before B dooms it; no late_update afterwards; the never-woken child gets no on_destroy.
    EXPECT_EQ(frame(), (Entries{"A.update", "Child.update", "B.update", "B.late_update", "A.on_disable",
                                "A.on_destroy", "Child.on_disable", "Child.on_destroy"}));
    EXPECT_EQ(a_ref.get(), nullptr);
    EXPECT_EQ(child_ref.get(), nullptr);
    EXPECT_EQ(w.find_any("Sleeping"), nullptr);
}

TEST_F(Lifecycle, TriggerCallbacksReachStartedComponentsEnabledOrNot) {
    first_frame([&](SceneBuilder& b) {
        SceneObject& a = b.object("A");
        traced(a, "A1");
        traced(a, "A2").set_enabled(false);
        b.object("Other");
    });
    SceneObject& a = *w.find("A");
    a.get_components<Tracer>()[1]->set_enabled(true);  // starts next frame, then is disabled again
    w.step_frames(1);
    a.get_components<Tracer>()[1]->set_enabled(false);
    take();
    w.world().deliver_trigger_enter(a, *w.find("Other"));
    EXPECT_EQ(take(), (Entries{"A1.on_trigger_enter", "A2.on_trigger_enter"}));
    w.find("Other")->set_active(false);
    w.world().deliver_trigger_enter(a, *w.find_any("Other"));
    EXPECT_EQ(take(), Entries{});
}

}  // namespace
}  // namespace hero_city
