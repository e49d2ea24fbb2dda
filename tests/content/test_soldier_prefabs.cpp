// The soldier template: a copy shot down by the hero's gun counts and pays once through the mission
// scripts and falls as a ragdoll while the template and other copies are untouched; a posted copy
// walks its beat, spots the hero and shoots it.
#include "content/soldier_prefabs.h"

#include <gtest/gtest.h>

#include <vector>

#include "kits/minimap/minimap_icon.h"
#include "kits/soldier/soldier_aim_turn.h"
#include "kits/soldier/soldier_pursuit.h"
#include "kits/soldier/soldier_rifle.h"
#include "missions/health_script.h"
#include "platform/kits/character_health.h"
#include "platform/physics/rigidbody.h"
#include "support/character_scene.h"
#include "support/prefab_range.h"

namespace hero_city {
namespace {

using namespace prefab_range;

struct Ragdoll {
    bool falls = false;  // every limb's body moved by physics, every limb's collider awake
    bool kept = false;   // every limb still carried by the body, its collider asleep
};

Ragdoll ragdoll_of(const SceneObject& soldier) {
    const HealthScript& health = *soldier.get_component<HealthScript>();
    Ragdoll r{true, true};
    EXPECT_EQ(health.rigidbodies.size(), 2u);
    for (std::size_t i = 0; i < health.rigidbodies.size(); ++i) {
        const Rigidbody* body = health.rigidbodies[i].get();
        const Collider* collider = health.collidersToEnable[i].get();
        EXPECT_TRUE(body->object().is_descendant_of(soldier)) << "a limb of another unit";
        r.falls = r.falls && !body->isKinematic && collider->enabled();
        r.kept = r.kept && body->isKinematic && !collider->enabled();
    }
    return r;
}

TEST(SoldierPrefabs, FourShotsOfTheHerosGunKillACopyThatCountsPaysOnceAndFalls) {
    SceneObject* prefab = nullptr;
    SceneObject* target = nullptr;
    SceneObject* bystander = nullptr;
    MissionsFixture f(range_options(3, [&](SceneBuilder& b, SceneObject& holder) {
        prefab = &SoldierPrefabs::soldier(b, holder);
        target = &place(b.world(), *prefab, on_ledge(0.0f));
        bystander = &place(b.world(), *prefab, on_ledge(12.0f));
    }));
    f.step_frames(1);
    ASSERT_EQ(f.world().find_with_tag("TAI"), target) << "only copies are in play";

    for (int shot = 1; shot <= 3; ++shot)
        shoot(f, *target);
    EXPECT_EQ(f.pref("Counts"), 0) << "100 health and 25 shields take four shots of 25";
    const float arm_height = target->find_child("Left Arm")->position().y;
    shoot(f, *target);
    EXPECT_EQ(f.pref("Counts"), 1);
    EXPECT_EQ(f.pref("Coins"), 400);
    EXPECT_EQ(f.logged_count("Count Is :1"), 1);
    EXPECT_FALSE(target->get_component<HealthScript>()->enabled());
    EXPECT_FALSE(target->get_component<SoldierRifle>()->enabled()) << "a dead soldier stops firing";
    EXPECT_FALSE(target->get_component<SoldierAimTurn>()->enabled());
    EXPECT_TRUE(target->get_component<MinimapIcon>()->removed());
    EXPECT_TRUE(ragdoll_of(*target).falls);

    // More shots at the body on the ledge change nothing: the kill is paid once.
    shoot(f, *target);
    f.step_seconds(1.0);
    EXPECT_EQ(f.pref("Counts"), 1);
    EXPECT_EQ(f.pref("Coins"), 400);
    EXPECT_LT(target->find_child("Left Arm")->position().y, arm_height - 0.5f) << "the arms fall";

    EXPECT_TRUE(bystander->get_component<HealthScript>()->enabled());
    EXPECT_TRUE(ragdoll_of(*bystander).kept);
    EXPECT_TRUE(ragdoll_of(*prefab).kept) << "the template is never touched";
    EXPECT_FALSE(prefab->get_component<MinimapIcon>()->removed());
}

/// The character street with a soldier posted on a beat of two points across it, and the hero far
/// away, out of its sight.
struct Beat {
    SceneObject* soldier = nullptr;
    CharacterHealth* hero_health = nullptr;
    CharacterScene s{[this](SceneBuilder& b) {
                         SceneObject& holder = b.object("Prefabs");
                         holder.set_active(false);
                         SceneObject& prefab = SoldierPrefabs::soldier(b, holder);
                         std::vector<WeakRef<SceneObject>> patrol;
                         for (float x : {-10.0f, 10.0f}) {
                             SceneObject& point = b.object("Patrol Point");
                             point.set_position(Vec3{x, 0, 20});
                             patrol.emplace_back(point);
                         }
                         soldier = &place(b.world(), prefab, Vec3{-10, 0, 20});
                         SoldierPrefabs::post(*soldier, patrol, {});
                     },
                     Vec3{-35, 0, -35}};
    Beat() { hero_health = &s.hero->add_component<CharacterHealth>(); }
    SoldierPursuit& legs() { return *soldier->get_component<SoldierPursuit>(); }
};

TEST(SoldierPrefabs, APostedCopyWalksItsBeatSpotsTheHeroAndShootsIt) {
    Beat beat;
    beat.s.w.step_seconds(2.0);
    EXPECT_EQ(beat.legs().state(), SoldierState::Patrol);
    EXPECT_GT(beat.soldier->position().x, -8.0f) << "walking towards its second point";
    EXPECT_FLOAT_EQ(beat.hero_health->health(), 100.0f);

    // The hero steps into the street ahead of it.
    beat.s.hero->set_position(Vec3{30, 0, 20});
    beat.s.w.step_seconds(6.0);
    EXPECT_NE(beat.legs().state(), SoldierState::Patrol);
    EXPECT_LT(beat.hero_health->health(), 100.0f);
    EXPECT_GT(beat.hero_health->health(), 50.0f) << "a few points a shot: a fight, not an execution";
}

TEST(SoldierPrefabs, PostingSomethingThatIsNoSoldierIsLoggedAndChangesNothing) {
    TestWorld w;
    SceneObject* crate = nullptr;
    w.load_scene("Street", [&](SceneBuilder& b) { crate = &b.object("Crate"); });
    SoldierPrefabs::post(*crate, {}, {});
    EXPECT_EQ(w.log_texts(LogLevel::Error),
              std::vector<std::string>{"'Crate' is no soldier: it has no SoldierPursuit to post"});
}

}  // namespace
}  // namespace hero_city
