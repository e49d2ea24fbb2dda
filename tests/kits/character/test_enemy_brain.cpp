// The character kit's enemies in a street: one walks round a block to the hero and hurts it, another
// shoots it from range; a dead one stops, a paused level freezes them, and only the hero alive is
// hunted.
#include "kits/character/enemy_brain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "kits/character/gun.h"
#include "kits/soldier/nav_graph.h"
#include "platform/kits/character_health.h"
#include "platform/physics/collider.h"
#include "support/character_scene.h"

namespace hero_city {
namespace {

/// The block's footprint: x and z from 2 to 18, 3 units tall, its four street corners as waypoints.
constexpr float kBlockLow = 2.0f;
constexpr float kBlockHigh = 18.0f;

// Distance along the ground; height is left out.
float apart(const SceneObject& a, const SceneObject& b) {
    return std::hypot(a.position().x - b.position().x, a.position().z - b.position().z);
}

/// The character street with one enemy of the kit at `enemy_at`, and a health on the hero.
struct EnemyStreet {
    // The enemy is built inside the initialiser of s, through a callback that refers to these
    // arguments, so the callback must run before the constructor returns.
    EnemyStreet(Vec3 enemy_at, Vec3 hero_at, std::function<void(SceneBuilder&)> dress = {})
        : s(
              [&](SceneBuilder& b) {
                  // Calling an empty std::function throws, and dress is empty unless a street
                  // needs more objects.
                  if (dress) dress(b);
                  enemy = &b.tagged("Enemy", "Enemy");
                  enemy->set_position(enemy_at);
                  Collider& body = enemy->add_component<Collider>();
                  body.shape = ColliderShape::Capsule;
                  // Half the height up, so the capsule's foot is at the enemy's position and y = 0
                  // means standing on the ground.
                  body.center = Vec3{0, CharacterScene::kHeroHeight * 0.5f, 0};
                  body.radius = CharacterScene::kHeroRadius;
                  body.height = CharacterScene::kHeroHeight;
                  CharacterController& legs = enemy->add_component<CharacterController>();
                  legs.radius = CharacterScene::kHeroRadius;
                  legs.height = CharacterScene::kHeroHeight;
                  health = &enemy->add_component<CharacterHealth>();
                  brain = &enemy->add_component<EnemyBrain>();
              },
              hero_at) {
        // The hero exists only once s is built. The brain hunts a hero with a living health, so it
        // needs a further look to find him, and tests step some frames before checking its state.
        hero_health = &s.hero->add_component<CharacterHealth>();
    }

    /// Gives the enemy a gun in its hand.
    Gun& arm(float damage, float rounds_per_second) {
        Gun& g = s.w.world().create_object("Enemy Gun").add_component<Gun>();
        // Parenting makes the enemy the gun's carrier; the brain is handed the gun separately,
        // through its own field.
        g.object().set_parent(enemy);
        g.damage = damage;
        g.rounds_per_second = rounds_per_second;
        brain->gun = g;
        return g;
    }

