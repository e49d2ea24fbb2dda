// A soldier-AI unit's health: hits through its shields, regeneration, stagger, and its death.
#include "missions/health_script.h"

#include <algorithm>
#include <cmath>

#include "level/game_manager.h"
#include "missions/gamemanager_hero.h"
#include "missions/mission_manager_lookup.h"
#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/minimap_marker.h"
#include "platform/services/random_source.h"
#include "platform/ui/image.h"

namespace hero_city {

namespace {

/// What negative authored shields become, for both the shields and their ceiling.
constexpr float kLeastShields = 0.1f;
constexpr int kPlayerSideDeathReason = 0;

/// `value` kept in 0..`most`; not std::clamp, which is undefined when `most` is below 0.
float within(float value, float most) { return std::max(std::min(value, most), 0.0f); }

/// Disables a part that may be missing.
void switch_off(Component* part) {
    if (part != nullptr) part->set_enabled(false);
}

}  // namespace

// The authored shield value doubles as the regeneration ceiling. Authored 50 gives a ceiling of
// 50; −5 turns both into 0.1; 0 stays 0, so such a unit has no shields to regenerate.
void HealthScript::awake() {
    soundScript = get_component<SoldierSound>();
    if (shields < 0.0f) {
        shields = kLeastShields;
        maxShields = kLeastShields;
    } else {
        maxShields = shields;
    }
}

// Both timers simply run down past zero, and the rules that read them test for "below 0". A hit or
// a stagger sets its timer again.
void HealthScript::update() {
    const float dt = static_cast<float>(world().delta_time());
    currentTimeBeforeShieldRegen -= dt;
    timeTillNextStagger -= dt;
    beenHitYetThisFrame = false;
    if (currentTimeBeforeShieldRegen < 0.0f && shields < maxShields) {
        // The clamp lands exactly on the ceiling, which is what makes the equality test below
        // reliable: 99.9 of 100 plus a step of 0.2 gives 100, not 100.1.
        shields = within(shields + shieldRegenRate * dt, maxShields);
        // Back to full, a soldier dares to shoot from cover again.
        if (shields == maxShields && !player_side()) set_fire_from_cover(true);
    }
}

bool HealthScript::player_side() const { return object().compare_tag("Players"); }

bool HealthScript::accepts(float damage) const {
    // A dead unit is a ragdoll or a lost level already: later hits have nothing left to do.
    if (!enabled()) return false;
    // NaN needs its own test because it compares false with everything: once in health, "health <=
    // 0" could no longer come true. Zero passes and still restarts the regeneration delay.
    if (std::isnan(damage) || damage < 0.0f) {
        world().log().warning("HealthScript of '", object().name(), "' was given damage ", damage,
                              "; it is ignored");
        return false;
    }
    return true;
}

void HealthScript::Damage(float damage) {
    if (!accepts(damage)) return;
    notice_attacker();
    ReduceHealthAndShields(damage);
    if (!player_side()) {
        if (SoldierBrain* brain = myAIBaseScript.get()) brain->check_to_dodge();
    } else {
        show_health_bar();
        // At 0 or below, however far the last hit went: a big hit must not let the unit die unnoticed.
        if (health <= 0.0f) lose_level();
    }
    // Comes last because it disables the component, after which accepts() refuses further hits.
    // That also keeps lose_level() to one run per death on this path.
    if (health <= 0.0f) DeathCheck();
}

// For a blast that may reach several hit boxes of one unit in the same frame: the first call takes
// the damage and raises the flag, and the others only alert the unit. The flag drops again on the
// next frame, here or in update().
Routine HealthScript::SingleHitBoxDamage(float damage) {
    if (!accepts(damage)) co_return;
    notice_attacker();
    if (!beenHitYetThisFrame) {
        ReduceHealthAndShields(damage);
        if (player_side() && health <= 0.0f) lose_level();
        if (health <= 0.0f) DeathCheck();
        beenHitYetThisFrame = true;
    }
    co_await next_frame();
    beenHitYetThisFrame = false;
}

void HealthScript::ReduceHealthAndShields(float damage) {
    const float before = shields;
    // With shields 30 and a hit of 50, blocking shields drop to 0 and health loses the remaining
    // 20; otherwise shields drop to 0 and health loses all 50. A blocked hit of exactly 30 leaves
    // health untouched.
    if (shieldsBlockDamage) {
        if (before >= damage) {
            shields = before - damage;
        } else {
            suppressed_sound(before);
            health -= damage - before;
            shields = 0.0f;
            if (!player_side()) set_fire_from_cover(false);
        }
    } else {
        if (before < damage) {
            suppressed_sound(before);
            set_fire_from_cover(false);
        }
        shields = std::max(before - damage, 0.0f);
        health -= damage;
    }
    // Even a hit the shields absorb completely starts the regeneration wait over.
    currentTimeBeforeShieldRegen = timeBeforeShieldRegen;
    if (SoldierSound* sound = soundScript.get()) sound->play_damaged_sound();
    try_to_stagger(damage);
}

void HealthScript::notice_attacker() {
    if (SoldierAwareness* awareness = myTargetScript.get()) awareness->look_all_around();
}

// Takes the shields from before the hit, so the sound marks the hit that breaks them and stays
// silent while they are already empty.
void HealthScript::suppressed_sound(float shields_before) {
    SoldierSound* sound = soundScript.get();
    const SoldierBrain* brain = myAIBaseScript.get();
    if (sound != nullptr && brain != nullptr && brain->in_cover() && shields_before > 0.0f)
        sound->play_suppressed_sound();
}

void HealthScript::set_fire_from_cover(bool fires) {
    if (SoldierBrain* brain = myAIBaseScript.get()) brain->set_fire_from_cover(fires);
}

// Runs after health was reduced, so a killing hit causes no stagger.
void HealthScript::try_to_stagger(float damage) {
    SoldierBrain* brain = myAIBaseScript.get();
    if (brain == nullptr || health <= 0.0f || !(damage > staggerThreshhold) || !canStagger) return;
    // The random draw comes before the timer test, so a draw is used up even while the unit is
    // still within its stagger pause.
    if (!(world().context().random().value() < staggerOdds) || !(timeTillNextStagger < 0.0f)) return;
    brain->stagger();
    timeTillNextStagger = timeBetweenNextStaggers;
}

void HealthScript::DeathCheck() {
    KillAI();
    if (SoldierBrain* brain = myAIBaseScript.get()) brain->die();
    // KillAI() returns early for a player-side unit, so this is what disables it. It must follow
    // KillAI(), which does nothing on a disabled component.
    set_enabled(false);
}

void HealthScript::KillAI() {
    if (player_side() || !enabled()) return;
    // Non-kinematic limbs are moved by physics, and with the animator off below nothing animates
    // them against it: the body becomes a ragdoll.
    for (const WeakRef<Rigidbody>& limb : rigidbodies)
        if (Rigidbody* body = limb.get()) body->isKinematic = false;
    for (const WeakRef<Collider>& part : collidersToEnable)
        if (Collider* collider = part.get()) collider->set_enabled(true);
    switch_off(rotateToAimGunScript.get());
    switch_off(animator.get());
    switch_off(gunScript.get());
    // The enabled test above and the disabling at the end make a soldier count and pay once, even
    // if KillAI() is called again.
    if (gamemanager_hero* manager = find_mission_manager(world())) {
        manager->CounteNumber();
        manager->OnKillCoinsBounce();
    }
    if (MinimapMarker* marker = get_component<MinimapMarker>()) marker->remove();
    set_enabled(false);
}

void HealthScript::lose_level() {
    world().log().info("Die Level fail");
    GameManager::Instance().GameLoose(kPlayerSideDeathReason);
    if (Animator* controller = object().get_component_in_parent<Animator>()) controller->set_trigger("Die");
    switch_off(get_component<SoldierGun>());
    // Gravity is switched on only where it was off, so a unit that dies in the air falls.
    if (Rigidbody* body = object().get_component_in_parent<Rigidbody>(); body != nullptr && !body->useGravity)
        body->useGravity = true;
}

void HealthScript::show_health_bar() {
    gamemanager_hero* manager = find_mission_manager(world());
    if (manager == nullptr) return;
    Image* bar = manager->HealthImageIron.get();
    if (bar == nullptr) {
        // This runs on every accepted Damage() hit of a player-side unit, so the flag keeps a
        // missing bar to one error line per unit.
        if (!health_bar_reported_)
            world().log().error("HealthImageIron of gamemanager_hero is not set in the inspector !");
        health_bar_reported_ = true;
        return;
    }
    bar->set_fill_amount(health / kHealthBarFullHealth);
}

}  // namespace hero_city
