// The soldier-AI kit: hit boxes handing hits to the unit's health, looks for what a unit fights,
// staggers, dodges and cover, the unit's sounds, and its gun and aim.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kits/soldier/soldier_aim_turn.h"
#include "kits/soldier/soldier_hit_box.h"
#include "kits/soldier/soldier_lookout.h"
#include "kits/soldier/soldier_rifle.h"
#include "kits/soldier/soldier_tactics.h"
#include "kits/soldier/soldier_voice.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

using Texts = std::vector<std::string>;
using Hits = std::vector<std::pair<std::string, float>>;

/// A unit's health that notes what its hit boxes hand it.
class HealthNotes final : public DamageReceiver {
public:
    // Both ways of taking damage write to this one list under their own names, so comparing it
    // checks the kind, the amount, the number and the order of the hits at once.
    Hits hits;
    void Damage(float damage) override { hits.emplace_back("Damage", damage); }
    // The co_return makes this a coroutine with no wait in it: once its body runs, the note is
    // written and the routine is over.
    Routine SingleHitBoxDamage(float damage) override {
        hits.emplace_back("SingleHitBoxDamage", damage);
        co_return;
    }
};

// Returns the collider so a caller can keep it, as the test of the fallen body does to watch it
// being switched off.
Collider& add_sphere(SceneObject& object, float radius) {
    Collider& collider = object.add_component<Collider>();
    collider.shape = ColliderShape::Sphere;
    collider.radius = radius;
    return collider;
}

// Sets only the size. Callers that need the box off its object's origin set center on the returned
// collider.
Collider& add_box(SceneObject& object, Vec3 size) {
    Collider& collider = object.add_component<Collider>();
    collider.size = size;
    return collider;
}

// --- hit boxes ------------------------------------------------------------------------------

/// "Soldier" with its health and a hit box on its child "Head"; "Other" has a health of its own.
struct HitBoxScene {
    TestWorld w;
    HealthNotes* soldier = nullptr;
    HealthNotes* other = nullptr;
    SoldierHitBox* head = nullptr;
    HitBoxScene() {
        w.load_scene("HitBoxes", [this](SceneBuilder& b) {
            SceneObject& body = b.tagged("Soldier", "TAI");
            soldier = &body.add_component<HealthNotes>();
            // The box's receiver is left unset, so a hit has to find the health on the parent
            // "Soldier" unless a test names another unit.
            head = &b.object("Head", &body).add_component<SoldierHitBox>();
            other = &b.object("Other").add_component<HealthNotes>();
        });
    }
};

struct ForwardCase {
    bool single_hit_box;
    float multiplier;
    float damage;
    bool to_other;  // the box names "Other" as its unit
    // An empty list is an expectation too: it says that this unit must get nothing.
    Hits soldier_gets;
    Hits other_gets;
    const char* why;
};

TEST(SoldierHitBox, HandsAHitsDamageToItsUnit) {
    // The amounts are damage times multiplier: 10 x 2 = 20 and 30 x 0.5 = 15. The single-box case
    // keeps its multiplier at 2 and still expects 10, which shows that the multiplier is passed
    // over there.
    const ForwardCase cases[] = {
        {false, 2.0f, 10.0f, false, {{"Damage", 20.0f}}, {}, "multiplied, to the unit above the box"},
        {false, 0.5f, 30.0f, false, {{"Damage", 15.0f}}, {}, "a multiplier below 1"},
        {true, 2.0f, 10.0f, false, {{"SingleHitBoxDamage", 10.0f}}, {}, "single-box hits are not multiplied"},
        {false, 1.0f, 7.0f, true, {}, {{"Damage", 7.0f}}, "an authored unit wins over the one above"},
    };
    for (const ForwardCase& c : cases) {
        SCOPED_TRACE(c.why);
        HitBoxScene s;
        s.head->single_hit_box = c.single_hit_box;
        s.head->damage_multiplier = c.multiplier;
        // Set only when the case asks for it, since a named receiver takes the place of the search
        // up the parents.
        if (c.to_other) s.head->receiver = s.other;
        EXPECT_TRUE(s.head->hit(c.damage));
        EXPECT_EQ(s.soldier->hits, c.soldier_gets);
        EXPECT_EQ(s.other->hits, c.other_gets);
    }
}

