// Look-ups by name, tag and type: what they skip, the order they scan, and what a miss gives.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/component_look_up.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// A Beacon is also a Marker, so look-ups for Marker return both kinds while look-ups for Beacon
// pass over plain Markers. No test attaches an Unused to an object, which makes a look-up for it a
// sure miss.
class Marker : public Component {};
class Beacon final : public Marker {};
class Unused final : public Component {};

// Keeps order and repeats, so one comparison checks both and a failure prints names instead of
// addresses. Every pointer is dereferenced, so none may be null or already freed.
std::vector<std::string> names_of(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> out;
    for (const SceneObject* o : objects)
        out.push_back(o->name());
    return out;
}

// Gives the name of each component's owner, so an object with two matching components appears
// twice. A vector of SceneObject pointers fits this template too, but overload resolution prefers
// the non-template version above.
template <class T>
std::vector<std::string> names_of(const std::vector<T*>& components) {
    std::vector<std::string> out;
    for (const T* c : components)
        out.push_back(c->object().name());
    return out;
}

/// Two objects alike in name, tag and component type; the first one made is the one a case hides,
/// so every look-up must fall through to the second.
struct Twins {
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
};

// The pointers are filled in by the builder callback and point at objects owned by the world, so
// they are good only while that world lives and the objects have not been freed.
Twins load_twins(TestWorld& w) {
    Twins twins;
    w.load_scene("Test", [&twins](SceneBuilder& b) {
        SceneObject& holder = b.object("Holder");
        // Only the first twin gets a parent. Switching off or destroying the holder therefore
        // hides this one and leaves the second untouched.
        twins.first = &b.tagged("Twin", "Enemy", &holder);
        twins.first->add_component<Marker>();
        twins.second = &b.tagged("Twin", "Enemy");
        twins.second->add_component<Marker>();
    });
    return twins;
}

// One way of hiding the first twin. With object_hidden true, the look-ups by name, tag and type
// must all skip it; with it false, name and tag must still find it.
struct HideCase {
    std::function<void(World&, SceneObject& first)> hide;
    bool object_hidden;  // false: at most the type look-ups skip it
    const char* why;
};

TEST(LookUps, SkipWhatIsHiddenAndFindTheNextMatch) {
    const HideCase cases[] = {
        {[](World&, SceneObject&) {}, false, "nothing hidden: the first made wins"},
        {[](World&, SceneObject& o) { o.set_active(false); }, true, "own flag off"},
        {[](World&, SceneObject& o) { o.parent()->set_active(false); }, true, "parent inactive"},
        {[](World& w, SceneObject& o) { w.destroy(o); }, true, "destroyed this frame"},
        {[](World& w, SceneObject& o) { w.destroy(*o.parent()); }, true, "parent destroyed this frame"},
        {[](World& w, SceneObject& o) {
             // The grave is doomed before the twin is put under it, so the twin has to count as
             // destroyed through its new parent, although it was no child when destroy was called.
             SceneObject& grave = w.create_object("Grave");
             w.destroy(grave);
             o.set_parent(&grave);
         },
         true, "put under an object already destroyed this frame"},
        {[](World&, SceneObject& o) { o.get_component<Marker>()->set_enabled(false); }, false,
         "component disabled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        const auto [a, b] = load_twins(w);
        World& world = w.world();
        c.hide(world, *a);
        // Read after the change but before any frame step, while even a destroyed twin still
        // exists. This get_component must also return a disabled marker, or the next line would
        // dereference null.
        Marker* const a_marker = a->get_component<Marker>();
        Marker* const b_marker = b->get_component<Marker>();
        // Type look-ups skip more than the others. With just the component disabled, object_hidden
        // is false and type_hidden is true, so find("Twin") still gives a while
        // find_object_of_type<Marker>() gives b_marker.
        const bool type_hidden = c.object_hidden || !a_marker->enabled();

        // At once in the frame of the change, and again after that frame's destruction step.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "same frame" : "next frame");
            EXPECT_EQ(world.find("Twin"), c.object_hidden ? b : a);
            EXPECT_EQ(world.find_with_tag("Enemy"), c.object_hidden ? b : a);
            // The parentheses around the two-element list keep the preprocessor from taking its
            // comma as a separator between macro arguments.
            EXPECT_EQ(world.find_all_with_tag("Enemy"),
                      c.object_hidden ? std::vector<SceneObject*>{b} : (std::vector<SceneObject*>{a, b}));
            EXPECT_EQ(world.find_object_of_type<Marker>(), type_hidden ? b_marker : a_marker);
            EXPECT_EQ(world.find_objects_of_type<Marker>(), type_hidden
                                                                ? std::vector<Marker*>{b_marker}
                                                                : (std::vector<Marker*>{a_marker, b_marker}));
            // Doomed cases end after one pass, because the step frees a and its marker. The
            // closing check uses find_any, which reaches inactive objects as well, since find
            // would give b even if a were merely hidden.
            if (a->doomed()) {
                w.step_frames(1);
                EXPECT_EQ(w.find_any("Twin"), b) << "the hidden twin went at the end of the frame";
                break;  // `a` points at nothing from here on
            }
            w.step_frames(1);
        }
    }
}

