// A soldier unit's health: the values of a new component, the fields' order in its record, the
// shields' ceiling set when the unit is created, hits through shields, refused damage, shield
// regeneration and the single-hit-box guard.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "kits/soldier/soldier_hit_box.h"
#include "missions/health_script.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// A visitor for visit_fields that ignores each field's value and keeps its name, in the order of
// the calls. The names are copied into strings, so the list does not depend on the text the
// component handed over.
struct FieldNames {
    std::vector<std::string> names;
    template <class F>
    void operator()(F&, std::string_view name) {
        names.emplace_back(name);
    }
};

TEST(HealthScript, NewComponentHasTheUnitDefaults) {
    // This component belongs to no scene object, so creation has not run and the raw defaults are
    // visible. That is why maxShields can still be 10 while shields is 25; creation brings the two
    // together.
    HealthScript unit;
    EXPECT_EQ(unit.health, 100.0f);
    EXPECT_EQ(unit.shields, 25.0f);
    EXPECT_EQ(unit.maxShields, 10.0f);
    EXPECT_FALSE(unit.shieldsBlockDamage);
    EXPECT_EQ(unit.timeBeforeShieldRegen, 5.0f);
    EXPECT_EQ(unit.currentTimeBeforeShieldRegen, 0.0f);
    EXPECT_EQ(unit.shieldRegenRate, 10.0f);
    EXPECT_TRUE(unit.myTargetScript.is_none());
    EXPECT_TRUE(unit.myAIBaseScript.is_none());
    EXPECT_TRUE(unit.soundScript.is_none());
    EXPECT_TRUE(unit.rigidbodies.empty());
    EXPECT_TRUE(unit.collidersToEnable.empty());
    EXPECT_TRUE(unit.rotateToAimGunScript.is_none());
    EXPECT_TRUE(unit.animator.is_none());
    EXPECT_TRUE(unit.gunScript.is_none());
    EXPECT_FALSE(unit.beenHitYetThisFrame);
    EXPECT_EQ(unit.staggerThreshhold, 1.0f);
    EXPECT_FALSE(unit.canStagger);
    EXPECT_EQ(unit.staggerOdds, 0.5f);
    EXPECT_EQ(unit.timeTillNextStagger, 1.0f);
    EXPECT_EQ(unit.timeBetweenNextStaggers, 1.0f);
}

TEST(HealthScript, RecordListsTheFieldsInDeclarationOrder) {
    HealthScript unit;
    FieldNames fields;
    unit.visit_fields(fields);
    // The lists are compared whole, so a field that is missing, added, renamed or moved fails the
    // test. Anyone who changes the fields of HealthScript has to change this list in the same
    // order.
    const std::vector<std::string> expected = {
        "health",
        "shields",
        "maxShields",
        "shieldsBlockDamage",
        "timeBeforeShieldRegen",
        "currentTimeBeforeShieldRegen",
        "shieldRegenRate",
        "myTargetScript",
        "myAIBaseScript",
        "soundScript",
        "rigidbodies",
        "collidersToEnable",
        "rotateToAimGunScript",
        "animator",
        "gunScript",
        "beenHitYetThisFrame",
        "staggerThreshhold",
        "canStagger",
        "staggerOdds",
        "timeTillNextStagger",
        "timeBetweenNextStaggers",
    };
    EXPECT_EQ(fields.names, expected);
}

struct ShieldsCase {
    const char* why;
    float authored_shields;
    float authored_max;
    float shields;
    float max_shields;
};

TEST(HealthScript, CreationSetsTheShieldsCeilingFromTheAuthoredShields) {
    // The shields decide and the authored ceiling is ignored: 40 with a ceiling of 3 becomes 40
    // and 40. Only values below 0 are replaced, so -5 gives 0.1 for both while exactly 0 stays 0.
    const ShieldsCase cases[] = {
        {"negative shields become a sliver of both", -5.0f, 10.0f, 0.1f, 0.1f},
        {"the ceiling follows the shields, whatever was authored", 40.0f, 3.0f, 40.0f, 40.0f},
        {"no shields is not negative", 0.0f, 10.0f, 0.0f, 0.0f},
        {"the new component's values", 25.0f, 10.0f, 25.0f, 25.0f},
    };
    for (const ShieldsCase& c : cases) {
        SCOPED_TRACE(c.why);
        TestWorld w;
        HealthScript* unit = nullptr;
        // The callback writes the authored values first and creation runs before load_scene
        // returns, so the checks below see the result of creation.
        w.load_scene("Street", [&](SceneBuilder& b) {
            unit = &b.tagged("Soldier", "Enemy").add_component<HealthScript>();
            unit->shields = c.authored_shields;
            unit->maxShields = c.authored_max;
        });
        EXPECT_EQ(unit->shields, c.shields);
        EXPECT_EQ(unit->maxShields, c.max_shields);
        EXPECT_EQ(unit->health, 100.0f);
    }
}

