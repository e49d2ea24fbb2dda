// Weak references: the moment they start reading as none, and how copies of them and of the
// objects holding them behave.
#include <gtest/gtest.h>

#include "support/hook_trace.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

/// Holds the kinds of reference a script keeps, as authored fields so that copies remap them.
class Holder final : public Component {
public:
    WeakRef<SceneObject> Inside;  ///< a part of the holder's own tree
    WeakRef<SceneObject> Outside;
    WeakRef<Holder> Self;

    template <class V>
    void visit_fields(V& v) {
        v(Inside, "Inside");
        v(Outside, "Outside");
        v(Self, "Self");
    }
};

/// Every kind of handle to one object: the object, its child, its component, and a copy and a
/// base-type conversion of the component reference.
struct Handles {
    WeakRef<SceneObject> object;
    WeakRef<SceneObject> child;
    WeakRef<Tracer> component;
    WeakRef<Tracer> copied;
    WeakRef<Component> as_base;

    explicit Handles(SceneObject& o)
        : object(o), child(o.children().at(0)), component(o.get_component<Tracer>()) {
        copied = component;
        as_base = component;
    }
    /// How many of the five still reach their target.
    int live() const {
        return (object ? 1 : 0) + (child ? 1 : 0) + (component ? 1 : 0) + (copied ? 1 : 0) +
               (as_base ? 1 : 0);
    }
};

/// A scene with "Target" (a child "Part" and a traced component) and, made after it, "Watcher",
/// whose late update runs after every other script of the frame.
struct Stage {
    HookTrace trace;
    TestWorld w;
    Tracer* watcher = nullptr;

    Stage() {
        w.load_scene("Test", [this](SceneBuilder& b) {
            SceneObject& target = b.object("Target");
            target.add_component<Tracer>(trace, "Target");
            b.object("Part", &target);
            b.object("Watcher").add_component<Tracer>(trace, "Watcher");
        });
        watcher = w.find("Watcher")->get_component<Tracer>();
    }
    SceneObject& target() { return *w.find("Target"); }

    /// Steps until the handles read as none: the frames stepped before the one they went in, or -1
    /// after `limit` frames. On the way, checks that they all reach their targets in step 9 of every
    /// frame and that they all go together.
    int frames_until_gone(const Handles& h, int limit) {
        int live_in_late_update = -1;
        watcher->on("late_update", [&](Tracer&) { live_in_late_update = h.live(); });
        int gone_after = -1;
        for (int frame = 0; frame < limit && gone_after < 0; ++frame) {
            w.step_frames(1);
            EXPECT_EQ(live_in_late_update, 5) << "frame " << frame;
            if (h.live() == 0) {
                gone_after = frame;
            } else {
                EXPECT_EQ(h.live(), 5) << "frame " << frame;
            }
        }
        watcher->on("late_update", nullptr);
        return gone_after;
    }
};

struct DelayCase {
    std::vector<double> delays;  // destructions asked for in one update, in this order; < 0: at once
    int frames_later;            // frame the handles read as none, counted from the asking frame
    const char* why;
};

TEST(WeakRefs, ReadAsNoneFromTheDestructionStepOfTheFrameTheTargetGoes) {
    const DelayCase cases[] = {
        {{-1.0}, 0, "destroyed now: at the end of this frame"},
        {{0.0}, 0, "no delay"},
        {{1.0 / 60.0}, 1, "one frame's worth of game time"},
        {{0.5}, 30, "half a second at 1/60 s frames"},
        {{1.0, 0.5}, 30, "the earlier of two delayed destructions"},
        {{0.5, -1.0}, 0, "destroyed now while a delayed destruction waits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Stage s;
        const Handles h(s.target());
        s.watcher->on("update", [&](Tracer& t) {
            for (double delay : c.delays) {
                if (delay < 0.0) {
                    t.world().destroy(*h.object);
                } else {
                    t.world().destroy(*h.object, delay);
                }
            }
            t.on("update", nullptr);
        });
        EXPECT_EQ(s.frames_until_gone(h, 100), c.frames_later);
        EXPECT_EQ(s.w.find_any("Target"), nullptr);
        EXPECT_EQ(s.w.find_any("Part"), nullptr);
        s.w.step_frames(40);  // a delayed destruction left over finds nothing to do
        EXPECT_NE(s.w.find("Watcher"), nullptr);
    }
}

TEST(WeakRefs, SceneLoadEndsReferencesToTheOldSceneBeforeTheNewOneWakes) {
    Stage s;
    SceneObject& keeper = s.w.world().create_object("Keeper");
    SceneObject& kept_child = s.w.world().create_object("KeptChild");
    kept_child.set_parent(&keeper);
    Holder& holder = keeper.add_component<Holder>();
    holder.Inside = kept_child;
    holder.Outside = s.target();
    holder.Self = holder;
    s.w.world().keep_across_scene_loads(keeper);
    const Handles h(s.target());

    int live_at_new_awake = -1;
    s.w.world().register_scene("Next", [&](SceneBuilder& b) {
        b.object("Newcomer").add_component<Tracer>(s.trace, "New").on("awake", [&](Tracer&) {
            live_at_new_awake = h.live();
        });
    });
    s.w.world().load_scene("Next");
    EXPECT_EQ(h.live(), 5) << "the old scene runs on until the next frame";
    s.w.step_frames(1);
    EXPECT_EQ(live_at_new_awake, 0);
    EXPECT_EQ(h.live(), 0);
    EXPECT_TRUE(holder.Outside.is_none());
    EXPECT_EQ(holder.Inside.get(), &kept_child) << "a survivor's own tree stays reachable";
    EXPECT_EQ(holder.Self.get(), &holder);
}

TEST(WeakRefs, CopiesReachWhatTheirSourceReaches) {
    Stage s;
    World& world = s.w.world();
    SceneObject& original = world.create_object("Template");
    SceneObject& barrel = world.create_object("Barrel");
    barrel.set_parent(&original);
    Holder& source = original.add_component<Holder>();
    source.Inside = barrel;
    source.Outside = s.target();
    source.Self = source;
    const WeakRef<SceneObject> original_inside = source.Inside;
    const WeakRef<Component> original_self = source.Self;

    SceneObject& copy = world.instantiate(original, {}, Quat{});
    Holder& copied = *copy.get_component<Holder>();
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_EQ(copied.Inside.get(), copy.children()[0]);
    EXPECT_EQ(copied.Self.get(), &copied);
    EXPECT_EQ(copied.Outside.get(), &s.target());

    // The template goes: handles into it go with it, the copy's own parts stay.
    world.destroy(original);
    s.w.step_frames(1);
    EXPECT_TRUE(original_inside.is_none());
    EXPECT_TRUE(original_self.is_none());
    EXPECT_EQ(copied.Inside.get(), copy.children()[0]);
    EXPECT_EQ(copied.Self.get(), &copied);

    // Something outside the tree goes: the copy's reference to it reads as none, and so does any
    // reference copied or converted from it afterwards.
    world.destroy(s.target());
    s.w.step_frames(1);
    EXPECT_TRUE(copied.Outside.is_none());
    const WeakRef<SceneObject> late_copy = copied.Outside;
    EXPECT_EQ(late_copy, nullptr);
    EXPECT_EQ(late_copy, original_inside) << "two references to gone targets are equal";
    EXPECT_NE(copied.Inside, late_copy);
}

}  // namespace
}  // namespace hero_city