struct RefusedCase {
    // Runs on the loaded scene just before the hit, so it can switch objects off or take the box
    // away from its parent.
    std::function<void(HitBoxScene&)> setup;
    LogLevel level;
    const char* line;  // nullptr: no line at all
    const char* why;
};

TEST(SoldierHitBox, RefusesAHitItCannotHandOn) {
    const RefusedCase cases[] = {
        {[](HitBoxScene& s) { s.head->set_enabled(false); }, LogLevel::Warning, nullptr, "a disabled box"},
        {[](HitBoxScene& s) { s.head->object().set_active(false); }, LogLevel::Warning, nullptr,
         "an inactive box"},
        {[](HitBoxScene& s) { s.head->object().set_parent(nullptr); }, LogLevel::Warning,
         "Hit box 'Head' has no unit to hand its hit to", "a box with no unit"},
        {[](HitBoxScene& s) {
             // A single-box hit is handed on as a routine, and the start of a routine is refused
             // on an inactive object. That refusal must come back as false from hit(), and its
             // line is logged as an error, so this case reads another level than the ones above.
             s.head->single_hit_box = true;
             s.head->receiver = s.other;
             s.other->object().set_active(false);
         },
         LogLevel::Error, "Routine not started: the object 'Other' is inactive",
         "a single-box hit on an inactive unit"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.why);
        HitBoxScene s;
        c.setup(s);
        EXPECT_FALSE(s.head->hit(10.0f));
        EXPECT_TRUE(s.soldier->hits.empty());
        // Compares the whole list for the case's level, so a second line fails the test as much as
        // a missing one. A null line stands for an empty list.
        EXPECT_EQ(s.w.log_texts(c.level), c.line != nullptr ? Texts{c.line} : Texts{});
    }
}

// --- looks ----------------------------------------------------------------------------------

/// "Soldier" at the origin looks for "Unit", tagged "Players", which starts 50 units ahead along +Z,
/// out of sight of the soldier's first look, and comes into view 10 units ahead.
struct LookScene {
    TestWorld w;
    SoldierLookout* lookout = nullptr;
    SceneObject* unit = nullptr;
    HealthNotes* unit_health = nullptr;
    LookScene() {
        // Physics is installed before the scene is loaded, here and in the other scenes whose
        // looks or shots depend on colliders.
        w.install_physics();
        w.load_scene("Looks", [&](SceneBuilder& b) {
            lookout = &b.tagged("Soldier", "TAI").add_component<SoldierLookout>();
            // The range splits the positions used below: 10 is inside it, while 30 and the
            // starting 50 are outside.
            lookout->sight_range = 20.0f;
            unit = &b.tagged("Unit", "Players");
            unit->set_position(Vec3{0, 0, 50});
            unit_health = &unit->add_component<HealthNotes>();
            // The collider sits on a child, so a look that strikes it has to count as seeing
            // "Unit", the tagged parent that holds the health.
            add_sphere(b.object("Unit Body", unit), 0.5f);
        });
    }
    void bring_into_view() { unit->set_position(Vec3{0, 0, 10}); }
    // The wall spans 4.75 to 5.25 along Z and 2 units to each side and up and down, so it covers
    // the straight line to a unit 10 ahead. It is added to the running world, after the scene's
    // first look.
    void put_wall_between() {
        SceneObject& wall = w.world().create_object("Wall");
        wall.set_position(Vec3{0, 0, 5});
        wall.add_component<Collider>().size = Vec3{4, 4, 0.5f};
    }
};

struct LookCase {
    std::function<void(LookScene&)> setup;
    bool seen;
    const char* why;
};

