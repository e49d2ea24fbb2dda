// A soldier-AI unit's health: hits through its shields, regeneration, stagger, and its death.
#include "missions/health_script.h"

#include <algorithm>
#include <cmath>

#include "level/game_manager.h"
#include "missions/gamemanager_hero.h"
#include "missions/mission_manager_lookup.h"
#include "platform/image.h"
#include "platform/minimap_marker.h"
#include "platform/process_context.h"
#include "platform/scene_object.h"
#include "platform/world.h"

namespace hero_city {

namespace {

/// What negative authored shields become, for both the shields and their ceiling.
constexpr float kLeastShields = 0.1f;
constexpr int kPlayerSideDeathReason = 0;

/// `value` kept in 0..`most`; not std::clamp, which is undefined when `most` is below 0.
float within(float value, float most) { return std::max(std::min(value, most), 0.0f); }

}  // namespace

void HealthScript::awake() {
    if (shields < 0.0f) {
        shields = kLeastShields;
        maxShields = kLeastShields;
    } else {
        maxShields = shields;
    }
}

void HealthScript::update() {
    const float dt = static_cast<float>(world().delta_time());
    currentTimeBeforeShieldRegen -= dt;
    timeTillNextStagger -= dt;
    beenHitYetThisFrame = false;
    if (currentTimeBeforeShieldRegen < 0.0f && shields < maxShields) {
        shields = within(shields + shieldRegenRate * dt, maxShields);
    }
}

bool HealthScript::player_side() const { return object().compare_tag("Players"); }

bool HealthScript::accepts(float damage) const {
    // A dead unit is a ragdoll or a lost level already: later hits have nothing left to do.
    if (!enabled()) return false;
    if (std::isnan(damage) || damage < 0.0f) {
        world().log().warning("HealthScript of '", object().name(), "' was given damage ", damage,
                              "; it is ignored");
        return false;
    }
    return true;
}

void HealthScript::Damage(float damage) {
    if (!accepts(damage)) return;
    ReduceHealthAndShields(damage);
    if (player_side()) {
        show_health_bar();
        // At 0 or below, however far the last hit went: a big hit must not let the unit die unnoticed.
        if (health <= 0.0f) lose_level();
    }
    if (health <= 0.0f) DeathCheck();
}

Routine HealthScript::SingleHitBoxDamage(float damage) {
    if (!accepts(damage)) co_return;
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
    if (shieldsBlockDamage) {
        if (before >= damage) {
            shields = before - damage;
        } else {
            health -= damage - before;
            shields = 0.0f;
        }
    } else {
        shields = std::max(before - damage, 0.0f);
        health -= damage;
    }
    currentTimeBeforeShieldRegen = timeBeforeShieldRegen;
}

void HealthScript::DeathCheck() {
    KillAI();
    set_enabled(false);
}

void HealthScript::KillAI() {
    if (player_side() || !enabled()) return;
    for (const WeakRef<Rigidbody>& limb : rigidbodies)
        if (Rigidbody* body = limb.get()) body->isKinematic = false;
    for (const WeakRef<Collider>& part : collidersToEnable)
        if (Collider* collider = part.get()) collider->set_enabled(true);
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
    if (Rigidbody* body = object().get_component_in_parent<Rigidbody>(); body != nullptr && !body->useGravity)
        body->useGravity = true;
}

void HealthScript::show_health_bar() {
    gamemanager_hero* manager = find_mission_manager(world());
    if (manager == nullptr) return;
    Image* bar = manager->HealthImageIron.get();
    if (bar == nullptr) {
        if (!health_bar_reported_)
            world().log().error("HealthImageIron of gamemanager_hero is not set in the inspector !");
        health_bar_reported_ = true;
        return;
    }
    bar->set_fill_amount(health / kHealthBarFullHealth);
}

}  // namespace hero_city