    // Filled while the street is built, so they come before it.
    SceneObject* enemy = nullptr;
    CharacterHealth* health = nullptr;
    EnemyBrain* brain = nullptr;
    CharacterScene s;
    CharacterHealth* hero_health = nullptr;
};

void block_with_streets(SceneBuilder& b) {
    // Centred on 10 and 16 wide, the box covers 10 - 8 = 2 to 10 + 8 = 18 on x and z. Keep it in
    // step with kBlockLow and kBlockHigh, or the walk is checked against the wrong footprint.
    CharacterScene::box(b, "Block", Vec3{10, 1.5f, 10}, Vec3{16, 3, 16});
    NavGraph& streets = b.object("Streets").add_component<NavGraph>();
    streets.Points = {{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}};
    // Pairs of indices into Points, closing a ring round the block. There is no link from 0 to 2
    // or from 1 to 3, since those diagonals run through it.
    streets.Links = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
}

TEST(EnemyBrain, WalksRoundABlockToTheHeroAndHurtsItAtItsRate) {
    // South of the block; the hero stands north of it, out of sight.
    EnemyStreet e({10, 0, -4}, {14, 0, 24}, block_with_streets);
    bool along_a_side_street = false;
    int frames = 0;
    // Allows 20 seconds at 60 frames a second; the check after the loop tells arrival from running
    // out of time.
    for (; frames < 20 * 60 && e.brain->state() != EnemyState::Melee; ++frames) {
        e.s.w.step_frames(1);
        const Vec3 at = e.enemy->position();
        // Checked at every frame, because the final position alone would not show a walk through
        // the walls. The bounds are strict, so touching a face is allowed.
        ASSERT_FALSE(at.x > kBlockLow && at.x < kBlockHigh && at.z > kBlockLow && at.z < kBlockHigh)
            << "through the block at frame " << frames;
        // Level with the block on z and not inside it, so x is at most 2 or at least 18: a side
        // street.
        if (at.z > kBlockLow && at.z < kBlockHigh) along_a_side_street = true;
    }
    ASSERT_EQ(e.brain->state(), EnemyState::Melee) << "it never reached the hero";
    EXPECT_TRUE(along_a_side_street) << "it went round by a street beside the block";
    EXPECT_LE(apart(*e.enemy, *e.s.hero), e.brain->melee_reach);
    EXPECT_NEAR(e.enemy->position().y, 0.0f, 0.05f) << "walking on the ground, as the hero does";
    EXPECT_FLOAT_EQ(e.hero_health->health(), 90.0f) << "the first blow as it arrives";
    // Two more blows of 10 fall about 1 and 2 seconds after the first, taking 90 to 70. The extra
    // 0.1 leaves room for frame rounding and stays well short of a third.
    e.s.w.step_seconds(2.1);
    EXPECT_FLOAT_EQ(e.hero_health->health(), 70.0f) << "a blow a second";
    EXPECT_FLOAT_EQ(e.health->health(), 100.0f);
}

TEST(EnemyBrain, ShootsTheHeroInSightFromRangeWithItsGunAndNotItself) {
    EnemyStreet e({0, 0, 0}, {0, 0, 15});
    Gun& gun = e.arm(5.0f, 2.0f);
    e.s.w.step_seconds(0.3);  // its next look finds the hero, whose health came after the street
    ASSERT_EQ(e.brain->state(), EnemyState::Shoot);
    EXPECT_EQ(gun.shots_handled(), 1u) << "the first shot at once";
    // At 2 rounds a second this adds two shots to the first, and 3 x 5 takes the hero from 100 to
    // 85.
    e.s.w.step_seconds(1.0);
    EXPECT_EQ(gun.shots_handled(), 3u) << "then twice a second";
    EXPECT_FLOAT_EQ(e.hero_health->health(), 100.0f - 5.0f * 3);
    EXPECT_FLOAT_EQ(e.health->health(), 100.0f);
    EXPECT_NEAR(e.enemy->position().z, 0.0f, 0.01f) << "it stands to shoot";
    EXPECT_NEAR(std::fmod(e.enemy->euler_angles().y + 360.0f, 360.0f), 0.0f, 1.0f) << "facing the hero";
}

TEST(EnemyBrain, ThePlayersActionsNeverDriveAnEnemyItsBrainDoes) {
    // Beyond the gun's range: it walks closer first, whatever the player's stick and trigger say.
    EnemyStreet e({0, 0, 0}, {0, 0, 50});
    Gun& gun = e.arm(5.0f, 2.0f);
    e.s.controller->set_enabled(false);  // the hero stays put while the player pushes the stick
    e.s.script().hold(Action::Fire);
    // Sideways on purpose: the brain's way to the hero runs along z, so a drift on x would point
    // to the stick.
    e.s.script().set_move(ActionAxes{1, 0});
    e.s.w.step_seconds(1.0);
    EXPECT_EQ(gun.shots_handled(), 0u) << "the player's fire action pulled an enemy's trigger";
    EXPECT_EQ(e.brain->state(), EnemyState::Approach);
    EXPECT_GT(e.enemy->position().z, 4.0f) << "towards the hero";
    EXPECT_NEAR(e.enemy->position().x, 0.0f, 0.05f) << "the player's stick moved the enemy";
    e.s.script().set_move(ActionAxes{});
    // Time enough to come into range from 50 units; the last check then shows that it stopped with
    // at least 25 left and did not walk on into melee.
    e.s.w.step_seconds(5.0);
    EXPECT_EQ(e.brain->state(), EnemyState::Shoot);
    EXPECT_GT(gun.shots_handled(), 0u);
    EXPECT_GE(apart(*e.enemy, *e.s.hero), 25.0f) << "it stops once in range";
}

TEST(EnemyBrain, ADeadEnemyStopsWalkingAndHitting) {
    // Each case must first reach its `before` state, or the checks after death would say nothing
    // about stopping that activity.
    struct DeathCase {
        Vec3 enemy_at;
        EnemyState before;
        const char* why;
    };
    const DeathCase cases[] = {
        {{0, 0, -12}, EnemyState::Approach, "killed on its way"},
        {{0, 0, -1.2f}, EnemyState::Melee, "killed within reach"},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.why);
        EnemyStreet e(c.enemy_at, {});
        e.s.w.step_seconds(0.5);
        ASSERT_EQ(e.brain->state(), c.before);
        // Read now, not taken as 100, because an enemy within reach may already have struck during
        // the first half second.
        const float hero_health = e.hero_health->health();
        e.health->change_health(0.0f);
        const Vec3 where = e.enemy->position();
        // At a blow a second, a living enemy would have time for about three more blows, or for a
        // long walk.
        e.s.w.step_seconds(3.0);
        EXPECT_EQ(e.brain->state(), EnemyState::Dead);
        EXPECT_FLOAT_EQ(e.enemy->position().x, where.x);
        EXPECT_FLOAT_EQ(e.enemy->position().z, where.z);
        EXPECT_FLOAT_EQ(e.hero_health->health(), hero_health);
    }
}

TEST(EnemyBrain, APausedLevelFreezesItUntilTheGameGoesOn) {
    EnemyStreet e({0, 0, -8}, {});
    e.s.w.step_seconds(0.3);
    ASSERT_EQ(e.brain->state(), EnemyState::Approach);
    // Frames still run while the scale is 0, so the brain is stepped for three seconds and must
    // leave the position exactly equal.
    e.s.w.context().time_scale = 0.0f;
    const Vec3 where = e.enemy->position();
    e.s.w.step_seconds(3.0);
    EXPECT_EQ(e.enemy->position(), where);
    EXPECT_FLOAT_EQ(e.hero_health->health(), 100.0f);
    e.s.w.context().time_scale = 1.0f;
    e.s.w.step_seconds(2.0);
    EXPECT_EQ(e.brain->state(), EnemyState::Melee);
    EXPECT_LT(e.hero_health->health(), 100.0f);
}

TEST(EnemyBrain, HuntsOnlyAHeroTaggedPlayerWhoseHealthIsAlive) {
    struct HeroCase {
        bool hero_dead;
        bool decoy_nearer;
        EnemyState expected;
        const char* why;
    };
    const HeroCase cases[] = {
        {false, true, EnemyState::Approach, "a nearer object tagged Player with no health is no hero"},
        {true, false, EnemyState::Idle, "a dead hero is hunted no more"},
    };
    for (const HeroCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The decoy stands 4 units behind the enemy and the hero 10 units ahead, so a choice by
        // tag and distance alone would take the decoy and send z down from -10.
        EnemyStreet e({0, 0, -10}, {}, [&](SceneBuilder& b) {
            if (c.decoy_nearer) b.tagged("Mission manager", "Player").set_position({0, 0, -14});
        });
        // Set before any frame is stepped with this health in place, so the brain has not yet seen
        // the hero alive.
        if (c.hero_dead) e.hero_health->change_health(0.0f);
        const Vec3 where = e.enemy->position();
        e.s.w.step_seconds(1.0);
        EXPECT_EQ(e.brain->state(), c.expected);
        // Checks the target as well as the state: null for the dead hero, and the real hero when
        // the decoy is nearer.
        EXPECT_EQ(e.brain->hero(), c.hero_dead ? nullptr : e.s.hero);
        if (c.hero_dead)
            EXPECT_EQ(e.enemy->position(), where);
        else
            EXPECT_GT(e.enemy->position().z, where.z) << "towards the hero, not the decoy";
    }
}

}  // namespace
}  // namespace hero_city