TEST(SoldierLookout, AHitMakesTheUnitAlertAndLookAtOnce) {
    // Each setup runs after bring_into_view(), so moving the unit to 30 overrides the 10 set
    // before. A unit counts as dead when its health component is disabled, though its object and
    // collider are still there.
    const LookCase cases[] = {
        {[](LookScene&) {}, true, "in range, in the open"},
        {[](LookScene& s) {
             s.unit->set_position(Vec3{0, 0, 30});
         },
         false, "beyond the sight range"},
        {[](LookScene& s) { s.put_wall_between(); }, false, "behind a wall"},
        {[](LookScene& s) { s.unit_health->set_enabled(false); }, false, "dead"},
        {[](LookScene& s) { s.unit->set_active(false); }, false, "gone"},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.why);
        LookScene s;
        s.bring_into_view();
        c.setup(s);
        // Makes sure the alert below comes from the call under test and not from a look during
        // loading, when the unit still stood 50 units away.
        ASSERT_FALSE(s.lookout->alert());
        s.lookout->look_all_around();
        // Expected in every case: the alert comes from being hit, whether or not the look finds a
        // target.
        EXPECT_TRUE(s.lookout->alert());
        EXPECT_EQ(s.lookout->target(), c.seen ? s.unit : nullptr);
    }
}

TEST(SoldierLookout, NoticesWhatItFightsAtItsNextOwnLook) {
    LookScene s;
    s.bring_into_view();
    // One frame is shorter than the look interval, so a unit that has come into view must not be
    // noticed yet. Nothing here calls look_all_around(), so only the soldier's own timed looks can
    // find it.
    s.w.step_frames(1);
    EXPECT_EQ(s.lookout->target(), nullptr);
    s.w.step_seconds(s.lookout->look_interval);
    EXPECT_EQ(s.lookout->target(), s.unit);
    EXPECT_TRUE(s.lookout->alert());
    s.unit_health->set_enabled(false);
    // The small extra keeps the next look inside the wait despite frame rounding. The unit has not
    // moved, so the target can be lost only because its health was disabled.
    s.w.step_seconds(s.lookout->look_interval + 0.05);
    EXPECT_EQ(s.lookout->target(), nullptr);
}

struct SightLineCase {
    float wall_height;  // a wall across the street halfway, from the ground up
    bool seen;
    const char* why;
};

TEST(SoldierLookout, LooksAtTheChestOfABodyAsItsRifleAims) {
    // Eyes 1.6 up, a body 1.8 tall 10 units ahead: the line to its feet crosses the halfway wall
    // 0.8 up, the line to its chest (1.35 up) crosses it at 1.475.
    const SightLineCase cases[] = {
        {1.0f, true, "a kerb that hides its feet hides nothing"},
        {1.6f, false, "a wall up to its shoulders hides it"},
    };
    for (const SightLineCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        w.install_physics();
        SoldierLookout* lookout = nullptr;
        SceneObject* unit = nullptr;
        w.load_scene("Kerb", [&](SceneBuilder& b) {
            SceneObject& soldier = b.tagged("Soldier", "TAI");
            SceneObject& head = b.object("Head", &soldier);
            head.set_local_position(Vec3{0, 1.6f, 0});
            lookout = &soldier.add_component<SoldierLookout>();
            // Looks start from the head instead of the soldier's origin on the ground, which gives
            // the 1.6 used in the sums above.
            lookout->eyes = head;
            unit = &b.tagged("Unit", "Players");
            unit->set_position(Vec3{0, 0, 10});
            unit->add_component<HealthNotes>();
            // Raised by half its height so the box runs from 0 to 1.8 above the unit's feet. The
            // chest at 1.35 is three quarters of the way up.
            add_box(*unit, Vec3{0.8f, 1.8f, 0.4f}).center = Vec3{0, 0.9f, 0};
            SceneObject& wall = b.object("Wall");
            // Half the height, so the wall's lower edge rests on the ground whatever height the
            // case gives it.
            wall.set_position(Vec3{0, c.wall_height * 0.5f, 5});
            add_box(wall, Vec3{4, c.wall_height, 0.3f});
        });
        lookout->look_all_around();
        EXPECT_EQ(lookout->target(), c.seen ? unit : nullptr);
    }
}

