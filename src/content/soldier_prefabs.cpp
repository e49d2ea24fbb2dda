// The soldier template and the beat a copy is given.
#include "content/soldier_prefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "kits/minimap/minimap_icon.h"
#include "kits/soldier/soldier_aim_turn.h"
#include "kits/soldier/soldier_hit_box.h"
#include "kits/soldier/soldier_lookout.h"
#include "kits/soldier/soldier_pursuit.h"
#include "kits/soldier/soldier_rifle.h"
#include "kits/soldier/soldier_tactics.h"
#include "kits/soldier/soldier_voice.h"
#include "missions/fire_particle_on.h"
#include "missions/health_script.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace hero_city {
namespace {

// Offset from the soldier's feet, a little under the 1.8 units of the body's height.
constexpr Vec3 kEyes{0.0f, 1.6f, 0.0f};
// Ahead of the body's capsule, so a shot never starts inside the soldier's own collider.
constexpr Vec3 kMuzzle{0.2f, 1.4f, 0.55f};
constexpr Vec3 kArmSize{0.15f, 0.6f, 0.15f};
// The arm is 0.15 wide, so its inner face is at 0.6 - 0.075 = 0.525, which leaves 0.125 between it
// and the capsule of radius 0.4.
constexpr float kArmOut = 0.6f;     // world units from the body's axis, clear of its capsule
constexpr float kArmHeight = 1.1f;  // world units above the feet, the arm's middle

AudioClipRef clip(const char* name, float seconds) {
    return std::make_shared<const AudioClip>(AudioClip{name, seconds});
}

/// An arm hanging at the soldier's side: carried by the body while it lives, falling at its death.
void arm(SceneBuilder& b, const char* name, float side, SceneObject& soldier, HealthScript& health) {
    // `side` is -1 for the left and 1 for the right, which puts the limb at x = -0.6 or 0.6. It is
    // a child of the soldier, so it moves with him while its body is kinematic.
    SceneObject& limb = b.object(name, &soldier);
    limb.set_local_position(Vec3{side * kArmOut, kArmHeight, 0.0f});
    Collider& box = limb.add_component<Collider>();
    box.size = kArmSize;
    // Off while the soldier lives, so the arms neither block nor take hits; the health script gets
    // the box in its list of colliders to enable.
    box.set_enabled(false);
    Rigidbody& body = limb.add_component<Rigidbody>();
    body.isKinematic = true;
    // Body and box are appended together, so the same index in both lists means the same arm.
    health.rigidbodies.emplace_back(body);
    health.collidersToEnable.emplace_back(box);
}

void fit_body(SceneObject& soldier) {
    Collider& body = soldier.add_component<Collider>();
    body.shape = ColliderShape::Capsule;
    // The object's origin is at the feet, so the capsule is lifted by half its height: centre at
    // 0.9, spanning 0 to 1.8.
    body.center = Vec3{0.0f, SoldierPrefabs::kBodyHeight / 2.0f, 0.0f};
    body.radius = SoldierPrefabs::kBodyRadius;
    body.height = SoldierPrefabs::kBodyHeight;
    soldier.add_component<SoldierHitBox>();
}

// Sets only the numbers. The references to the other scripts are filled in by soldier(), once
// those components exist.
HealthScript& fit_health(SceneObject& soldier) {
    HealthScript& health = soldier.add_component<HealthScript>();
    health.health = SoldierPrefabs::kHealth;
    health.shields = SoldierPrefabs::kShields;
    health.canStagger = true;
    // A full hit of the heroes' gun may stagger; the rifle's chatter of a few points never does.
    health.staggerThreshhold = 20.0f;
    health.staggerOdds = 0.3f;
    health.timeBetweenNextStaggers = 1.5f;
    return health;
}

Animator& fit_animator(SceneObject& soldier) {
    Animator& animator = soldier.add_component<Animator>();
    animator.states = {{"Idle", {}}, {"Stagger", {}}, {"Dodge", {}}};
    // The names here repeat those in the states list, so renaming a state means changing both
    // lines.
    animator.transitions = {{"", true, "Stagger", "Stagger"}, {"", true, "Dodge", "Dodge"}};
    return animator;
}

// The audio source goes on first, so it is already on the soldier when the voice is added.
SoldierVoice& fit_voice(SceneObject& soldier) {
    soldier.add_component<AudioSource>();
    SoldierVoice& voice = soldier.add_component<SoldierVoice>();
    voice.suppressed_clip = clip("Soldier Suppressed", 0.6f);
    voice.damaged_clip = clip("Soldier Hurt", 0.4f);
    voice.spotted_clip = clip("Soldier Contact", 0.8f);
    voice.cover_clip = clip("Soldier Taking Cover", 0.9f);
    voice.lost_clip = clip("Soldier Lost Him", 0.9f);
    return voice;
}

}  // namespace

