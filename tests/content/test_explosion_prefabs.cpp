// The explosion templates: the copies the attacks spawn from them are in play where the target went
// up, block nothing and go back after their time, while the templates stay out of play.
#include "content/explosion_prefabs.h"

#include <gtest/gtest.h>

#include "missions/attack_targets.h"
#include "platform/audio/audio_source.h"
#include "platform/core/copy_pool.h"
#include "platform/physics/collider.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

using Template = SceneObject& (*)(SceneBuilder&, SceneObject&);

struct BlastCase {
    Template make;
    const char* name;
};

// Checks the object itself, then its children depth first, and stops at the first collider or
// sound source, so a part nested at any depth counts.
bool tree_has_collider_or_sound(const SceneObject& o) {
    if (o.get_component<Collider>() != nullptr || o.get_component<AudioSource>() != nullptr) return true;
    for (const SceneObject* child : o.children())
        if (tree_has_collider_or_sound(*child)) return true;
    return false;
}

TEST(ExplosionPrefabs, ACopyIsInPlayWhereTheTargetWentUpAndGoesBackAfterItsTime) {
    const BlastCase cases[] = {
        {ExplosionPrefabs::car_blast, "Car Blast"},
        {ExplosionPrefabs::level6_car_blast, "Level6 Car Blast"},
        {ExplosionPrefabs::spaceship_blast, "Spaceship Blast"},
    };
    for (const BlastCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w;
        w.install_physics();
        SceneObject* prefab = nullptr;
        w.load_scene("GamePlay", [&](SceneBuilder& b) {
            SceneObject& holder = b.object("Prefabs");
            // With the holder off, the template is inactive in the hierarchy whatever its own flag
            // says.
            holder.set_active(false);
            prefab = &c.make(b, holder);
        });
        EXPECT_EQ(prefab->name(), c.name);
        EXPECT_FALSE(prefab->active_in_hierarchy());
        EXPECT_FALSE(tree_has_collider_or_sound(*prefab)) << "it blocks no ray and doubles no sound";

        // Away from the origin on all three axes, so a copy left at a default position would fail
        // the check.
        const Vec3 wreck{30, 2, -12};
        SceneObject& copy =
            CopyPool::of(w.world()).spawn(*prefab, wreck, Quat{}, attack_targets::kExplosionSeconds);
        EXPECT_TRUE(copy.active_in_hierarchy());
        EXPECT_EQ(copy.position(), wreck);
        EXPECT_NE(copy.find_child("Fireball"), nullptr);
        // Comparing addresses tells the copy from the template, which bears the same name.
        EXPECT_EQ(w.world().find(c.name), &copy) << "the template is never found in its stead";
        // The extra tenth of a second carries the clock past the copy's time. The reference is
        // read afterwards, so the test relies on the pool switching the copy off rather than
        // destroying it.
        w.step_seconds(attack_targets::kExplosionSeconds + 0.1);
        EXPECT_FALSE(copy.active_in_hierarchy());
    }
}

}  // namespace
}  // namespace hero_city