// --- tactics --------------------------------------------------------------------------------

/// "Soldier" facing +Z with its tactics and an animator with Stagger and Dodge from any state;
/// "Cover" 10 units away.
struct TacticsScene {
    TestWorld w;
    SoldierTactics* tactics = nullptr;
    Animator* animator = nullptr;
    SceneObject* cover = nullptr;
    TacticsScene() {
        w.load_scene("Tactics", [this](SceneBuilder& b) {
            SceneObject& soldier = b.tagged("Soldier", "TAI");
            animator = &soldier.add_component<Animator>();
            animator->states = {{"Idle", {}}, {"Stagger", {}}, {"Dodge", {}}};
            // No transition leads back to "Idle", so the animator stays in the state it was sent
            // to. That lets a test look for "Dodge" after the dodge itself has ended.
            animator->transitions = {{"", true, "Stagger", "Stagger"}, {"", true, "Dodge", "Dodge"}};
            tactics = &soldier.add_component<SoldierTactics>();
            tactics->animator = animator;
            cover = &b.object("Cover");
            // Far enough that the soldier starts out of cover. Tests that want it in cover move
            // this object next to it or onto it.
            cover->set_position(Vec3{10, 0, 0});
            tactics->cover = *cover;
        });
    }
    Vec3 where() const { return tactics->object().position(); }
};

TEST(SoldierTactics, AStaggerHoldsFireForItsTimeAndTellsTheAnimator) {
    TacticsScene s;
    s.tactics->stagger_seconds = 0.5f;
    ASSERT_TRUE(s.tactics->may_fire());
    s.tactics->stagger();
    EXPECT_FALSE(s.tactics->may_fire());
    // The tactics hold fire at once, but the animator needs a frame to take the transition.
    s.w.step_frames(1);
    EXPECT_EQ(s.animator->current_state(), "Stagger");
    // With frames of 1/60 s, 0.417 s have passed after this step, short of the 0.5 s stagger. The
    // 0.1 s step further down brings the total to 0.517 s, just past it.
    s.w.step_seconds(0.4);
    EXPECT_FALSE(s.tactics->may_fire());
    s.w.step_seconds(0.1);
    EXPECT_TRUE(s.tactics->may_fire());
}

TEST(SoldierTactics, ADeadUnitNeitherStaggersNorFires) {
    TacticsScene s;
    // Death comes first, so the later stagger() must be ignored altogether: no stagger time begins
    // and the animator gets no trigger, which is why it is still in "Idle" a frame later.
    s.tactics->die();
    s.tactics->stagger();
    s.w.step_frames(1);
    EXPECT_TRUE(s.tactics->dead());
    EXPECT_FALSE(s.tactics->staggering());
    EXPECT_FALSE(s.tactics->may_fire());
    EXPECT_EQ(s.animator->current_state(), "Idle");
}

TEST(SoldierTactics, ADeadUnitsBodyStopsNoShotWhileTheLimbsBelowItKeepTheirColliders) {
    TestWorld w;
    w.install_physics();
    SoldierTactics* tactics = nullptr;
    Collider* body = nullptr;
    Collider* limb = nullptr;
    w.load_scene("Fallen", [&](SceneBuilder& b) {
        SceneObject& soldier = b.tagged("Soldier", "TAI");
        soldier.set_position(Vec3{0, 0, 10});
        body = &add_sphere(soldier, 0.5f);
        tactics = &soldier.add_component<SoldierTactics>();
        SceneObject& arm = b.object("Arm", &soldier);
        // Two units to the side with a radius of 0.2, the arm lies well clear of the ray along Z.
        // Only the body can stop the ray, so the limb's collider may stay enabled without spoiling
        // the last check.
        arm.set_local_position(Vec3{2, 0, 0});
        limb = &add_sphere(arm, 0.2f);
    });
    RaycastHit hit;
    // Shows that the ray does strike the body while the unit lives; without this the miss after
    // die() would prove nothing.
    ASSERT_TRUE(w.world().physics()->raycast(Vec3{}, Vec3{0, 0, 1}, 50.0f, hit));
    tactics->die();
    EXPECT_FALSE(body->enabled());
    EXPECT_TRUE(limb->enabled());
    EXPECT_FALSE(w.world().physics()->raycast(Vec3{}, Vec3{0, 0, 1}, 50.0f, hit)) << "a shot passes the body";
}

