// The character kit's enemy templates.
#include "content/enemy_prefabs.h"

#include <string>

#include "kits/character/character_controller.h"
#include "kits/character/enemy_brain.h"
#include "kits/character/gun.h"
#include "kits/minimap/minimap_icon.h"
#include "missions/character_death_hook.h"
#include "missions/fire_particle_on.h"
#include "platform/kits/character_health.h"
#include "platform/physics/collider.h"

namespace hero_city {
namespace {

// A little slower than the heroes (4 walking, 7.5 running), so a hero can always get away.
constexpr float kWalkSpeed = 3.0f;
constexpr float kRunSpeed = 5.0f;
// Relative to the enemy object, which is the gun's parent.
constexpr Vec3 kGunInHand{0.3f, 1.3f, 0.3f};

/// The body, legs, health, brain, marker and fire effect shared by both kinds.
EnemyBrain& enemy(SceneBuilder& b, const std::string& name, SceneObject& parent) {
    SceneObject& o = b.tagged(name, "Enemy", &parent);
    // Switched off before any component is added, so the template is put together while inactive.
    // Both kinds are returned in this state.
    o.set_active(false);
    Collider& body = o.add_component<Collider>();
    body.shape = ColliderShape::Capsule;
    // Raised by half the height, so the capsule's foot is at the object's origin and placing the
    // object on the ground stands the body on it.
    body.center = Vec3{0.0f, EnemyPrefabs::kBodyHeight / 2.0f, 0.0f};
    body.radius = EnemyPrefabs::kBodyRadius;
    body.height = EnemyPrefabs::kBodyHeight;
    CharacterController& legs = o.add_component<CharacterController>();
    // Same constants as the collider above; change them together, or the body that moves and the
    // body that is hit differ in size.
    legs.radius = EnemyPrefabs::kBodyRadius;
    legs.height = EnemyPrefabs::kBodyHeight;
    legs.walk_speed = kWalkSpeed;
    legs.run_speed = kRunSpeed;
    o.add_component<CharacterHealth>().max_health = EnemyPrefabs::kHealth;
    o.add_component<CharacterDeathHook>();
    EnemyBrain& brain = o.add_component<EnemyBrain>();
    brain.hunt_range = EnemyPrefabs::kHuntRange;
    brain.melee_damage = EnemyPrefabs::kBlowDamage;
    brain.melee_interval = EnemyPrefabs::kBlowSeconds;
    o.add_component<MinimapIcon>().icon = "enemy";
    SceneObject& fire = b.object(name + " Fire", &o);
    // Starts off; `FireParticleOn` below is given this object to work with.
    fire.set_active(false);
    o.add_component<FireParticleOn>().FireParticles = fire;
    return brain;
}

}  // namespace

// The shared enemy as it is: no gun is set, only the blow's damage and interval.
SceneObject& EnemyPrefabs::brawler(SceneBuilder& builder, SceneObject& parent) {
    return enemy(builder, "Brawler", parent).object();
}

SceneObject& EnemyPrefabs::gunman(SceneBuilder& builder, SceneObject& parent) {
    EnemyBrain& brain = enemy(builder, "Gunman", parent);
    SceneObject& hand = builder.object("Gunman Gun", &brain.object());
    hand.set_local_position(kGunInHand);
    Gun& gun = hand.add_component<Gun>();
    gun.damage = kShotDamage;
    gun.rounds_per_second = kRoundsPerSecond;
    // The gun reaches 10 units further than the range given to the brain, so a shot fired at the
    // edge of `kGunRange` does not fall short.
    gun.range = kGunRange + 10.0f;
    brain.gun = gun;
    brain.gun_range = kGunRange;
    return brain.object();
}

}  // namespace hero_city