TEST(HealthScript, UnitThatStartsHiddenIsCreatedWhenFirstShown) {
    TestWorld w;
    HealthScript* unit = nullptr;
    w.load_scene("Street", [&](SceneBuilder& b) {
        SceneObject& o = b.tagged("Ally", "Players");
        // The object is hidden before the component is added, so loading the scene does not create
        // the unit.
        o.set_active(false);
        unit = &o.add_component<HealthScript>();
    });
    // Changing the shields while the unit is hidden leaves the ceiling at its default of 10. The
    // first showing then takes over the 40 set here.
    unit->shields = 40.0f;
    EXPECT_EQ(unit->maxShields, 10.0f);
    w.find_any("Ally")->set_active(true);
    EXPECT_EQ(unit->maxShields, 40.0f);
    // With 60 shields a second creation would raise the ceiling to 60; it stays at 40 because
    // showing the object again does not repeat creation.
    unit->shields = 60.0f;
    w.find("Ally")->set_active(false);
    w.find_any("Ally")->set_active(true);
    EXPECT_EQ(unit->maxShields, 40.0f) << "creation happens once";
}

/// An enemy soldier "Soldier" with the given shields, made as a scene's author would; no mission
/// manager, so tests here stay clear of deaths.
struct Unit {
    TestWorld w;
    HealthScript* unit = nullptr;

    // The authored ceiling is a parameter only so that a test can show it being replaced; after
    // loading, the ceiling equals the shields.
    explicit Unit(float authored_shields = 25.0f, bool blocking = false, float authored_max = 10.0f) {
        w.load_scene("Street", [&](SceneBuilder& b) {
            unit = &b.tagged("Soldier", "Enemy").add_component<HealthScript>();
            unit->shields = authored_shields;
            unit->maxShields = authored_max;
            unit->shieldsBlockDamage = blocking;
        });
    }
    // SingleHitBoxDamage is a routine, so it has to be started on the unit to do anything. Its
    // damage lands as it starts, before any frame is stepped, and the tests rely on that.
    void single_hit(float damage) { unit->start_routine(unit->SingleHitBoxDamage(damage)); }
};

struct HitCase {
    const char* why;
    bool blocking;
    float authored_shields;
    std::vector<float> hits;
    float shields;
    float health;
};

TEST(HealthScriptDamage, ShieldsTakeTheirShareAtTheirBoundaries) {
    // With blocking, only what the shields can't take reaches health: 25 shields less 10 leave 15,
    // then a hit of 20 uses those 15 and the remaining 5 bring health to 95. Without blocking,
    // health takes the full hit and the shields drop by the same amount, stopping at 0: 10 shields
    // and a hit of 25 leave 0 and 75. The numbers are exact in a float, so plain equality works.
    const HitCase cases[] = {
        {"blocking: the shields absorb a smaller hit", true, 25, {10}, 15, 100},
        {"blocking: the rest of a bigger hit reaches health", true, 25, {10, 20}, 0, 95},
        {"blocking: a hit equal to the shields is absorbed whole", true, 25, {25}, 0, 100},
        {"blocking: just over the shields", true, 25, {25.5f}, 0, 99.5f},
        {"blocking: no shields left", true, 0, {10}, 0, 90},
        {"blocking: a hit of nothing", true, 25, {0}, 25, 100},
        {"not blocking: shields and health both take a hit", false, 25, {10}, 15, 90},
        {"not blocking: a hit equal to the shields", false, 25, {25}, 0, 75},
        {"not blocking: shields never go below 0", false, 10, {25}, 0, 75},
        {"not blocking: no shields", false, 0, {10, 10}, 0, 80},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.why);
        Unit u(c.authored_shields, c.blocking);
        for (float hit : c.hits)
            u.unit->Damage(hit);
        EXPECT_EQ(u.unit->shields, c.shields);
        EXPECT_EQ(u.unit->health, c.health);
        // Even a hit of 0 starts the wait again, since it is accepted and not refused.
        EXPECT_EQ(u.unit->currentTimeBeforeShieldRegen, u.unit->timeBeforeShieldRegen)
            << "each hit waits anew";
        EXPECT_TRUE(u.unit->enabled());
        EXPECT_TRUE(u.w.log_texts(LogLevel::Warning).empty());
    }
}

TEST(HealthScriptDamage, NegativeOrNaNDamageIsRefusedWithAWarning) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // NaN compares false with every number, so a plain "less than 0" test would let it through and
    // turn health into NaN for good. It needs a case of its own beside the negative values.
    const struct {
        float damage;
        const char* warning;
    } cases[] = {
        {-5.0f, "HealthScript of 'Soldier' was given damage -5; it is ignored"},
        {kNaN, "HealthScript of 'Soldier' was given damage NaN; it is ignored"},
        {-kInf, "HealthScript of 'Soldier' was given damage -Infinity; it is ignored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        Unit u;
        const float countdown = u.unit->currentTimeBeforeShieldRegen;
        // Both ways in are tried, the plain hit and the single-hit routine, and each must log the
        // warning once.
        u.unit->Damage(c.damage);
        u.single_hit(c.damage);
        EXPECT_EQ(u.unit->health, 100.0f);
        EXPECT_EQ(u.unit->shields, 25.0f);
        // A refused hit leaves no trace: it does not restart the wait for regeneration, and it
        // does not set the frame's guard, which would make a proper hit in the same frame count
        // for nothing.
        EXPECT_EQ(u.unit->currentTimeBeforeShieldRegen, countdown);
        EXPECT_FALSE(u.unit->beenHitYetThisFrame);
        EXPECT_EQ(u.w.log_texts(LogLevel::Warning), (std::vector<std::string>{c.warning, c.warning}));
    }
}