struct DodgeCase {
    bool can_dodge;
    float odds;
    std::function<void(TacticsScene&)> setup;
    bool dodges;
    const char* why;
};

TEST(SoldierTactics, DodgesASideStepOnlyWhenFreeToAndTheOddsSaySo) {
    // Odds of 1 and 0 take chance out of the outcome. The last three cases refuse for one reason
    // each: no chance, cover moved onto the soldier, or a stagger under way. With everything else
    // left free, a failure points to a single condition.
    const DodgeCase cases[] = {
        {true, 1.0f, [](TacticsScene&) {}, true, "free, sure odds"},
        {false, 1.0f, [](TacticsScene&) {}, false, "dodging not allowed"},
        {true, 0.0f, [](TacticsScene&) {}, false, "no chance"},
        {true, 1.0f, [](TacticsScene& s) { s.cover->set_position(Vec3{}); }, false, "in cover"},
        {true, 1.0f, [](TacticsScene& s) { s.tactics->stagger(); }, false, "staggering"},
    };
    for (const DodgeCase& c : cases) {
        SCOPED_TRACE(c.why);
        TacticsScene s;
        s.tactics->can_dodge = c.can_dodge;
        s.tactics->dodge_odds = c.odds;
        s.tactics->dodge_distance = 2.0f;
        s.tactics->dodge_seconds = 0.25f;
        c.setup(s);
        s.tactics->check_to_dodge();
        // Read before any frame is stepped, so the decision to dodge has to be made inside
        // check_to_dodge() itself.
        EXPECT_EQ(s.tactics->dodging(), c.dodges);
        // Twice the dodge's 0.25 s, so the move is complete and any overshoot past 2 units would
        // show.
        s.w.step_seconds(0.5);
        const Vec3 at = s.where();
        // The side is left open, so only the size of the step is compared. The soldier faces +Z,
        // which puts a pure side step on X and leaves Z at exactly 0.
        EXPECT_NEAR(std::abs(at.x), c.dodges ? 2.0f : 0.0f, 1e-4f);
        EXPECT_EQ(at.z, 0.0f);
        EXPECT_FALSE(s.tactics->dodging());
        // Checked only after a dodge, since the refused cases end in other states; the staggering
        // one, for example, does not stay in "Idle".
        if (c.dodges) {
            EXPECT_EQ(s.animator->current_state(), "Dodge");
        }
    }
}

struct CoverCase {
    bool in_cover;
    bool fires_from_cover;
    bool may_fire;
};

TEST(SoldierTactics, InCoverItFiresOnlyWhileItFiresFromCover) {
    // The last case shows that the flag matters only in cover: with it off, a soldier in the open
    // may still fire.
    const CoverCase cases[] = {
        {true, true, true},
        {true, false, false},
        {false, false, true},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(std::string(c.in_cover ? "in cover" : "in the open") +
                     (c.fires_from_cover ? ", fires from cover" : ", keeps its head down"));
        TacticsScene s;
        // One unit away counts as in cover, while the 10 units set by the scene do not.
        if (c.in_cover) s.cover->set_position(Vec3{1.0f, 0, 0});
        s.tactics->set_fire_from_cover(c.fires_from_cover);
        EXPECT_EQ(s.tactics->in_cover(), c.in_cover);
        EXPECT_EQ(s.tactics->fire_from_cover(), c.fires_from_cover);
        EXPECT_EQ(s.tactics->may_fire(), c.may_fire);
    }
}

// --- sounds ---------------------------------------------------------------------------------

