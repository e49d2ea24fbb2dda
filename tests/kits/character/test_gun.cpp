// The character kit's gun, fired through the action map: a ray from the camera rig through the
// crosshair that hurts a soldier through its hit box and an enemy through its character health, at
// most at the gun's rate, never while the game is paused, and never its own hero.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "kits/character/gun.h"
#include "kits/soldier/soldier_hit_box.h"
#include "platform/core/copy_pool.h"
#include "platform/kits/character_health.h"
#include "platform/kits/damage_receiver.h"
#include "platform/physics/collider.h"
#include "support/character_scene.h"

namespace hero_city {
namespace {

/// Stands in for a soldier's health: notes the damage it is handed.
class NotingReceiver final : public DamageReceiver {
public:
    std::vector<float> hits;
    void Damage(float damage) override { hits.push_back(damage); }
    Routine SingleHitBoxDamage(float damage) override {
        hits.push_back(-damage);
        co_return;
    }
};

/// Something standing on the crosshair's line: the view runs through the pivot 0.7 to the right of
/// the hero, straight along +Z while the view is not turned.
constexpr Vec3 kOnTheCrosshair{0.7f, 0, 10};

struct GunStreet {
    /// The street dressed by `dress`; the gun goes into the hero's hand once the hero is there.
    explicit GunStreet(std::function<void(SceneBuilder&)> dress) : s(std::move(dress)) {
        gun = &s.w.world().create_object("Hand").add_component<Gun>();
        gun->object().set_parent(s.hero);
        s.w.step_frames(1);  // the gun starts and finds the main camera
    }
    void pull_trigger() {
        s.script().hold(Action::Fire);
        s.w.step_frames(1);
        s.script().release(Action::Fire);
        s.w.step_frames(1);
    }

