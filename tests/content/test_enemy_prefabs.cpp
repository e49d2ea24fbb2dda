// The character kit's enemy templates: copies hunt the hero and hurt it in their own way, and a copy
// shot down counts, pays, burns and goes through the game's death hook.
#include "content/enemy_prefabs.h"

#include <gtest/gtest.h>

#include "kits/character/enemy_brain.h"
#include "kits/minimap/minimap_icon.h"
#include "missions/fire_particle_on.h"
#include "platform/kits/character_health.h"
#include "support/character_scene.h"
#include "support/prefab_range.h"

namespace hero_city {
namespace {

using namespace prefab_range;

using Template = SceneObject& (*)(SceneBuilder&, SceneObject&);

// Pairs a template with what its copy must be seen doing: fights_by is the state its brain must
// hold after the chase, hurt_per_hit the unit the hero's loss is divided by.
struct KindCase {
    Template make;
    EnemyState fights_by;
    float hurt_per_hit;
    const char* why;
};

const KindCase kKinds[] = {
    {EnemyPrefabs::brawler, EnemyState::Melee, EnemyPrefabs::kBlowDamage, "the brawler walks up and strikes"},
    {EnemyPrefabs::gunman, EnemyState::Shoot, EnemyPrefabs::kShotDamage, "the gunman shoots from range"},
};

TEST(EnemyPrefabs, ACopyHuntsTheHeroAndHurtsItInItsOwnWay) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.why);
        // Declared ahead of the scene because the build callback fills it by reference.
        SceneObject* enemy = nullptr;
        CharacterScene s(
            [&](SceneBuilder& b) {
                SceneObject& holder = b.object("Prefabs");
                // With its parent switched off the template stays out of play, and the placed copy
                // does the fighting.
                holder.set_active(false);
                enemy = &place(b.world(), k.make(b, holder), Vec3{0, 0, 20});
            },
            Vec3{});
        CharacterHealth& hero = s.hero->add_component<CharacterHealth>();
        s.w.step_seconds(5.0);
        EXPECT_EQ(enemy->get_component<EnemyBrain>()->state(), k.fights_by);
        const float lost = 100.0f - hero.health();
        EXPECT_GT(lost, 0.0f);
        // Adding 0.5 and truncating rounds to the nearest whole hit, so the ratio must already be
        // whole: 3 gives 3 and passes, while 2.5 also gives 3 and fails.
        EXPECT_FLOAT_EQ(lost / k.hurt_per_hit,
                        static_cast<float>(static_cast<int>(lost / k.hurt_per_hit + 0.5f)))
            << "whole blows or shots only";
        EXPECT_FLOAT_EQ(enemy->get_component<CharacterHealth>()->health(), EnemyPrefabs::kHealth)
            << "never hurt by itself";
    }
}

TEST(EnemyPrefabs, ACopyShotDownCountsPaysBurnsAndGoesFiveSecondsLater) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.why);
        SceneObject* enemy = nullptr;
        MissionsFixture f(range_options(2, [&](SceneBuilder& b, SceneObject& holder) {
            enemy = &place(b.world(), k.make(b, holder), on_ledge(0));
        }));
        f.step_frames(1);
        for (int shot = 1; shot <= 3; ++shot)
            shoot(f, *enemy);
        EXPECT_EQ(f.pref("Counts"), 0);
        // Three hits must leave the count at 0, so this fourth one has to be the kill.
        shoot(f, *enemy);
        EXPECT_EQ(f.pref("Counts"), 1);
        EXPECT_EQ(f.pref("Coins"), 400);
        EXPECT_TRUE(enemy->get_component<MinimapIcon>()->removed());
        EXPECT_TRUE(enemy->get_component<FireParticleOn>()->FireParticles->active_self()) << "it burns";
        // Copied while the enemy still exists: the pointer must not be read once the object is
        // removed, so from here on it is looked up by name.
        const std::string name = enemy->name();
        f.step_seconds(4.0);
        EXPECT_NE(f.world().find(name), nullptr);
        // Still found after 4 seconds and gone after 5, which puts the removal in this last
        // second.
        f.step_seconds(1.0);
        EXPECT_EQ(f.world().find(name), nullptr);
        EXPECT_EQ(f.pref("Counts"), 1);
    }
}

}  // namespace
}  // namespace hero_city