TEST(SoldierVoice, PlaysItsClipsAsOneShotsOfItsSource) {
    TestWorld w;
    SoldierVoice* voice = nullptr;
    w.load_scene("Voice", [&](SceneBuilder& b) {
        SceneObject& soldier = b.object("Soldier");
        // The voice plays through the source on its own object, so both components go on
        // "Soldier".
        soldier.add_component<AudioSource>();
        voice = &soldier.add_component<SoldierVoice>();
        voice->suppressed_clip = std::make_shared<AudioClip>(AudioClip{"Suppressed", 0.5f});
        voice->damaged_clip = std::make_shared<AudioClip>(AudioClip{"Ouch", 0.5f});
    });
    // The three calls come with no frame between them. Both "Ouch" shots must be counted, so a
    // later sound may neither replace nor swallow an earlier one.
    voice->play_damaged_sound();
    voice->play_suppressed_sound();
    voice->play_damaged_sound();
    EXPECT_EQ(w.audio().count(AudioEventKind::OneShot, "Ouch"), 2);
    EXPECT_EQ(w.audio().count(AudioEventKind::OneShot, "Suppressed"), 1);
}

// --- gun and aim ----------------------------------------------------------------------------

/// A "Rifleman" at the origin whose lookout, tactics and rifle go after "Unit", 10 units along +Z,
/// whose body is a hit box with multiplier 2.
struct RifleScene {
    TestWorld w;
    SoldierTactics* tactics = nullptr;
    SoldierRifle* rifle = nullptr;
    HealthNotes* unit_health = nullptr;
    // The hook runs while the scene is being built, because the rifle already fires during
    // loading. A setting changed after the constructor would come too late for the first shot.
    RifleScene(std::function<void(RifleScene&)> before_start = {}) {
        w.install_physics();
        w.load_scene("Rifle", [&](SceneBuilder& b) {
            SceneObject& rifleman = b.tagged("Rifleman", "TAI");
            rifleman.add_component<SoldierLookout>();
            tactics = &rifleman.add_component<SoldierTactics>();
            rifle = &rifleman.add_component<SoldierRifle>();
            rifle->damage = 10.0f;
            // Two shots a second put 0.5 s, or 30 frames of 1/60 s, between shots.
            rifle->shots_per_second = 2.0f;
            SceneObject& unit = b.tagged("Unit", "Players");
            unit.set_position(Vec3{0, 0, 10});
            unit_health = &unit.add_component<HealthNotes>();
            SceneObject& body = b.object("Unit Body", &unit);
            add_sphere(body, 0.5f);
            // With the rifle's damage of 10 each hit reaches the unit's health as 20. The box
            // names no receiver, so it hands the hit to "Unit" above it.
            body.add_component<SoldierHitBox>().damage_multiplier = 2.0f;
            // Called last, when the tactics, the rifle and the unit all exist and can be changed.
            if (before_start) before_start(*this);
        });
    }
};

struct RifleCase {
    std::function<void(RifleScene&)> setup;
    std::uint64_t shots;
    const char* why;
};

TEST(SoldierRifle, ShootsWhatItsUnitSeesWhileItsTacticsLetIt) {
    const RifleCase cases[] = {
        {[](RifleScene&) {}, 1, "a target in the open"},
        {[](RifleScene& s) {
             SceneObject& wall = s.w.world().create_object("Wall");
             wall.set_position(Vec3{0, 0, 5});
             wall.add_component<Collider>().size = Vec3{4, 4, 0.5f};
         },
         0, "behind a wall it is not seen"},
        {[](RifleScene& s) { s.tactics->stagger(); }, 0, "staggering"},
        {[](RifleScene& s) { s.rifle->range = 5.0f; }, 0, "beyond the rifle's range"},
        {[](RifleScene& s) { s.rifle->set_enabled(false); }, 0, "switched off at a death"},
    };
    for (const RifleCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The setup goes in through the constructor and no frame is stepped afterwards, so the
        // count below covers just the shooting done while the scene loaded.
        RifleScene s(c.setup);
        EXPECT_EQ(s.rifle->shots_fired(), c.shots);
        // Ties the two results together: a fired shot must also have landed, and without a shot
        // the unit must be unhurt.
        const Hits expected = c.shots == 1 ? Hits{{"Damage", 20.0f}} : Hits{};
        EXPECT_EQ(s.unit_health->hits, expected);
    }
}

