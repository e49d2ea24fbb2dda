// A soldier unit's health record: the values of a new component, the fields' order in its record, and
// the shields' ceiling set when the unit is created.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "missions/health_script.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

struct FieldNames {
    std::vector<std::string> names;
    template <class F>
    void operator()(F&, std::string_view name) {
        names.emplace_back(name);
    }
};

TEST(HealthScript, NewComponentHasTheUnitDefaults) {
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
        o.set_active(false);
        unit = &o.add_component<HealthScript>();
    });
    unit->shields = 40.0f;
    EXPECT_EQ(unit->maxShields, 10.0f);
    w.find_any("Ally")->set_active(true);
    EXPECT_EQ(unit->maxShields, 40.0f);
    unit->shields = 60.0f;
    w.find("Ally")->set_active(false);
    w.find_any("Ally")->set_active(true);
    EXPECT_EQ(unit->maxShields, 40.0f) << "creation happens once";
}

}  // namespace
}  // namespace hero_city