TEST(HealthScriptRegeneration, ShieldsGrowBackAfterTheQuietTimeAtTheirRateUpToTheirStart) {
    Unit u(20.0f, false, 3.0f);  // the authored ceiling is replaced by the shields at creation
    HealthScript& unit = *u.unit;
    unit.Damage(12.0f);
    ASSERT_EQ(unit.shields, 8.0f);
    // Half-second frames keep the countdown exact: 5 s of quiet are ten frames.
    constexpr double kFrame = 0.5;
    // The wait of 5 s falls by 0.5 a frame and reaches 0 in the tenth, which itself restores
    // nothing yet.
    for (int frame = 1; frame <= 10; ++frame) {
        u.w.world().step(kFrame);
        EXPECT_EQ(unit.shields, 8.0f) << "frame " << frame << ": still within the quiet time";
    }
    // The eleventh frame is the first to restore shields: 10 a second for half a second adds 5, so
    // 8 becomes 13.
    u.w.world().step(kFrame);
    EXPECT_EQ(unit.shields, 13.0f) << "10 points a second";
    // Without blocking this hit costs health a point as well, which is why the last check
    // subtracts both 12 and 1.
    unit.Damage(1.0f);
    EXPECT_EQ(unit.shields, 12.0f);
    for (int frame = 1; frame <= 10; ++frame)
        u.w.world().step(kFrame);
    EXPECT_EQ(unit.shields, 12.0f) << "a hit starts the quiet time again";
    // Two growing frames would take 12 to 17 and then 22, so the second one is cut off at the
    // ceiling of 20.
    u.w.world().step(kFrame);
    u.w.world().step(kFrame);
    EXPECT_EQ(unit.shields, 20.0f) << "held at the shields it started with";
    u.w.world().step(kFrame);
    EXPECT_EQ(unit.shields, 20.0f);
    EXPECT_EQ(unit.health, 100.0f - 12.0f - 1.0f) << "health never regenerates";
}

TEST(HealthScriptSingleHitBox, OneShotStrikingSeveralHitBoxesHurtsOncePerFrame) {
    // With no shields, the whole of each hit that counts shows up in health.
    Unit u(0.0f);
    HealthScript& unit = *u.unit;
    // Three boxes hit by one shot within a frame: the first hit does its 10 damage and sets the
    // guard, and the other two find it set and do nothing.
    for (int box = 0; box < 3; ++box)
        u.single_hit(10.0f);
    EXPECT_EQ(unit.health, 90.0f);
    EXPECT_TRUE(unit.beenHitYetThisFrame);
    // The guard is lifted with the next frame, so a hit after this step counts again.
    u.w.step_frames(1);
    EXPECT_FALSE(unit.beenHitYetThisFrame);
    u.single_hit(10.0f);
    u.single_hit(10.0f);
    EXPECT_EQ(unit.health, 80.0f) << "the next frame's shot hurts again";
    // Damage does not look at the guard, so both hits of 5 count although a single hit already
    // landed in this frame.
    unit.Damage(5.0f);
    unit.Damage(5.0f);
    EXPECT_EQ(unit.health, 70.0f) << "plain hits are not guarded";
}

TEST(HealthScriptSingleHitBox, TheKitsHitBoxesHandTheirHitsToTheUnit) {
    TestWorld w;
    w.load_scene("Street", [](SceneBuilder& b) {
        SceneObject& soldier = b.tagged("Soldier", "Enemy");
        // The shields are cleared before creation runs, so the ceiling becomes 0 as well and the
        // hits go straight to health.
        soldier.add_component<HealthScript>().shields = 0.0f;
        for (const char* part : {"Head", "Chest", "Legs"})
            b.object(part, &soldier).add_component<SoldierHitBox>().single_hit_box = true;
        b.object("Arm", &soldier).add_component<SoldierHitBox>().damage_multiplier = 2.0f;
    });
    HealthScript& unit = *w.find("Soldier")->get_component<HealthScript>();
    auto box = [&w](const char* part) { return w.find(part)->get_component<SoldierHitBox>(); };
    // Each box reports its hit as delivered, even the second and third, whose damage the unit's
    // guard then ignores.
    for (const char* part : {"Head", "Chest", "Legs"})
        EXPECT_TRUE(box(part)->hit(10.0f)) << part;
    EXPECT_EQ(unit.health, 90.0f) << "one shot through three boxes of one body";
    // The arm is not a single-hit box, so its hit gets past the guard set in this same frame: 10
    // doubled is 20, and 90 becomes 70.
    EXPECT_TRUE(box("Arm")->hit(10.0f));
    EXPECT_EQ(unit.health, 70.0f) << "an ordinary box multiplies its hit";
}

}  // namespace
}  // namespace hero_city
