// Lifecycle hooks: which hooks run, in which order, in which frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/hook_trace.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

using Entries = std::vector<std::string>;

// Gives each test a world and one shared trace. The usual pattern is to build a scene, take the
// hooks of its first frame, change something, and compare what the next call or frame adds.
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
    // Returns the entries and empties the trace, so each comparison covers just what has happened
    // since the previous one.
    Entries take() {
        Entries out = trace.entries;
        trace.clear();
        return out;
    }

    // Declared before the world so that it is destroyed after it; the hooks that run while the
    // world goes down still have somewhere to write.
    HookTrace trace;
    TestWorld w;
};

TEST_F(Lifecycle, SceneLoadWakesInBuilderOrderThenStartsThenUpdates) {
    Entries first = first_frame([&](SceneBuilder& b) {
        SceneObject& a = b.object("A");
        traced(a, "A");
        traced(b.object("B", &a), "B");
        SceneObject& c = b.object("C");
        // Switched off while the scene is being built, so C has no hooks at all in the first
        // frame.
        c.set_active(false);
        traced(c, "C");
        traced(b.object("D"), "D");
    });
    // Awake and on_enable run as a pair for each component before the next one wakes. Start,
    // update and late_update are separate passes, so every start is over before the first update.
    EXPECT_EQ(first, (Entries{"A.awake", "A.on_enable", "B.awake", "B.on_enable", "D.awake", "D.on_enable",
                              "A.start", "B.start", "D.start", "A.update", "B.update", "D.update",
                              "A.late_update", "B.late_update", "D.late_update"}));
    EXPECT_EQ(frame(), (Entries{"A.update", "B.update", "D.update", "A.late_update", "B.late_update",
                                "D.late_update"}));

    // An object that starts inactive wakes at its first activation, inside the call.
    w.find_any("C")->set_active(true);
    EXPECT_EQ(take(), (Entries{"C.awake", "C.on_enable"}));
    // C woke last but updates between B and D: the passes go by creation order, not by the time of
    // waking.
    EXPECT_EQ(frame(), (Entries{"C.start", "A.update", "B.update", "C.update", "D.update", "A.late_update",
                                "B.late_update", "C.late_update", "D.late_update"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButWaitsForEnableToStart) {
    // Disabled during the build, so the scene load still gives it an awake but no on_enable and no
    // start.
    first_frame([&](SceneBuilder& b) { traced(b.object("A"), "A").set_enabled(false); });
    EXPECT_EQ(frame(), Entries{});
    // The awake ran at scene load even though the component was disabled.
    Tracer* a = w.find("A")->get_component<Tracer>();
    a->set_enabled(true);
    EXPECT_EQ(take(), Entries{"A.on_enable"});
    // The start that was held back comes in the first start step after enabling, and the update
    // follows in the same frame.
    EXPECT_EQ(frame(), (Entries{"A.start", "A.update", "A.late_update"}));
}

TEST_F(Lifecycle, DeactivationAndReactivationRunOnlyEnableHooks) {
    first_frame([&](SceneBuilder& b) {
        SceneObject& parent = b.object("P");
        traced(parent, "P");
        traced(b.object("K", &parent), "K");
    });
    SceneObject* parent = w.find("P");
    // The change reaches K through its parent, and the parent's hook runs before the child's.
    parent->set_active(false);
    EXPECT_EQ(take(), (Entries{"P.on_disable", "K.on_disable"}));
    EXPECT_FALSE(w.find_any("K")->active_in_hierarchy());
    EXPECT_EQ(frame(), Entries{});
    parent->set_active(false);  // no change: nothing runs
    EXPECT_EQ(take(), Entries{});
    parent->set_active(true);
    // There is no second awake here, since both components woke when the scene was loaded.
    EXPECT_EQ(take(), (Entries{"P.on_enable", "K.on_enable"}));
}

TEST_F(Lifecycle, AwakeThatDeactivatesItsObjectSkipsEnableAndDefersTheRest) {
    Entries first = first_frame([&](SceneBuilder& b) {
        SceneObject& a = b.object("A");
        traced(a, "A1").on("awake", [](Tracer& t) { t.object().set_active(false); });
        traced(a, "A2");
    });
    // A2 hasn't even had its awake, because the object was already inactive when its turn came.
    EXPECT_EQ(first, Entries{"A1.awake"});
    w.find_any("A")->get_component<Tracer>()->on("awake", nullptr);
    w.find_any("A")->set_active(true);
    // A1 goes on where it stopped and gets its on_enable without another awake, while A2 goes
    // through both hooks for the first time.
    EXPECT_EQ(take(), (Entries{"A1.on_enable", "A2.awake", "A2.on_enable"}));
}

TEST_F(Lifecycle, ComponentEnabledDuringUpdateWaitsForTheNextFrame) {
    first_frame([&](SceneBuilder& b) {
        traced(b.object("A"), "A");
        traced(b.object("B"), "B");
    });
    Tracer* a = w.find("A")->get_component<Tracer>();
    Tracer* bt = w.find("B")->get_component<Tracer>();
    // B has already started in the first frame, so enabling it again can't bring a start into the
    // entries below.
    bt->set_enabled(false);
    take();
    a->on("update", [bt](Tracer&) { bt->set_enabled(true); });
    // B comes after A and is enabled before its turn, yet it gets no update in this pass. The late
    // pass begins afterwards and includes it.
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
    // Enabling waits for the next pass, but disabling works at once: B loses the update it was
    // about to get and its late_update as well.
    EXPECT_EQ(frame(), (Entries{"A.update", "B.on_disable", "A.late_update"}));
}

TEST_F(Lifecycle, StartThatEnablesAnEarlierComponentStartsItInTheSameStep) {
    Entries first = first_frame([&](SceneBuilder& b) {
        Tracer& earlier = traced(b.object("A"), "A");
        earlier.set_enabled(false);
        // Holding a reference to the other tracer is fine here, because both components live until
        // the scene ends.
        traced(b.object("B"), "B").on("start", [&earlier](Tracer&) { earlier.set_enabled(true); });
    });
    // The start step has already passed A's place when B enables it. A must still start before the
    // updates, or it would get an update without ever having started.
    EXPECT_EQ(first, (Entries{"A.awake", "B.awake", "B.on_enable", "B.start", "A.on_enable", "A.start",
                              "A.update", "B.update", "A.late_update", "B.late_update"}));
}

TEST_F(Lifecycle, ComponentAddedToAnActiveObjectWakesAtOnceAndStartsNextStartStep) {
    // The object has no component yet, so everything traced afterwards belongs to the one added at
    // run time.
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
        // It has never been active, so its component hasn't woken and must go without any hook.
        sleeping.set_active(false);
        traced(sleeping, "Sleeping");
        traced(b.object("B"), "B");
    });
    // Weak references let the test ask after the objects once they have been freed; a plain
    // pointer would dangle by then.
    WeakRef<SceneObject> a_ref(w.find("A"));
    WeakRef<Tracer> child_ref(w.find("Child")->get_component<Tracer>());
    w.find("B")->get_component<Tracer>()->on("update", [&](Tracer& t) {
        // This dooms the whole tree below A, which is why the child can't be found either.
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

TEST_F(Lifecycle, DeactivationReachesEveryChildStillAChildAtItsTurn) {
    // Each case deactivates P, whose children K1, K2, K3 trace their hooks; K1's on_disable moves
    // something. "R" is a root object that starts outside P.
    struct MoveCase {
        const char* moved;     // the object K1's on_disable moves
        bool under_p;          // moved under P (else to the root)
        Entries hooks;         // what the deactivation runs
        Entries still_active;  // objects active in the hierarchy afterwards
        const char* why;
    };
    // In the first case K1 leaves the list of children while that list is being walked, so a walk
    // by index would step over K2. In the last case R goes inactive as it is put under P, and the
    // walk must not disable it a second time when it gets there.
    const MoveCase cases[] = {
        {"K1",
         false,
         {"K1.on_disable", "K1.on_enable", "K2.on_disable", "K3.on_disable"},
         {"K1", "R"},
         "a child leaving for the root takes no sibling's turn"},
        {"K2",
         false,
         {"K1.on_disable", "K3.on_disable"},
         {"K2", "R"},
         "a sibling moved away before its turn is no longer a child"},
        {"R",
         true,
         {"K1.on_disable", "R.on_disable", "K2.on_disable", "K3.on_disable"},
         {},
         "an object put under the inactive parent leaves once"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        HookTrace hooks;  // outlives the world's last hooks
        TestWorld world;
        world.load_scene("Test", [&](SceneBuilder& b) {
            SceneObject& p = b.object("P");
            for (const char* name : {"K1", "K2", "K3"})
                b.object(name, &p).add_component<Tracer>(hooks, name);
            b.object("R").add_component<Tracer>(hooks, "R");
        });
        SceneObject* p = world.find("P");
        // Looked up while all four objects are still active, since this kind of look-up doesn't
        // find inactive ones.
        SceneObject* moved = world.find(c.moved);
        Tracer* k1 = world.find("K1")->get_component<Tracer>();
        // Moves the object while P's deactivation is still going through its children.
        k1->on("on_disable", [&](Tracer&) { moved->set_parent(c.under_p ? p : nullptr); });
        hooks.clear();
        p->set_active(false);
        // The handler refers to locals that are destroyed before the world, and K1 may get another
        // on_disable when the world goes down, so it has to be removed first.
        k1->on("on_disable", nullptr);
        EXPECT_EQ(hooks.entries, c.hooks);
        Entries active;
        for (const char* name : {"K1", "K2", "K3", "R"})
            if (world.find_any(name)->active_in_hierarchy()) active.push_back(name);
        EXPECT_EQ(active, c.still_active);
        hooks.clear();
        world.step_frames(1);
        for (const char* name : {"K1", "K2", "K3"}) {
            const bool is_active = std::find(active.begin(), active.end(), name) != active.end();
            const bool updated = std::find(hooks.entries.begin(), hooks.entries.end(),
                                           std::string(name) + ".update") != hooks.entries.end();
            // The update pass must agree with the hierarchy: a child moved out to the root goes on
            // updating, and one left under P stays silent.
            EXPECT_EQ(updated, is_active) << name << " updates exactly while active";
        }
    }
}

/// Scripts written in the habit of chaining every hook to the base class.
class ChainsToBase : public Component {
public:
    int updates = 0;
    int late_updates = 0;

protected:
    void update() override {
        // The base hook runs although this class overrides it. A world that took a call reaching
        // the base to mean "no update here" would stop updating this script after its first frame.
        Component::update();
        ++updates;
    }
    void late_update() override {
        Component::late_update();
        ++late_updates;
    }
};
/// Inherits its hooks from a script that has them.
class InheritsHooks final : public ChainsToBase {};
/// Has only a start.
class StartOnly final : public Component {
public:
    int starts = 0;

protected:
    void start() override { ++starts; }
};

TEST_F(Lifecycle, UpdatePassesFollowTheTypeNotWhatACallReached) {
    first_frame([&](SceneBuilder& b) {
        b.object("Chains").add_component<ChainsToBase>();
        b.object("Inherits").add_component<InheritsHooks>();
        b.object("Quiet").add_component<StartOnly>();
    });
    w.step_frames(4);
    for (const char* name : {"Chains", "Inherits"}) {
        SCOPED_TRACE(name);
        const auto* script = w.find(name)->get_component<ChainsToBase>();
        // One update comes from the frame that loading the scene runs, and four from the frames
        // stepped above.
        EXPECT_EQ(script->updates, 5);
        EXPECT_EQ(script->late_updates, 5);
    }
    // A type without an update still gets its start, and gets it once.
    EXPECT_EQ(w.find("Quiet")->get_component<StartOnly>()->starts, 1);
}

TEST_F(Lifecycle, DestructionHooksThatMoveObjectsUnderDoomedOnesMeetNoFreedObject) {
    first_frame([&](SceneBuilder& b) {
        SceneObject& doomed = b.object("Doomed");
        traced(doomed, "Doomed");
        traced(b.object("DoomedChild", &doomed), "DoomedChild");
        traced(b.object("Living"), "Living");
        traced(b.object("Bystander"), "Bystander");
    });
    // Both pointers are taken before anything is doomed, because look-ups would skip DoomedChild
    // afterwards.
    SceneObject* living = w.find("Living");
    SceneObject* doomed_child = w.find("DoomedChild");
    // Runs at the end of the frame, when the doomed tree is already being taken apart. That is
    // late enough for Living to have had its ordinary update and late_update.
    w.find("Doomed")->get_component<Tracer>()->on("on_destroy", [&](Tracer&) {
        living->set_parent(doomed_child);  // a living object joins a tree that is going
    });
    std::string parent_seen;
    // Reads the new parent from inside the hook. If parents were freed as soon as their own hooks
    // had run, this would touch freed memory.
    living->get_component<Tracer>()->on("on_destroy",
                                        [&](Tracer& t) { parent_seen = t.object().parent()->name(); });
    WeakRef<SceneObject> living_ref(living);
    w.world().destroy(*w.find("Doomed"));
    take();
    // Living joins the tree under DoomedChild and goes with it, so its hooks come last and still
    // form a complete pair.
    EXPECT_EQ(frame(),
              (Entries{"Living.update", "Bystander.update", "Living.late_update", "Bystander.late_update",
                       "Doomed.on_disable", "Doomed.on_destroy", "DoomedChild.on_disable",
                       "DoomedChild.on_destroy", "Living.on_disable", "Living.on_destroy"}));
    EXPECT_EQ(parent_seen, "DoomedChild") << "its new parent is still there while hooks run";
    EXPECT_TRUE(living_ref.is_none());
    // Just Bystander is left, and the next frame must run its hooks without meeting any of the
    // freed ones.
    EXPECT_EQ(w.world().all_objects().size(), 1u);
    EXPECT_EQ(frame(), (Entries{"Bystander.update", "Bystander.late_update"}));
}

TEST_F(Lifecycle, ParentThatStaysKeepsItsOtherChildrenInOrder) {
    first_frame([&](SceneBuilder& b) {
        SceneObject& p = b.object("P");
        for (const char* name : {"K1", "K2", "K3", "K4", "K5"})
            b.object(name, &p);
    });
    SceneObject* p = w.find("P");
    // K2 leaves a hole in the middle, K4 and K5 a run at the end, so closing the gaps has to cope
    // with both at once.
    w.world().destroy(*w.find("K2"));
    w.world().destroy(*w.find("K4"));
    w.world().destroy(*w.find("K5"));
    w.step_frames(1);
    Entries names;
    for (const SceneObject* child : p->children())
        names.push_back(child->name());
    EXPECT_EQ(names, (Entries{"K1", "K3"}));
    // P, K1 and K3 remain.
    EXPECT_EQ(w.world().object_count(), 3u);
}

TEST_F(Lifecycle, DestructionInWavesKeepsTheRestInCreationOrder) {
    // Each wave leaves holes in the world's lists; later waves must take exactly their own entries.
    Entries left = {"O0", "O1", "O2", "O3", "O4", "O5", "O6", "O7", "O8", "O9"};
    first_frame([&](SceneBuilder& b) {
        for (const std::string& name : left)
            traced(b.object(name), name);
    });
    // The first wave takes neighbouring pairs and leaves O0, O3, O6 and O9. The second takes one
    // from the middle and the third both ends, so positions remembered from before an earlier wave
    // would be wrong.
    const std::vector<Entries> waves = {{"O1", "O2", "O4", "O5", "O7", "O8"}, {"O3"}, {"O0", "O9"}};
    for (const Entries& wave : waves) {
        for (const std::string& name : wave)
            w.world().destroy(*w.find(name));
        w.step_frames(1);
        // Removes the names of this wave from the expected list and keeps the others in creation
        // order.
        std::erase_if(
            left, [&](const std::string& n) { return std::find(wave.begin(), wave.end(), n) != wave.end(); });
        // Drops the hooks of the destruction, so the next frame can be compared with plain
        // updates.
        take();
        Entries updates;
        for (const std::string& name : left)
            updates.push_back(name + ".update");
        for (const std::string& name : left)
            updates.push_back(name + ".late_update");
        // Comparing the whole list catches a survivor that was lost, one that runs twice and one
        // that changed its place.
        EXPECT_EQ(frame(), updates);
        for (const std::string& name : wave)
            EXPECT_EQ(w.find_any(name), nullptr) << name;
        EXPECT_EQ(w.world().object_count(), left.size());
    }
}

TEST_F(Lifecycle, ComponentsAddedToADoomedObjectGetPairedHooks) {
    for (const char* hook : {"on_disable", "on_destroy"}) {
        SCOPED_TRACE(hook);
        HookTrace hooks;  // outlives the world's last hooks
        TestWorld world;
        world.load_scene("Test", [&](SceneBuilder& b) { b.object("A").add_component<Tracer>(hooks, "A"); });
        SceneObject* a = world.find("A");
        // Adds a component to an object that is already being torn down, once while it is disabled
        // and once while it is destroyed.
        a->get_component<Tracer>()->on(
            hook, [&hooks](Tracer& t) { t.object().add_component<Tracer>(hooks, "Added"); });
        world.world().destroy(*a);
        // Destroying has only doomed A so far, so its closing hooks and the added component all
        // fall into the one frame stepped next.
        hooks.clear();
        world.step_frames(1);
        Entries added;
        // The hooks of A itself are left out; what matters is that the late arrival gets a full
        // set.
        for (const std::string& entry : hooks.entries)
            if (entry.rfind("Added.", 0) == 0) added.push_back(entry);
        // What was woken must also be closed. There is no start in between, because the frame's
        // start step is long over.
        EXPECT_EQ(added, (Entries{"Added.awake", "Added.on_enable", "Added.on_disable", "Added.on_destroy"}));
        EXPECT_EQ(world.find_any("A"), nullptr);
    }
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
    // This frame gives A2 its start. Without it the test would deliver to a component that has
    // never started.
    w.step_frames(1);
    a.get_components<Tracer>()[1]->set_enabled(false);
    take();
    w.world().deliver_trigger_enter(a, *w.find("Other"));
    // A2 is disabled at this moment and still gets the callback, so scripts can't rely on being
    // disabled to stay quiet here.
    EXPECT_EQ(take(), (Entries{"A1.on_trigger_enter", "A2.on_trigger_enter"}));
    // The other side of the contact counts too: with Other inactive nothing is delivered, although
    // A is still active.
    w.find("Other")->set_active(false);
    w.world().deliver_trigger_enter(a, *w.find_any("Other"));
    EXPECT_EQ(take(), Entries{});
}

TEST_F(Lifecycle, VeryDeepHierarchiesDeactivateAndGoWithoutRunningOutOfStack) {
    // A chain this deep walked by recursion overflows the main thread's stack.
    constexpr int kDepth = 100000;
    first_frame([&](SceneBuilder& b) {
        // Each object becomes the parent of the next, which makes one chain without branches. The
        // tracer sits on the last link, so an entry proves that the walk reached the bottom.
        SceneObject* parent = &b.object("Link");
        for (int i = 1; i < kDepth; ++i)
            parent = &b.object("Link", parent);
        traced(*parent, "Leaf");
    });
    // All links share one name. The test relies on getting the topmost, as the counts and the
    // final zero bear out.
    SceneObject* root = w.find("Link");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(w.world().object_count(), static_cast<std::size_t>(kDepth));

    root->set_active(false);
    EXPECT_EQ(take(), Entries{"Leaf.on_disable"});
    root->set_active(true);
    EXPECT_EQ(take(), Entries{"Leaf.on_enable"});

    w.world().destroy(*root);
    // The closing hooks have to reach the leaf, and freeing the links must not go down the chain
    // by recursion either.
    EXPECT_EQ(frame(), (Entries{"Leaf.on_disable", "Leaf.on_destroy"}));
    EXPECT_EQ(w.world().object_count(), 0u);
}

TEST_F(Lifecycle, ComponentDueToStartButDestroyedFirstNeverStarts) {
    // Made in an update and destroyed in the same frame: due at the next start step, freed before.
    bool made = false;
    first_frame([&](SceneBuilder& b) { traced(b.object("Maker"), "Maker"); });
    w.find("Maker")->get_component<Tracer>()->on("update", [&](Tracer& maker) {
        // The update runs again in the second frame, and without this guard it would make another
        // pair of objects.
        if (made) return;
        made = true;
        SceneObject& doomed = maker.world().create_object("Doomed");
        traced(doomed, "Doomed");
        // Waits for its start behind Doomed, so it shows that dropping the freed component doesn't
        // lose or move the next in line.
        traced(maker.world().create_object("Later"), "Later");
        maker.world().destroy(doomed);
    });
    // Doomed wakes as soon as it gets its component and is closed at the end of the same frame,
    // with no start and no update in between.
    EXPECT_EQ(frame(),
              (Entries{"Maker.update", "Doomed.awake", "Doomed.on_enable", "Later.awake", "Later.on_enable",
                       "Maker.late_update", "Doomed.on_disable", "Doomed.on_destroy"}));
    EXPECT_EQ(frame(), (Entries{"Later.start", "Maker.update", "Later.update", "Maker.late_update",
                                "Later.late_update"}));
    EXPECT_EQ(w.find_any("Doomed"), nullptr);
}

TEST_F(Lifecycle, ComponentsThatNeverBecomeDueWaitForTheirActivationToStart) {
    first_frame([&](SceneBuilder& b) {
        for (const char* name : {"A", "B", "C"}) {
            SceneObject& o = b.object(name);
            // The objects are inactive when their tracers are added, so all three wait without an
            // awake. B is never activated and must not turn up anywhere below.
            o.set_active(false);
            traced(o, name);
        }
    });
    EXPECT_EQ(frame(), Entries{});
    // C is switched on before A on purpose: the awakes follow the order of the calls, while the
    // starts in the next frame go back to creation order.
    w.find_any("C")->set_active(true);
    w.find_any("A")->set_active(true);
    EXPECT_EQ(take(), (Entries{"C.awake", "C.on_enable", "A.awake", "A.on_enable"}));
    EXPECT_EQ(frame(),
              (Entries{"A.start", "C.start", "A.update", "C.update", "A.late_update", "C.late_update"}));
}

}  // namespace
}  // namespace hero_city