    CharacterScene s;
    Gun* gun = nullptr;
};

TEST(Gun, AShotHurtsTheEnemyTheCrosshairCovers) {
    CharacterHealth* health = nullptr;
    GunStreet g([&](SceneBuilder& b) {
        health = &CharacterScene::standing_body(b, "Enemy", "Enemy", kOnTheCrosshair)
                      .add_component<CharacterHealth>();
    });
    g.pull_trigger();
    EXPECT_EQ(g.gun->shots_handled(), 1u);
    ASSERT_NE(g.gun->last_hit().object(), nullptr);
    EXPECT_EQ(g.gun->last_hit().object()->name(), "Enemy");
    EXPECT_FLOAT_EQ(health->health(), 100.0f - g.gun->damage);
    for (int i = 0; i < 3; ++i) {
        g.s.w.step_seconds(0.2);  // past the gun's rate
        g.pull_trigger();
    }
    EXPECT_TRUE(health->dead()) << "four shots of 25";
}

TEST(Gun, AShotHandsASoldiersHitBoxItsDamage) {
    NotingReceiver* soldier = nullptr;
    GunStreet g([&](SceneBuilder& b) {
        SceneObject& unit = b.tagged("Soldier", "TAI");
        soldier = &unit.add_component<NotingReceiver>();
        SceneObject& head = CharacterScene::standing_body(b, "Head", "TAI", kOnTheCrosshair);
        head.set_parent(&unit);
        head.add_component<SoldierHitBox>().damage_multiplier = 2.0f;
    });
    g.pull_trigger();
    EXPECT_EQ(soldier->hits, std::vector<float>{2.0f * g.gun->damage});
}

TEST(Gun, AShotAtACharacterGoesToItsOwnHealthThoughASoldierUnitRidesWithIt) {
    // As the hero's player-side unit rides with him: a soldier-kit health and hit box on a trigger
    // just outside his capsule, which the ray meets first.
    CharacterHealth* character = nullptr;
    NotingReceiver* unit = nullptr;
    GunStreet g([&](SceneBuilder& b) {
        SceneObject& body = CharacterScene::standing_body(b, "Enemy", "Enemy", kOnTheCrosshair);
        character = &body.add_component<CharacterHealth>();
        SceneObject& rider = b.tagged("Enemy Unit", "Players", &body);
        Collider& shell = rider.add_component<Collider>();
        shell.shape = ColliderShape::Capsule;
        shell.isTrigger = true;
        shell.radius = CharacterScene::kHeroRadius + 0.05f;
        shell.height = CharacterScene::kHeroHeight + 0.1f;
        unit = &rider.add_component<NotingReceiver>();
        rider.add_component<SoldierHitBox>();
    });
    g.pull_trigger();
    ASSERT_NE(g.gun->last_hit().object(), nullptr);
    EXPECT_EQ(g.gun->last_hit().object()->name(), "Enemy Unit");
    EXPECT_FLOAT_EQ(character->health(), 100.0f - g.gun->damage);
    EXPECT_EQ(unit->hits, std::vector<float>{}) << "the soldier kit's unit takes only soldiers' shots";
}

TEST(Gun, HeldDownAnAutomaticGunFiresAtItsRate) {
    GunStreet g([](SceneBuilder& b) { CharacterScene::standing_body(b, "Enemy", "Enemy", kOnTheCrosshair); });
    g.gun->automatic = true;
    g.s.script().hold(Action::Fire);
    g.s.w.step_seconds(1.0);
    EXPECT_EQ(g.gun->shots_handled(), 8u) << "8 rounds a second";
    g.s.script().release(Action::Fire);
    g.s.w.step_seconds(2.0);
    g.s.script().hold(Action::Fire);
    g.s.w.step_frames(2);
    EXPECT_EQ(g.gun->shots_handled(), 9u) << "two seconds idle bank no burst";
}

TEST(Gun, PressesFasterThanItsRateAreRefused) {
    GunStreet g([](SceneBuilder& b) { CharacterScene::standing_body(b, "Enemy", "Enemy", kOnTheCrosshair); });
    for (int i = 0; i < 4; ++i)
        g.pull_trigger();  // a press every two frames, 30 a second, all within an eighth of a second
    EXPECT_EQ(g.gun->shots_handled(), 1u) << "8 rounds a second at most";
    g.s.w.step_frames(1);
    g.pull_trigger();  // 10 frames after the first
    EXPECT_EQ(g.gun->shots_handled(), 2u);
}

TEST(Gun, DoesNothingWhileTheGameIsPaused) {
    CharacterHealth* health = nullptr;
    GunStreet g([&](SceneBuilder& b) {
        health = &CharacterScene::standing_body(b, "Enemy", "Enemy", kOnTheCrosshair)
                      .add_component<CharacterHealth>();
    });
    g.s.w.context().time_scale = 0.0f;
    g.pull_trigger();
    EXPECT_EQ(g.gun->shots_handled(), 0u);
    EXPECT_FLOAT_EQ(health->health(), 100.0f);
}

TEST(Gun, NeverHurtsItsOwnHero) {
    // A camera behind the hero looking through it at an enemy: the hero's body takes the ray.
    CharacterHealth* enemy = nullptr;
    GunStreet g([&](SceneBuilder& b) {
        enemy = &CharacterScene::standing_body(b, "Enemy", "Enemy", Vec3{0, 0, 10})
                     .add_component<CharacterHealth>();
    });
    CharacterHealth& own = g.s.hero->add_component<CharacterHealth>();
    SceneObject& behind = g.s.w.world().create_object("Behind");
    behind.set_position(Vec3{0, 1.2f, -3});
    g.gun->aim = WeakRef<Camera>(&behind.add_component<Camera>());
    g.pull_trigger();
    EXPECT_EQ(g.gun->shots_handled(), 1u);
    EXPECT_EQ(g.gun->last_hit().object(), g.s.hero);
    EXPECT_FLOAT_EQ(own.health(), 100.0f);
    EXPECT_FLOAT_EQ(enemy->health(), 100.0f);
}

TEST(Gun, AShotShowsItsFlashAtTheGunAndItsImpactWhereItStrikesForAWhile) {
    GunStreet g([](SceneBuilder& b) {
        CharacterScene::standing_body(b, "Enemy", "Enemy", kOnTheCrosshair);
        b.object("Flash").set_active(false);  // templates, out of play
        b.object("Spark").set_active(false);
    });
    g.gun->muzzle_flash = WeakRef<SceneObject>(g.s.w.find_any("Flash"));
    g.gun->impact = WeakRef<SceneObject>(g.s.w.find_any("Spark"));
    g.gun->effect_seconds = 0.5f;
    g.gun->object().set_local_position(Vec3{0.3f, 1.2f, 0.4f});
    g.pull_trigger();
    CopyPool& pool = CopyPool::of(g.s.w.world());
    EXPECT_EQ(pool.in_use(), 2u);
    const Vec3 struck = g.gun->last_hit().point;
    // The view's line runs 1.6 up, through the enemy's top cap (its middle 1.4 up, radius 0.4).
    EXPECT_NEAR(struck.z, kOnTheCrosshair.z - std::sqrt(0.4f * 0.4f - 0.2f * 0.2f), 0.005f)
        << "on the enemy's near side";
    bool spark_seen = false;
    bool flash_seen = false;
    for (SceneObject* o : g.s.w.world().all_objects()) {
        if (o->name() == "Flash" && o != g.s.w.find_any("Flash")) {
            flash_seen = true;
            EXPECT_LT(distance(o->position(), g.gun->object().position()), 1e-4f) << "the flash at the gun";
        }
        if (o->name() != "Spark" || o == g.s.w.find_any("Spark")) continue;
        spark_seen = true;
        EXPECT_LT(distance(o->position(), struck), 1e-4f);
        EXPECT_LT(distance(o->forward(), Vec3{0, 0, -1}), 1e-4f) << "facing back along the shot";
    }
    EXPECT_TRUE(spark_seen);
    EXPECT_TRUE(flash_seen);
    g.s.w.step_seconds(0.5);
    EXPECT_EQ(pool.in_use(), 0u) << "both back in the pool";
}

TEST(Gun, WithoutEffectTemplatesAShotCopiesNothing) {
    GunStreet g([](SceneBuilder& b) { CharacterScene::standing_body(b, "Enemy", "Enemy", kOnTheCrosshair); });
    g.pull_trigger();
    EXPECT_EQ(CopyPool::of(g.s.w.world()).copies(), 0u);
}

}  // namespace
}  // namespace hero_city
