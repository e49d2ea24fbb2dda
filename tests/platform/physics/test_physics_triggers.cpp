// Trigger entries through the Bullet physics world: once per overlap, when activation and
// deactivation begin and end one, what callbacks of the same step see, and what never reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/format.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

using Events = std::vector<std::string>;

/// Writes "<frame> <own object><-<other object>" for every entry its object hears of, then runs an
/// optional action.
class EntryRecorder final : public Component {
public:
    // A recorder made this way has no list, and on_trigger_enter writes through the pointer
    // unchecked, so it must not receive an entry. The tests here pass a list each time they add
    // one.
    EntryRecorder() = default;
    explicit EntryRecorder(Events& events) : events_(&events) {}
    std::function<void(SceneObject& other)> action;

protected:
    void on_trigger_enter(SceneObject& other) override {
        // The frame number leads the text, so comparing strings checks the step as well as the
        // pair. The line is written before the action runs, so it stays in the list even when the
        // action deactivates or destroys objects.
        events_->push_back(concat(world().frame_count(), " ", object().name(), "<-", other.name()));
        if (action) action(other);
    }

private:
    // Not owned: the list must outlive the component, and several recorders share one list so that
    // their entries keep their overall order.
    Events* events_ = nullptr;
};

constexpr Vec3 kInside{0.0f, 0.0f, 0.0f};
// A 1-unit box here spans x 4.5 to 5.5, while the zone ends at x = 1, so nothing touches before a
// case moves it.
constexpr Vec3 kOutside{5.0f, 0.0f, 0.0f};

// Returns the new collider so a case can adjust it further, as the rows that set a centre do.
Collider& add_box(SceneObject& o, Vec3 size, bool trigger) {
    auto& c = o.add_component<Collider>();
    c.size = size;
    c.isTrigger = trigger;
    return c;
}

// Declared early because Action takes a Stage and the constructor of Stage takes an Action.
struct Stage;
using Action = std::function<void(Stage&)>;

/// A trigger volume "Zone" (2 units wide, at the origin) made first, then two solid 1-unit boxes
/// "Hero" and "Other" waiting outside it; each object has a recorder. `setup` runs in the scene's
/// builder, before any hook.
struct Stage {
    // Physics goes in before the scene loads, so colliders can report from the scene's own frame.
    // `setup` is held by reference only, which works because the builder runs inside load_scene:
    // play uses the object pointers straight afterwards.
    explicit Stage(const Action& setup) {
        w.install_physics();
        w.load_scene("Stage", [this, &setup](SceneBuilder& b) {
            zone = &b.object("Zone");
            hero = &b.object("Hero");
            other = &b.object("Other");
            for (SceneObject* o : {zone, hero, other})
                o->add_component<EntryRecorder>(events);
            // The order of these three calls matters: entries are delivered in the creation order
            // of the receiving colliders, so expected lists name Zone's entries first, then
            // Hero's, then Other's.
            add_box(*zone, {2, 2, 2}, true);
            add_box(*hero, {1, 1, 1}, false);
            add_box(*other, {1, 1, 1}, false);
            hero->set_position(kOutside);
            // The z offset keeps Other two units clear of Hero, whose box would otherwise fill the
            // same space.
            other->set_position(kOutside + Vec3{0, 0, 3});
            setup(*this);
        });
    }
    EntryRecorder& recorder(SceneObject* o) { return *o->get_component<EntryRecorder>(); }
    Collider& collider(SceneObject* o) { return *o->get_component<Collider>(); }

    Events events;  // declared before the world, which may still run hooks as it goes
    TestWorld w;
    // Borrowed from the world and filled by the builder. Once a case destroys an object, its
    // pointer here must not be used again.
    SceneObject* zone = nullptr;
    SceneObject* hero = nullptr;
    SceneObject* other = nullptr;
};

struct TriggerCase {
    const char* why;
    Action setup;
    std::vector<Action> frames;  // action k runs after frame k + 1 (the scene's own frame is 1), then a frame
    Events expected;
};

// As a frame action this just lets one more step pass, which shows that a lasting overlap is not
// reported again.
const Action kNothing = [](Stage&) {};
const Action kHeroIn = [](Stage& s) { s.hero->set_position(kInside); };
const Action kHeroOut = [](Stage& s) { s.hero->set_position(kOutside); };
// Other's box spans y 0 to 1, inside the zone and overlapping Hero. Both are solid, so that second
// overlap adds no entry.
const Action kBothIn = [](Stage& s) {
    s.hero->set_position(kInside);
    s.other->set_position(kInside + Vec3{0, 0.5f, 0});
};
const Events kHeroEntryInFrame2 = {"2 Zone<-Hero", "2 Hero<-Zone"};