SceneObject& SoldierPrefabs::soldier(SceneBuilder& builder, SceneObject& parent) {
    SceneObject& soldier = builder.tagged("Soldier", "TAI", &parent);
    // Switched off before any component is added, so the template never acts while it is being put
    // together. A copy has to be activated by whoever makes it.
    soldier.set_active(false);
    SceneObject& head = builder.object("Head", &soldier);
    head.set_local_position(kEyes);
    SceneObject& muzzle = builder.object("Muzzle", &soldier);
    muzzle.set_local_position(kMuzzle);

    fit_body(soldier);
    HealthScript& health = fit_health(soldier);
    soldier.add_component<MinimapIcon>().icon = "soldier";

    SoldierLookout& lookout = soldier.add_component<SoldierLookout>();
    lookout.eyes = head;
    lookout.sight_range = kSightRange;
    SoldierTactics& tactics = soldier.add_component<SoldierTactics>();
    tactics.can_dodge = true;
    tactics.dodge_odds = 0.2f;
    // This one animator is also handed to the health script below, so staggers and dodges play on
    // the same state machine.
    tactics.animator = fit_animator(soldier);
    SoldierAimTurn& aim = soldier.add_component<SoldierAimTurn>();
    SoldierPursuit& pursuit = soldier.add_component<SoldierPursuit>();
    pursuit.attack_range = kAttackRange;
    SoldierRifle& rifle = soldier.add_component<SoldierRifle>();
    rifle.damage = kRifleDamage;
    rifle.shots_per_second = kShotsPerSecond;
    // Equal to the lookout's range, so a shot can reach as far as the soldier sees; he closes to
    // 18 units to fight, well inside the 45.
    rifle.range = kSightRange;
    rifle.spread_per_unit = 0.03f;
    rifle.muzzle = muzzle;
    fit_voice(soldier);

    // Wired only now because each of these components had to be added first. A new kit script that
    // health refers to must also be created above this block.
    health.myTargetScript = lookout;
    health.myAIBaseScript = tactics;
    health.rotateToAimGunScript = aim;
    health.gunScript = rifle;
    health.animator = tactics.animator;
    arm(builder, "Left Arm", -1.0f, soldier, health);
    arm(builder, "Right Arm", 1.0f, soldier, health);

    // The effect is a hidden child, while the script that refers to it sits on the soldier and so
    // is not switched off with it.
    SceneObject& fire = builder.object("Soldier Fire", &soldier);
    fire.set_active(false);
    soldier.add_component<FireParticleOn>().FireParticles = fire;
    return soldier;
}

// Both lists are replaced, not extended: posting again drops the earlier beat, and an empty span
// clears that list. The points are copied, so the caller's arrays may go away afterwards.
void SoldierPrefabs::post(SceneObject& soldier, std::span<const WeakRef<SceneObject>> patrol,
                          std::span<const WeakRef<SceneObject>> cover) {
    SoldierPursuit* legs = soldier.get_component<SoldierPursuit>();
    // An object without the pursuit component is reported and left unchanged.
    if (legs == nullptr) {
        soldier.world().log().error("'", soldier.name(), "' is no soldier: it has no SoldierPursuit to post");
        return;
    }
    legs->patrol_points.assign(patrol.begin(), patrol.end());
    legs->cover_points.assign(cover.begin(), cover.end());
}

}  // namespace hero_city
