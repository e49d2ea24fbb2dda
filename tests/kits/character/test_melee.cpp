// The melee blow through the action map: it strikes what stands in front of the hero within reach,
// a soldier through its hit box and the mission's health script (the kill paid once), anyone else
// through its character health, at most at its rate, and never in a paused level.
#include <gtest/gtest.h>

#include <functional>

#include "kits/character/melee.h"
#include "kits/soldier/soldier_hit_box.h"
#include "missions/health_script.h"
#include "platform/kits/character_health.h"
#include "platform/physics/collider.h"
#include "support/character_scene.h"
#include "support/missions_fixture.h"

namespace hero_city {
namespace {

void press(ScriptedActions& script, TestWorld& w, Action action) {
    script.hold(action);
    w.step_frames(1);
    script.release(action);
    w.step_frames(1);
}

/// The character street, an enemy with character health `ahead` units along the hero's heading (+Z).
struct MeleeStreet {
    explicit MeleeStreet(float ahead)
        : s([&](SceneBuilder& b) {
              enemy = &CharacterScene::standing_body(b, "Enemy", "Enemy", Vec3{0, 0, ahead})
                           .add_component<CharacterHealth>();
          }) {
        melee = &s.hero->add_component<Melee>();
        s.w.step_frames(1);
    }
    void strike() { press(s.script(), s.w, Action::Melee); }

    CharacterHealth* enemy = nullptr;
    CharacterScene s;
    Melee* melee = nullptr;
};

struct ReachCase {
    float ahead;
    bool hurt;
    const char* why;
};

TEST(Melee, StrikesWhatStandsInFrontWithinReach) {
    const ReachCase cases[] = {
        {1.2f, true, "an arm's length ahead"},
        {2.5f, false, "beyond reach"},
        {-1.2f, false, "behind the hero"},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.why);
        MeleeStreet m(c.ahead);
        m.strike();
        EXPECT_EQ(m.melee->strikes(), 1u);
        EXPECT_FLOAT_EQ(m.enemy->health(), c.hurt ? 100.0f - m.melee->damage : 100.0f);
        EXPECT_EQ(m.melee->last_hit().object() != nullptr, c.hurt);
    }
}

TEST(Melee, PressesFasterThanItsRateAreRefused) {
    MeleeStreet m(1.2f);
    m.melee->damage = 10.0f;
    for (int i = 0; i < 27; ++i)
        m.strike();  // a press every two frames for 0.9 s
    EXPECT_EQ(m.melee->strikes(), 2u) << "two blows a second at most";
    EXPECT_FLOAT_EQ(m.enemy->health(), 80.0f);
}

struct NoBlowCase {
    std::function<void(MeleeStreet&)> arrange;
    const char* why;
};

TEST(Melee, NoBlowFromADeadHeroOrInAPausedLevel) {
    const NoBlowCase cases[] = {
        {[](MeleeStreet& m) { m.s.hero->add_component<CharacterHealth>().change_health(0.0f); }, "hero dead"},
        {[](MeleeStreet& m) { m.s.w.context().time_scale = 0.0f; }, "game paused"},
    };
    for (const NoBlowCase& c : cases) {
        SCOPED_TRACE(c.why);
        MeleeStreet m(1.2f);
        c.arrange(m);
        m.strike();
        EXPECT_EQ(m.melee->strikes(), 0u);
        EXPECT_FLOAT_EQ(m.enemy->health(), 100.0f);
    }
}

TEST(Melee, NeverHurtsItsOwnHero) {
    MeleeStreet m(5.0f);
    CharacterHealth& own = m.s.hero->add_component<CharacterHealth>();
    // A shield on the hero's arm, reaching out in front of him.
    SceneObject& arm = m.s.w.world().create_object("Arm");
    arm.set_parent(m.s.hero);
    arm.set_local_position(Vec3{0, 1.2f, 0.8f});
    arm.add_component<Collider>().size = Vec3{0.5f, 0.5f, 0.5f};
    m.strike();
    EXPECT_EQ(m.melee->strikes(), 1u);
    EXPECT_EQ(m.melee->last_hit().object(), nullptr);
    EXPECT_FLOAT_EQ(own.health(), 100.0f);
}

/// Level 2 with hero 2, who carries the melee, and a soldier of the soldier-AI kit an arm's length in
/// front of him: the mission's health script on the unit, a hit box on its body.
struct SoldierInReach {
    static constexpr int kLevel = 2;

    SoldierInReach()
        : f({.level = kLevel, .hero = 2, .author = [this](AuthoredMissions& a) {
                 melee = &a.controller.Players[1].PlayerObject->add_component<Melee>();
                 SceneObject& unit = a.builder.tagged("Soldier", "TAI");
                 unit.set_position(MissionsFixture::spawn_position(kLevel) + Vec3{0, 0, 1.2f});
                 health = &unit.add_component<HealthScript>();
                 health->health = 100.0f;
                 health->shields = 0.0f;
                 CharacterScene::standing_body(a.builder, "Soldier Body", "TAI", unit.position(), &unit)
                     .add_component<SoldierHitBox>();
             }}) {
        f.step_frames(2);  // the hero stands at his spawn point
    }
    void strike() { press(f.test().actions().scripted(), f.test(), Action::Melee); }

    Melee* melee = nullptr;
    HealthScript* health = nullptr;
    MissionsFixture f;
};

TEST(MeleeOnASoldier, KillsThroughItsHitBoxAndPaysTheKillOnce) {
    SoldierInReach s;
    s.strike();
    EXPECT_FLOAT_EQ(s.health->health, 50.0f);
    for (int i = 0; i < 3; ++i) {
        s.f.step_seconds(0.5);  // past the blow's rate
        s.strike();
    }
    EXPECT_EQ(s.melee->strikes(), 4u);
    EXPECT_FALSE(s.health->enabled()) << "dead";
    EXPECT_EQ(s.f.pref("Counts"), 1);
    EXPECT_EQ(s.f.pref("Coins"), 400);
}

TEST(MeleeOnASoldier, DoesNothingInAPausedLevel) {
    SoldierInReach s;
    s.f.world().context().time_scale = 0.0f;
    for (int i = 0; i < 3; ++i)
        s.strike();
    EXPECT_EQ(s.melee->strikes(), 0u);
    EXPECT_FLOAT_EQ(s.health->health, 100.0f);
    EXPECT_EQ(s.f.pref("Counts"), 0);
    EXPECT_EQ(s.f.pref("Coins"), 0);
}

}  // namespace
}  // namespace hero_city