TEST(SoldierRifle, FiresAtItsRate) {
    RifleScene s;
    ASSERT_EQ(s.rifle->shots_fired(), 1u);
    // The first shot fell while the scene loaded. After 28 more frames 0.467 s have passed, less
    // than the 0.5 s between shots; the next 4 frames make it 0.533 s. The gap of two frames on
    // each side allows for rounding.
    s.w.step_frames(28);
    EXPECT_EQ(s.rifle->shots_fired(), 1u);
    s.w.step_frames(4);
    EXPECT_EQ(s.rifle->shots_fired(), 2u);
    EXPECT_EQ(s.unit_health->hits, (Hits{{"Damage", 20.0f}, {"Damage", 20.0f}}));
}

/// A box part of `unit` with its middle `height` above the unit's feet, a hit box of `multiplier`.
void add_part(SceneBuilder& b, const char* name, SceneObject& unit, float height, float multiplier) {
    SceneObject& part = b.object(name, &unit);
    part.set_local_position(Vec3{0, height, 0});
    // Each part is 0.9 tall, so a middle at 1.35 covers 0.9 to 1.8 and one at 0.45 covers 0 to
    // 0.9. Torso and legs meet without overlapping, and their different multipliers tell which one
    // was struck.
    add_box(part, Vec3{0.8f, 0.9f, 0.4f});
    part.add_component<SoldierHitBox>().damage_multiplier = multiplier;
}

struct AimCase {
    /// Dresses "Unit", standing 10 units along +Z, and the street round it.
    std::function<void(SceneBuilder&, SceneObject& unit, HealthNotes& health)> dress;
    Hits unit_gets;
    const char* why;
};

TEST(SoldierRifle, AimsAtTheChestOfWhatItShootsNotAtItsFeet) {
    // The rifle fires from the ground at the rifleman's feet, its eyes 1.6 up: a shot at the target's
    // feet would strike low, one at its chest strikes high.
    const AimCase cases[] = {
        {[](SceneBuilder& b, SceneObject& unit, HealthNotes&) {
             // Added before the legs on purpose: the aim goes by the first part, so swapping these
             // two lines would change what the case tests.
             add_part(b, "Torso", unit, 1.35f, 2.0f);
             add_part(b, "Legs", unit, 0.45f, 1.0f);
         },
         {{"Damage", 20.0f}},
         "the torso, the first of its parts, not the legs"},
        {[](SceneBuilder& b, SceneObject& unit, HealthNotes&) {
             Collider& body = add_box(unit, Vec3{0.8f, 1.8f, 0.4f});
             // The body reaches from 0 to 1.8. A shot rising from the ground to its chest at 1.35
             // is about 0.67 up at the halfway kerb and clears its 0.5, while a shot along the
             // ground to the feet would stop there.
             body.center = Vec3{0, 0.9f, 0};
             unit.add_component<SoldierHitBox>().damage_multiplier = 3.0f;
             SceneObject& kerb = b.object("Kerb");
             kerb.set_position(Vec3{0, 0.25f, 5});
             add_box(kerb, Vec3{4, 0.5f, 0.3f});
         },
         {{"Damage", 30.0f}},
         "over a kerb that hides its feet from the rifle, not from the eyes"},
        {[](SceneBuilder& b, SceneObject&, HealthNotes& health) {
             SceneObject& shield = b.object("Shield");
             // The unit itself has no collider, so this plate catches the shot one unit in front
             // of it. It covers heights 1.0 to 1.6, which a line rising from the ground crosses
             // only if it is aimed between roughly 1.1 and 1.8 at the unit.
             shield.set_position(Vec3{0, 1.3f, 9});
             add_box(shield, Vec3{1, 0.6f, 0.2f});
             SoldierHitBox& box = shield.add_component<SoldierHitBox>();
             box.damage_multiplier = 4.0f;
             // The plate is no child of "Unit", so the unit's health must be named here for the
             // hit to show up in its list.
             box.receiver = health;
         },
         {{"Damage", 40.0f}},
         "at the set height when it has no collider"},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        w.install_physics();
        HealthNotes* health = nullptr;
        w.load_scene("Aim", [&](SceneBuilder& b) {
            SceneObject& rifleman = b.tagged("Rifleman", "TAI");
            SceneObject& head = b.object("Head", &rifleman);
            head.set_local_position(Vec3{0, 1.6f, 0});
            rifleman.add_component<SoldierLookout>().eyes = head;
            // The damage stays at its default, which has to be 10 for the expected 20, 30 and 40
            // to follow from multipliers of 2, 3 and 4.
            SoldierRifle& rifle = rifleman.add_component<SoldierRifle>();
            // Without scatter the shot goes exactly where it is aimed, so one shot is enough to
            // judge the aim.
            rifle.spread_per_unit = 0.0f;
            SceneObject& unit = b.tagged("Unit", "Players");
            unit.set_position(Vec3{0, 0, 10});
            health = &unit.add_component<HealthNotes>();
            c.dress(b, unit, *health);
        });
        // No frame is stepped after loading, so each list holds the single opening shot.
        EXPECT_EQ(health->hits, c.unit_gets);
    }
}

