// How a soldier unit's health tells the soldier-AI kit of a hit: the unit looks around, its sounds,
// its fire from cover, a dodge check, a stagger now and then, and its fire from cover again once its
// shields are back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "missions/health_script.h"
#include "support/soldier_doubles.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

using Lines = std::vector<std::string>;

/// "Soldier" with noting awareness, brain and sound on its own object, tagged `tag`; the sound is
/// found at creation, the others are authored.
struct KitUnit {
    // Declared before the world so that it is destroyed after it; the noting components in the
    // world keep pointers to it.
    HookTrace trace;
    TestWorld w;
    // Borrowed pointers to components the world owns, filled in while the scene loads and usable
    // as long as this object lives.
    HealthScript* unit = nullptr;
    NotingBrain* brain = nullptr;

    explicit KitUnit(const char* tag = "Enemy", float shields = 25.0f, bool blocking = false) {
        w.load_scene("Street", [&](SceneBuilder& b) {
            SceneObject& soldier = b.tagged("Soldier", tag);
            unit = &soldier.add_component<HealthScript>();
            unit->shields = shields;
            unit->shieldsBlockDamage = blocking;
            NotingAwareness& awareness = soldier.add_component<NotingAwareness>();
            awareness.trace = &trace;
            unit->myTargetScript = awareness;
            brain = &soldier.add_component<NotingBrain>();
            brain->trace = &trace;
            unit->myAIBaseScript = *brain;
            soldier.add_component<NotingSound>().trace = &trace;
        });
        // Forgets anything noted while the scene was created, so a trace holds just what the test
        // itself causes.
        trace.clear();
    }
    void single_hit(float damage) { unit->start_routine(unit->SingleHitBoxDamage(damage)); }
};

// One hit and the exact calls it must cause. Health stays at its default of 100 and the largest
// hit is 25, so no row strays into the steps of death.
struct ReactionCase {
    const char* why;
    const char* tag;
    bool blocking;
    float shields;
    float hit;
    bool in_cover;
    Lines calls;
};

// The whole trace is compared, so order counts as much as content. The suppressed sound needs
// shields to break and a unit in cover: with 0 shields it stays out even in cover. The dodge check
// belongs to soldiers, not to the player side, and a player-side unit behind blocking shields does
// not stop firing from cover either.
TEST(HealthScriptReactions, AHitTellsTheKitInTheOrderOfItsSteps) {
    const char* look = "awareness.look all around";
    const char* suppressed = "sound.suppressed";
    const char* damaged = "sound.damaged";
    const char* dodge = "brain.check to dodge";
    const char* hide = "brain.fire from cover off";
    const ReactionCase cases[] = {
        {"shields take it all", "Enemy", false, 25, 10, true, {look, damaged, dodge}},
        {"through the shields in cover",
         "Enemy",
         false,
         10,
         25,
         true,
         {look, suppressed, hide, damaged, dodge}},
        {"through the shields out of cover", "Enemy", false, 10, 25, false, {look, hide, damaged, dodge}},
        {"no shields to get through", "Enemy", false, 0, 25, true, {look, hide, damaged, dodge}},
        {"blocking shields absorb it", "Enemy", true, 25, 10, true, {look, damaged, dodge}},
        {"blocking shields equal to the hit", "Enemy", true, 25, 25, true, {look, damaged, dodge}},
        {"through blocking shields in cover",
         "Enemy",
         true,
         10,
         25,
         true,
         {look, suppressed, hide, damaged, dodge}},
        {"player side: through blocking shields", "Players", true, 10, 25, true, {look, suppressed, damaged}},
        {"player side: through shields", "Players", false, 10, 25, true, {look, suppressed, hide, damaged}},
    };
    for (const ReactionCase& c : cases) {
        SCOPED_TRACE(c.why);
        KitUnit k(c.tag, c.shields, c.blocking);
        // Set after loading and before the hit, because the kit's answer depends on whether the
        // brain is in cover when the hit lands.
        k.brain->cover = c.in_cover;
        k.unit->Damage(c.hit);
        EXPECT_EQ(k.trace.entries, c.calls);
    }
}

// Both hits fall in the same frame, like two hit boxes struck by one shot. The second adds another
// look around but no second damage sound.
TEST(HealthScriptReactions, EveryHitBoxMakesTheUnitLookButOnlyTheFirstHurts) {
    KitUnit k;
    k.single_hit(10.0f);
    k.single_hit(10.0f);
    EXPECT_EQ(k.trace.entries,
              (Lines{"awareness.look all around", "sound.damaged", "awareness.look all around"}))
        << "no dodge check on this path";
}