// The near misses differ from the stored "Twin" and "Enemy" only in case or by a trailing space,
// so trimming or case folding in a look-up would turn one of them into a hit.
TEST(LookUps, AMissGivesNoneAndNamesAndTagsMatchExactly) {
    TestWorld w;
    load_twins(w);
    World& world = w.world();
    EXPECT_EQ(world.find("Nobody"), nullptr);
    EXPECT_EQ(world.find("twin"), nullptr);
    EXPECT_EQ(world.find("Twin "), nullptr);
    EXPECT_EQ(world.find_with_tag("enemy"), nullptr) << "tags are case-sensitive";
    EXPECT_TRUE(world.find_all_with_tag("ENEMY").empty());
    EXPECT_EQ(world.find_object_of_type<Unused>(), nullptr);
    EXPECT_TRUE(world.find_objects_of_type<Unused>().empty());
    EXPECT_EQ(world.find_object_of_type<Beacon>(), nullptr) << "a base-type component is no Beacon";
}

// The expected names are in look-up order and must not be empty: the test reads the front of the
// list and dereferences what find_with_tag returns.
struct RetagCase {
    std::function<void(World&, SceneObject& a, SceneObject& b)> change;
    std::vector<std::string> enemies;
    const char* why;
};

TEST(LookUps, ByTagFollowTagsAsTheyChange) {
    // "A" and "C" are tagged "Enemy", "B" between them is not.
    const RetagCase cases[] = {
        {[](World&, SceneObject&, SceneObject& b) { b.set_tag("Enemy"); },
         {"A", "B", "C"},
         "an older object tagged later keeps its place in creation order"},
        {[](World&, SceneObject& a, SceneObject&) { a.set_tag("Enemy"); },
         {"A", "C"},
         "the same tag again is still one entry"},
        {[](World& w, SceneObject& a, SceneObject&) {
             // Checked inside the change because the outer loop looks only at "Enemy": the new tag
             // must work at once, just as the old one must stop matching.
             a.set_tag("Friend");
             EXPECT_EQ(w.find_with_tag("Friend"), &a);
         },
         {"C"},
         "tagged otherwise"},
        {[](World&, SceneObject& a, SceneObject&) { a.set_tag(""); }, {"C"}, "untagged"},
        {[](World& w, SceneObject& a, SceneObject&) { w.instantiate(a, Vec3{}, Quat{}); },
         {"A", "C", "A"},
         "a copy carries the tag and comes last"},
        {[](World& w, SceneObject& a, SceneObject& b) {
             // Removal and tagging fall in the same frame. B was created before C, so it must lead
             // the list although it got the tag last.
             w.destroy(a);
             b.set_tag("Enemy");
         },
         {"B", "C"},
         "destroyed, and gone for good once freed"},
    };
    for (const RetagCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        SceneObject* a = nullptr;
        SceneObject* b = nullptr;
        // Creation order is A, B, C. Tagging B later must give A, B, C; a tag list that merely
        // appended would give A, C, B.
        w.load_scene("Tags", [&](SceneBuilder& builder) {
            a = &builder.tagged("A", "Enemy");
            b = &builder.object("B");
            builder.tagged("C", "Enemy");
        });
        c.change(w.world(), *a, *b);
        // The first pass sees the change at once, the second after a frame has ended. Neither a
        // nor b is used in here, since one case has freed a by the second pass.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "same frame" : "next frame");
            EXPECT_EQ(names_of(w.world().find_all_with_tag("Enemy")), c.enemies);
            EXPECT_EQ(w.world().find_with_tag("Enemy")->name(), c.enemies.front());
            w.step_frames(1);
        }
    }
}