// Each case gets a fresh world. Actions run between steps, so the first one shows its effect in
// frame 2, the second in frame 3. The list is returned by value because the Stage ends with this
// call.
Events play(const TriggerCase& c) {
    Stage s(c.setup);
    for (const Action& act : c.frames) {
        act(s);
        s.w.step_frames(1);
    }
    return s.events;
}

TEST(PhysicsTriggers, EntryTable) {
    const TriggerCase cases[] = {
        {"an overlap is reported once to both sides, in the step it begins",
         kNothing,
         {kHeroIn, kNothing, kNothing},
         kHeroEntryInFrame2},
        {"leaving and coming back is a new entry",
         kNothing,
         {kHeroIn, kHeroOut, kHeroIn},
         {"2 Zone<-Hero", "2 Hero<-Zone", "4 Zone<-Hero", "4 Hero<-Zone"}},
        {"a solid resting beside a resting volume enters it the step it moves in, however long both rested",
         kNothing,
         {kNothing, kNothing, kNothing, kHeroIn, kNothing},
         {"5 Zone<-Hero", "5 Hero<-Zone"}},
        {"a volume that leaves a resting solid and comes back to it is a new entry",
         kNothing,
         {kHeroIn, kNothing,
          [](Stage& s) {
              // The zone now spans z -6 to -4, clear of Hero at the origin. This is the third
              // action, so the overlap ends in frame 4 and the return is seen in frame 6.
              s.zone->set_position(Vec3{0, 0, -5});
          },
          kNothing, [](Stage& s) { s.zone->set_position(kInside); }, kNothing},
         {"2 Zone<-Hero", "2 Hero<-Zone", "6 Zone<-Hero", "6 Hero<-Zone"}},
        {"a scene that starts overlapped reports in its first frame",
         [](Stage& s) { s.hero->set_position(kInside); },
         {kNothing},
         {"1 Zone<-Hero", "1 Hero<-Zone"}},
        {"an object made active while inside is reported at the next step, not at once",
         [](Stage& s) {
             // Hero is inside from the start but inactive, so frames 1 and 2 are silent. It is
             // activated after frame 2 and reported in frame 3.
             s.hero->set_position(kInside);
             s.hero->set_active(false);
         },
         {kNothing, [](Stage& s) { s.hero->set_active(true); }, kNothing},
         {"3 Zone<-Hero", "3 Hero<-Zone"}},
        {"deactivating ends the overlap; active again while inside is a new entry",
         kNothing,
         {kHeroIn, [](Stage& s) { s.hero->set_active(false); }, [](Stage& s) { s.hero->set_active(true); }},
         {"2 Zone<-Hero", "2 Hero<-Zone", "4 Zone<-Hero", "4 Hero<-Zone"}},
        {"off and on again between two steps still ends the overlap",
         kNothing,
         {kHeroIn,
          [](Stage& s) {
              // No step runs between the two calls, so comparing overlaps from step to step would
              // find no change. The second entry in frame 3 requires the deactivation itself to
              // end the pair.
              s.zone->set_active(false);
              s.zone->set_active(true);
          }},
         {"2 Zone<-Hero", "2 Hero<-Zone", "3 Zone<-Hero", "3 Hero<-Zone"}},
        {"disabling a collider ends its overlaps; enabling it inside is a new entry",
         kNothing,
         {kHeroIn, [](Stage& s) { s.collider(s.hero).set_enabled(false); }, kNothing,
          [](Stage& s) { s.collider(s.hero).set_enabled(true); }},
         {"2 Zone<-Hero", "2 Hero<-Zone", "5 Zone<-Hero", "5 Hero<-Zone"}},
        {"a disabled collider entering reports nothing",
         [](Stage& s) { s.collider(s.hero).set_enabled(false); },
         {kHeroIn, kNothing},
         {}},
        {"two colliders of one object entering in one step are two entries on each side",
         [](Stage& s) {
             // Both of Hero's boxes lie inside the zone once Hero is at the origin. Entries are
             // counted per collider pair, hence two lines on each side rather than one per object.
             add_box(*s.hero, {1, 1, 1}, false).center = Vec3{0, 0.5f, 0};
         },
         {kHeroIn},
         {"2 Zone<-Hero", "2 Zone<-Hero", "2 Hero<-Zone", "2 Hero<-Zone"}},
        {"entries go out in the creation order of the receiving colliders",
         kNothing,
         {kBothIn},
         {"2 Zone<-Hero", "2 Zone<-Other", "2 Hero<-Zone", "2 Other<-Zone"}},
        {"a disabled script still hears of the entry",
         kNothing,
         {[](Stage& s) {
             // Disabled before Hero moves in, so the entry arises while the script is already off.
             s.recorder(s.zone).set_enabled(false);
             kHeroIn(s);
         }},
         kHeroEntryInFrame2},
        {"an object destroyed by an earlier callback of the step hears nothing, nor is heard of",
         [](Stage& s) {
             // The step has four entries queued. Zone hears of Hero first and destroys Other,
             // which drops both Zone<-Other and Other<-Zone and leaves Hero<-Zone. Hero enters
             // once, so Other is destroyed once.
             s.recorder(s.zone).action = [&s](SceneObject& other) {
                 if (&other == s.hero) s.w.world().destroy(*s.other);
             };
         },
         {kBothIn},
         {"2 Zone<-Hero", "2 Hero<-Zone"}},
        {"a volume that deactivates itself in its own callback: the step's other entries with it are "
         "dropped, and it reports again once active",
         [](Stage& s) {
             s.recorder(s.zone).action = [&s](SceneObject&) {
                 s.zone->set_active(false);
                 // Must stay the last statement, since it replaces the function now running, and
                 // `s` is reached through that function's capture. Without it the zone would
                 // switch itself off again in frame 3, and only Zone<-Hero would be reported
                 // there.
                 s.recorder(s.zone).action = nullptr;
             };
         },
         {kBothIn, [](Stage& s) { s.zone->set_active(true); }},
         {"2 Zone<-Hero", "3 Zone<-Hero", "3 Zone<-Other", "3 Hero<-Zone", "3 Other<-Zone"}},
        {"an object deactivated and moved away by a callback is not heard of; it stays out",
         [](Stage& s) {
             // Hero's callback comes third in the step, after both of Zone's entries, so only
             // Other<-Zone is still pending and gets dropped. The move happens while Other is
             // inactive. Activation must use the new position, or frame 3 would show an entry from
             // the old one.
             s.recorder(s.hero).action = [&s](SceneObject&) {
                 s.other->set_active(false);
                 s.other->set_position(kOutside);
             };
         },
         {kBothIn, [](Stage& s) { s.other->set_active(true); }, kNothing},
         {"2 Zone<-Hero", "2 Zone<-Other", "2 Hero<-Zone"}},
        {"at time scale 0 nothing new is reported; the entry comes with the first step after",
         kNothing,
         {[](Stage& s) {
              // Frames still count at scale 0, but frames 2 and 3 report nothing. The scale
              // returns to 1 after frame 3, so the entry carries the number 4.
              s.w.context().time_scale = 0.0f;
              kHeroIn(s);
          },
          kNothing, [](Stage& s) { s.w.context().time_scale = 1.0f; }},
         {"4 Zone<-Hero", "4 Hero<-Zone"}},
        {"two trigger volumes report each other",
         [](Stage& s) { s.collider(s.hero).isTrigger = true; },
         {kHeroIn},
         kHeroEntryInFrame2},
        {"two solid colliders never report",
         [](Stage& s) { s.collider(s.zone).isTrigger = false; },
         {kHeroIn},
         {}},
        {"a volume and a solid collider of one object never report each other",
         [](Stage& s) {
             // Hero overlaps both of Zone's boxes in frame 3, but the solid pair is silent, so
             // each side still gets one line. The idle frame before it shows that Zone's own two
             // boxes do not report each other.
             add_box(*s.zone, {1, 1, 1}, false);
         },
         {kNothing, kHeroIn},
         {"3 Zone<-Hero", "3 Hero<-Zone"}},
        {"colliders under one body never report each other",
         [](Stage& s) {
             s.hero->set_position(kInside);
             s.hero->add_component<Rigidbody>().isKinematic = true;
             SceneObject& sensor = s.w.world().create_object("Sensor");
             sensor.set_parent(s.hero);
             sensor.add_component<EntryRecorder>(s.events);
             add_box(sensor, {3, 3, 3}, true);
             // Moved far off so that Sensor and Hero's box are the only overlapping pair. Both
             // objects have recorders, so an entry on either side would show.
             s.zone->set_position(Vec3{0, 0, 40});
         },
         {kNothing},
         {}},
        {"other is the other collider's own object, a child here",
         [](Stage& s) {
             SceneObject& arm = s.w.world().create_object("Arm");
             arm.set_parent(s.hero);
             // With Hero at the origin, Arm's box spans y 0.5 to 1.5 and reaches into the zone,
             // whose top is at y = 1.
             arm.set_local_position(Vec3{0, 1, 0});
             arm.add_component<EntryRecorder>(s.events);
             add_box(arm, {1, 1, 1}, false);
             // With Hero's own collider off, the contact comes from Arm alone. Hero's recorder
             // staying silent shows that the parent is not told.
             s.collider(s.hero).set_enabled(false);
         },
         {kHeroIn},
         {"2 Zone<-Arm", "2 Arm<-Zone"}},
        {"bounding boxes that overlap are not contact: only touching shapes enter",
         [](Stage& s) {
             Collider& zone = s.collider(s.zone);
             zone.shape = ColliderShape::Sphere;
             zone.radius = 1.0f;
             s.collider(s.hero).size = Vec3{0.2f, 0.2f, 0.2f};
         },
         {[](Stage& s) {
              // Hero's nearest corner is (0.75, 0.75), about 1.06 from the centre: outside the
              // sphere of radius 1 but inside its bounding box, so nothing is reported for two
              // frames.
              s.hero->set_position(Vec3{0.85f, 0.85f, 0});
          },
          kNothing,
          [](Stage& s) {
              // The nearest corner is now (0.5, 0.5), about 0.71 from the centre, so the shapes
              // really touch.
              s.hero->set_position(Vec3{0.6f, 0.6f, 0});
          }},
         {"4 Zone<-Hero", "4 Hero<-Zone"}},
        {"the volume grows with its object's world scale",
         [](Stage& s) {
             SceneObject& stretch = s.w.world().create_object("Stretch");
             stretch.set_local_scale(Vec3{4, 1, 1});
             s.zone->set_parent(&stretch);
             s.zone->set_local_scale(Vec3{1, 1, 1});  // parenting kept its world scale; now it is stretched
         },
         {[](Stage& s) {
              // Stretched four times, the zone reaches x = 4 and overlaps Hero's box, which starts
              // at 3.7. Unstretched it would end at x = 1. Hero's waiting place, starting at 4.5,
              // is clear of it either way.
              s.hero->set_position(Vec3{4.2f, 0, 0});
          },
          kNothing},
         kHeroEntryInFrame2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Compares the whole list, so a missing, extra, repeated or reordered entry fails the
        // case.
        EXPECT_EQ(play(c), c.expected);
    }
}

TEST(PhysicsTriggers, CollidersLeaveThePhysicsWorldWithTheirObjects) {
    Events events;
    TestWorld w;
    BulletPhysicsWorld& physics = w.install_physics();
    w.load_scene("Stage", [](SceneBuilder& b) {
        add_box(b.object("A"), {1, 1, 1}, true);
        add_box(b.object("B"), {1, 1, 1}, false);
        SceneObject& idle = b.object("Idle");
        // Deactivated before its collider is added, so that collider is never part of an active
        // object. A and B, left where they were created, form the one touching pair.
        idle.set_active(false);
        add_box(idle, {1, 1, 1}, false);
    });
    EXPECT_EQ(physics.collider_count(), 2u) << "an inactive object's collider waits for activation";
    EXPECT_EQ(physics.touching_pair_count(), 1u);

    w.world().destroy(*w.find("B"));
    // The counts are read after a step, by which time B's collider and its pair with A must both
    // be gone.
    w.step_frames(1);
    EXPECT_EQ(physics.collider_count(), 1u);
    EXPECT_EQ(physics.touching_pair_count(), 0u);

    w.load_scene("Empty", [](SceneBuilder&) {});
    EXPECT_EQ(physics.collider_count(), 0u);
}

TEST(PhysicsTriggers, APhysicsWorldMadeLateTakesTheCollidersAlreadyThere) {
    Events events;
    TestWorld w;
    w.load_scene("Stage", [&events](SceneBuilder& b) {
        SceneObject& zone = b.object("Zone");
        zone.add_component<EntryRecorder>(events);
        add_box(zone, {2, 2, 2}, true);
        add_box(b.object("Hero"), {1, 1, 1}, false);
    });
    // The scene's frame has already run without physics, so no entry can carry the number 1.
    EXPECT_EQ(w.world().physics(), nullptr);
    w.install_physics();
    w.step_frames(1);
    // The overlap existed before the physics world did, yet counts as new in its first step. Hero
    // has no recorder here, so only Zone's side is written.
    EXPECT_EQ(events, (Events{"2 Zone<-Hero"}));
}

}  // namespace
}  // namespace hero_city