TEST(SoldierRifle, ItsShotsScatterMoreTheFartherTheTarget) {
    struct SpreadCase {
        float distance;
        bool all_hit;  // else fewer than half of them
    };
    // 0.05 units of miss a unit of distance round a ball of 0.5: none misses at 4 units, most at 40.
    const SpreadCase cases[] = {{4.0f, true}, {40.0f, false}};
    for (const SpreadCase& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.distance));
        RifleScene s([&](RifleScene& r) {
            r.rifle->spread_per_unit = 0.05f;
            // One shot for each frame, which gives enough of them in a second to compare shares.
            r.rifle->shots_per_second = 60.0f;
            r.unit_health->object().set_position(Vec3{0, 0, c.distance});
        });
        s.w.step_seconds(1.0);
        const std::uint64_t shots = s.rifle->shots_fired();
        // Guards both comparisons below: with no shots at all, the near case would pass as 0 == 0.
        // It also shows that the target is seen and in range at either distance.
        ASSERT_GT(shots, 30u);
        if (c.all_hit)
            EXPECT_EQ(s.unit_health->hits.size(), shots);
        else
            EXPECT_LT(2 * s.unit_health->hits.size(), shots);
    }
}

TEST(SoldierAimTurn, TurnsTowardsItsTargetAtItsSpeedAndNoFurther) {
    TestWorld w;
    SceneObject* soldier = nullptr;
    w.load_scene("Aim", [&](SceneBuilder& b) {
        soldier = &b.tagged("Soldier", "TAI");
        soldier->add_component<SoldierLookout>();
        // At 60 frames a second this is 1.5 degrees a frame, so 30 frames turn the soldier 45 of
        // the 60 degrees.
        soldier->add_component<SoldierAimTurn>().turn_speed = 90.0f;
        // 60 degrees to the right: inside the sight cone, a turn of more than half a second.
        SceneObject& unit = b.tagged("Unit", "Players");
        unit.set_position(Vec3{8.660254f, 0, 5});
        unit.add_component<HealthNotes>();
    });
    w.step_frames(29);  // 30 turning frames with the scene's first
    EXPECT_NEAR(soldier->euler_angles().y, 45.0f, 0.01f);
    // Only 15 degrees are left, ten frames' worth. Turning on for the whole second would end at
    // 135, so a reading of 60 shows that the turn stops at the target.
    w.step_seconds(1.0);
    EXPECT_NEAR(soldier->euler_angles().y, 60.0f, 0.01f);
    // The sine of 60 degrees, which confirms that the soldier really faces the unit on its right
    // and not just that the angle reads well.
    EXPECT_NEAR(soldier->forward().x, 0.866025f, 1e-4f);
}

}  // namespace
}  // namespace hero_city