TEST(LookUpOrder, SurvivorsFirstThenTheSceneInBuilderOrderThenObjectsMadeLater) {
    TestWorld w;
    // This object has the same tag and component type as the rest, so if it outlived the next load
    // it would show up in the lists below.
    w.load_scene("Before", [](SceneBuilder& b) { b.tagged("Lost", "Enemy").add_component<Marker>(); });
    SceneObject& keeper = w.world().create_object("Keeper");
    keeper.set_tag("Enemy");
    keeper.add_component<Marker>();
    // Must come before the second load, which would otherwise drop the keeper along with the first
    // scene.
    w.world().keep_across_scene_loads(keeper);

    w.load_scene("After", [](SceneBuilder& b) {
        SceneObject& squad = b.tagged("Squad", "Enemy");
        squad.add_component<Beacon>();
        b.tagged("Scout", "Enemy", &squad).add_component<Marker>();
        SceneObject& tank = b.tagged("Tank", "Enemy");
        // Two matches on one object: the Marker look-up lists "Tank" twice, the Beacon look-up
        // once, and the tag look-up once.
        tank.add_component<Marker>();
        tank.add_component<Beacon>();
    });
    SceneObject& late = w.world().create_object("Late");
    late.set_tag("Enemy");
    late.add_component<Beacon>();

    const std::vector<std::string> order{"Keeper", "Squad", "Scout", "Tank", "Late"};
    EXPECT_EQ(names_of(w.world().find_all_with_tag("Enemy")), order);
    EXPECT_EQ(w.world().find_with_tag("Enemy"), &keeper);
    // Components of one object in the order they were added; a derived type counts as its base.
    EXPECT_EQ(names_of(w.world().find_objects_of_type<Marker>()),
              (std::vector<std::string>{"Keeper", "Squad", "Scout", "Tank", "Tank", "Late"}));
    EXPECT_EQ(names_of(w.world().find_objects_of_type<Beacon>()),
              (std::vector<std::string>{"Squad", "Tank", "Late"}));
    // The keeper comes first overall but holds only a plain Marker, so the first Beacon is the one
    // on Squad.
    EXPECT_EQ(w.world().find_object_of_type<Beacon>(), w.find("Squad")->get_component<Beacon>());
}