// The unit has no awareness, brain or sound, and the stagger settings are chosen so that a stagger
// is due as well, which leads the hit to as many absent parts as possible.
TEST(HealthScriptReactions, PartsThatAreMissingArePassedBy) {
    TestWorld w;
    HealthScript* unit = nullptr;
    w.load_scene("Street", [&](SceneBuilder& b) {
        unit = &b.tagged("Soldier", "Enemy").add_component<HealthScript>();
    });
    unit->canStagger = true;
    unit->staggerOdds = 1.0f;
    unit->timeTillNextStagger = -1.0f;
    unit->Damage(40.0f);
    // Long enough for the shields to fill up again, so the step that would tell the brain about
    // full shields is passed without a brain too.
    w.step_seconds(10.0);
    // 100 - 40 = 60: these shields do not block, so the full hit comes off health even though
    // shields were up.
    EXPECT_EQ(unit->health, 60.0f);
    EXPECT_EQ(unit->shields, 25.0f);
    EXPECT_TRUE(w.log_texts().empty());
}

struct StaggerCase {
    const char* why;
    bool can_stagger;
    float odds;
    float countdown;  ///< timeTillNextStagger at the hit
    float health;
    float hit;
    bool staggers;
};

// The first row meets all conditions and the failing rows each spoil one. Both limits are strict:
// a hit of 1 is too small while 1.5 is enough, and a countdown of 0 is still a pause. Odds of 1
// and 0 take chance out of the result.
TEST(HealthScriptStagger, AHitStaggersOnlyWhenEveryConditionHolds) {
    const StaggerCase cases[] = {
        {"every condition holds", true, 1.0f, -0.5f, 100, 5, true},
        {"not allowed to stagger", false, 1.0f, -0.5f, 100, 5, false},
        {"a hit at the threshold", true, 1.0f, -0.5f, 100, 1, false},
        {"a hit just above the threshold", true, 1.0f, -0.5f, 100, 1.5f, true},
        {"odds of nothing", true, 0.0f, -0.5f, 100, 5, false},
        {"the pause not over", true, 1.0f, 0.0f, 100, 5, false},
        {"a lethal hit", true, 1.0f, -0.5f, 5, 5, false},
    };
    for (const StaggerCase& c : cases) {
        SCOPED_TRACE(c.why);
        KitUnit k("Enemy", 0.0f);
        HealthScript& u = *k.unit;
        u.canStagger = c.can_stagger;
        u.staggerOdds = c.odds;
        u.timeTillNextStagger = c.countdown;
        u.timeBetweenNextStaggers = 2.0f;
        u.health = c.health;
        u.Damage(c.hit);
        const bool staggered =
            std::count(k.trace.entries.begin(), k.trace.entries.end(), "brain.stagger") == 1;
        EXPECT_EQ(staggered, c.staggers);
        // No frame is stepped, so the countdown can be compared exactly: a stagger resets it to
        // the 2-second interval, and a hit without one leaves it alone.
        EXPECT_EQ(u.timeTillNextStagger, c.staggers ? 2.0f : c.countdown);
    }
}

// The first hit staggers and sets the countdown to 2. Four frames of 0.5 s bring it to 0, which is
// not yet below 0, so the next hit does nothing; a fifth frame makes it -0.5 and the following hit
// staggers again.
TEST(HealthScriptStagger, StaggersArePausedForTheirInterval) {
    KitUnit k("Enemy", 0.0f);
    HealthScript& u = *k.unit;
    u.canStagger = true;
    u.staggerOdds = 1.0f;
    u.timeTillNextStagger = -1.0f;
    u.timeBetweenNextStaggers = 2.0f;
    // Counts over the whole trace, which this test does not clear, so the expected numbers are
    // running totals.
    auto staggers = [&k] {
        return std::count(k.trace.entries.begin(), k.trace.entries.end(), "brain.stagger");
    };
    u.Damage(5.0f);
    u.Damage(5.0f);
    EXPECT_EQ(staggers(), 1);
    // Half-second frames keep the countdown exact: the pause is four frames long.
    for (int frame = 0; frame < 4; ++frame)
        k.w.world().step(0.5);
    u.Damage(5.0f);
    EXPECT_EQ(staggers(), 1) << "the pause ends only below 0";
    k.w.world().step(0.5);
    u.Damage(5.0f);
    EXPECT_EQ(staggers(), 2);
}

// The hit leaves 20 - 15 = 5 shields. The eight half-second frames cover the one-second wait and
// the refill, with time to spare to show that the call is not repeated. A player-side unit refills
// in the same way but its brain is told nothing.
TEST(HealthScriptReactions, ASoldierFiresFromCoverAgainOnceItsShieldsAreFull) {
    for (const char* tag : {"Enemy", "Players"}) {
        SCOPED_TRACE(tag);
        KitUnit k(tag, 20.0f);
        k.unit->timeBeforeShieldRegen = 1.0f;
        k.unit->Damage(15.0f);
        // Removes the calls made by the hit itself, leaving only what the refill causes.
        k.trace.clear();
        for (int frame = 0; frame < 8; ++frame)
            k.w.world().step(0.5);
        EXPECT_EQ(k.unit->shields, 20.0f);
        const bool soldier = std::string(tag) == "Enemy";
        EXPECT_EQ(k.trace.entries, soldier ? Lines{"brain.fire from cover on"} : Lines{})
            << "once, as the shields reach the top";
    }
}

}  // namespace
}  // namespace hero_city