TEST(ComponentLookUp, GivesTheFirstAddedEnabledOrNotActiveOrNot) {
    TestWorld w;
    Beacon* on_root = nullptr;
    Marker* disabled = nullptr;
    Beacon* on_middle = nullptr;
    w.load_scene("Test", [&](SceneBuilder& b) {
        SceneObject& root = b.object("Root");
        on_root = &root.add_component<Beacon>();
        SceneObject& middle = b.object("Middle", &root);
        // With Middle inactive, Leaf below it is hidden as well. World look-ups by name would skip
        // both, which is why the test fetches them through find_any; the component look-ups must
        // work on them regardless.
        middle.set_active(false);
        disabled = &middle.add_component<Marker>();
        disabled->set_enabled(false);
        on_middle = &middle.add_component<Beacon>();
        b.object("Leaf", &middle);
    });
    SceneObject& middle = *w.find_any("Middle");
    SceneObject& leaf = *w.find_any("Leaf");

    EXPECT_EQ(middle.get_component<Marker>(), disabled) << "disabled, inactive, but added first";
    EXPECT_EQ(middle.get_component<Beacon>(), on_middle);
    EXPECT_EQ(middle.get_components<Marker>(), (std::vector<Marker*>{disabled, on_middle}));
    // The plain look-up stays on the object itself and does not climb to Middle, even though a
    // match is waiting there.
    EXPECT_EQ(leaf.get_component<Marker>(), nullptr);
    // Nearest first: the leaf has none and its parent has one, so the root's is not reached.
    EXPECT_EQ(leaf.get_component_in_parent<Beacon>(), on_middle);
    EXPECT_EQ(middle.get_component_in_parent<Beacon>(), on_middle) << "itself before its parent";
    EXPECT_EQ(leaf.get_component_in_parent<Unused>(), nullptr);
    EXPECT_EQ(w.find("Root")->get_component_in_parent<Beacon>(), on_root);
}

TEST(ComponentLookUp, FindsAFinalTypeOnACopyAndThroughAConstType) {
    // A final type is told by its type's key, not by a cast: a copy's components, made from the
    // original's type records, must be found as the original's are.
    TestWorld w;
    Beacon* original = nullptr;
    w.load_scene("Test", [&](SceneBuilder& b) {
        SceneObject& lamp = b.object("Lamp");
        // Added ahead of the Beacon so that the look-up for the final type has to step past a
        // component that does not match.
        lamp.add_component<Marker>();
        original = &lamp.add_component<Beacon>();
    });
    SceneObject& copy = w.world().instantiate(original->object(), Vec3{1, 0, 0}, Quat{});
    Beacon* copied = copy.get_component<Beacon>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, original);
    // The copied component must name the copy as its owner, not the lamp it was made from.
    EXPECT_EQ(&copied->object(), &copy);
    EXPECT_EQ(copy.get_component<const Beacon>(), copied);
    EXPECT_EQ(copy.get_component<Unused>(), nullptr);
    EXPECT_NE(copy.get_component<Marker>(), copied) << "the plain marker was added first";
}

struct KeptLookUpCase {
    std::function<void(TestWorld&, SceneObject& child)> change;
    const char* own;        // the object holding what the look-up of the child alone finds; none: ""
    const char* in_parent;  // the same looking through its ancestors too
    const char* why;
};

TEST(KeptComponentLookUp, FindsWhatAFreshLookFindsAfterTheWorldChangesShape) {
    // "Child" under "Parent", which holds a Marker; "Other" holds a Beacon (a Marker too).
    const KeptLookUpCase cases[] = {
        {[](TestWorld&, SceneObject&) {}, "", "Parent", "nothing changed"},
        {[](TestWorld&, SceneObject& child) { child.add_component<Beacon>(); }, "Child", "Child",
         "a marker added to the child itself"},
        {[](TestWorld& w, SceneObject& child) { child.set_parent(w.find("Other")); }, "", "Other",
         "the child put under another parent"},
        {[](TestWorld& w, SceneObject& child) {
             // The child is detached first, because destroying the parent would otherwise take it
             // along. The frame step then frees the parent's Marker, so an answer remembered from
             // before would point at freed memory.
             child.set_parent(nullptr);
             w.world().destroy(*w.find("Parent"));
             w.step_frames(1);
         },
         "", "", "the parent that held it taken apart from the child and freed"},
    };
    for (const KeptLookUpCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        SceneObject* child = nullptr;
        w.load_scene("Test", [&](SceneBuilder& b) {
            SceneObject& parent = b.object("Parent");
            parent.add_component<Marker>();
            child = &b.object("Child", &parent);
            b.object("Other").add_component<Beacon>();
        });
        // Both look-ups are asked once before the change and again after it. Without that first
        // call they would have no earlier answer to outdate, and the cases would test nothing but
        // a fresh search.
        ComponentLookUp<Marker, LookUpReach::Own> own;
        ComponentLookUp<Marker, LookUpReach::OwnOrAncestors> in_parent;
        ASSERT_EQ(own.of(*child), nullptr);
        ASSERT_EQ(in_parent.of(*child), w.find("Parent")->get_component<Marker>());
        c.change(w, *child);
        // Turns a miss into an empty string so it can be compared with the "" in the table.
        const auto holder = [](const Marker* m) { return m != nullptr ? m->object().name() : std::string(); };
        EXPECT_EQ(holder(own.of(*child)), c.own);
        EXPECT_EQ(holder(in_parent.of(*child)), c.in_parent);
        // The names above show only which object was found. Comparing pointers with a fresh search
        // also pins down which component on it.
        EXPECT_EQ(own.of(*child), child->get_component<Marker>());
        EXPECT_EQ(in_parent.of(*child), child->get_component_in_parent<Marker>());
    }
}

}  // namespace
}  // namespace hero_city

namespace hero_city {
namespace {

// One change to a settled world, and whether the roster version must differ one frame later.
struct RosterChange {
    const char* what;
    std::function<void(World&, SceneObject& held)> change;
    bool moves_version;
};

// A service that lists what it draws rebuilds only when the version moves: each change that adds,
// removes or hides something must move it, and a mere move must not.
TEST(LookUps, TheRosterVersionMovesWhenWhatIsThereChangesAndOnlyThen) {
    const RosterChange changes[] = {
        {"nothing", [](World&, SceneObject&) {}, false},
        {"moved",
         [](World&, SceneObject& o) {
             o.set_position(Vec3{3, 4, 5});
         },
         false},
        {"created", [](World& w, SceneObject&) { w.create_object("New"); }, true},
        {"deactivated", [](World&, SceneObject& o) { o.set_active(false); }, true},
        {"parent deactivated", [](World&, SceneObject& o) { o.parent()->set_active(false); }, true},
        {"destroyed", [](World& w, SceneObject& o) { w.destroy(o); }, true},
        {"component disabled", [](World&, SceneObject& o) { o.get_component<Marker>()->set_enabled(false); },
         true},
    };
    for (const RosterChange& c : changes) {
        SCOPED_TRACE(c.what);
        TestWorld w;
        SceneObject* held = nullptr;
        w.load_scene("Test", [&held](SceneBuilder& b) {
            // Held needs a parent of its own for the case that deactivates the parent.
            held = &b.object("Held", &b.object("Holder"));
            held->add_component<Marker>();
        });
        // Lets the frame of the load finish before the version is read, so that a late effect of
        // loading is not blamed on the change.
        w.step_frames(1);
        const std::uint64_t before = w.world().roster_version();
        c.change(w.world(), *held);
        // Gives a destruction its end of frame. In the "nothing" case it also shows that a passing
        // frame alone leaves the version as it was.
        w.step_frames(1);
        // Tests only for a difference, so a change may move the version by more than one step.
        EXPECT_EQ(w.world().roster_version() != before, c.moves_version);
    }
}

TEST(LookUps, AnInactiveObjectActivatedAgainMovesTheRosterVersion) {
    TestWorld w;
    SceneObject* held = nullptr;
    w.load_scene("Test", [&held](SceneBuilder& b) {
        held = &b.object("Held");
        held->set_active(false);
    });
    const std::uint64_t before = w.world().roster_version();
    held->set_active(true);
    // No frame is stepped in between: activation must move the version immediately.
    EXPECT_NE(w.world().roster_version(), before);
    std::vector<SceneObject*> all;
    // The form that fills a caller's vector must list the same objects in the same order as the
    // one that returns a list.
    w.world().all_objects(all);
    EXPECT_EQ(names_of(all), names_of(w.world().all_objects()));
}

}  // namespace
}  // namespace hero_city
