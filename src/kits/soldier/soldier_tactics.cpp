// A soldier's dodges, staggers and death, and whether it may shoot.
#include "kits/soldier/soldier_tactics.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/services/random_source.h"

namespace hero_city {

void SoldierTactics::check_to_dodge() {
    if (!can_dodge || dead_ || staggering() || dodging() || in_cover()) return;
    RandomSource& random = world().context().random();
    if (random.value() >= dodge_odds) return;
    const float side = random.range(0, 2) == 0 ? -1.0f : 1.0f;
    const Vec3 step = object().right() * (side * dodge_distance);
    tell_animator(dodge_trigger);
    if (dodge_seconds <= 0.0f) {
        object().set_position(object().position() + step);
        return;
    }
    dodge_velocity_ = step * (1.0f / dodge_seconds);
    dodge_left_ = dodge_seconds;
}

bool SoldierTactics::in_cover() const {
    const SceneObject* point = cover.get();
    return point != nullptr && distance(object().position(), point->position()) <= cover_radius;
}

void SoldierTactics::stagger() {
    if (dead_) return;
    dodge_left_ = 0.0f;
    stagger_left_ = stagger_seconds;
    tell_animator(stagger_trigger);
}

void SoldierTactics::die() {
    dead_ = true;
    stagger_left_ = 0.0f;
    dodge_left_ = 0.0f;
    // The unit falls: its standing body no longer blocks the street or stops the shots at the living,
    // and the ragdoll's parts below it, if it has any, lie where it fell.
    for (Collider* body : object().get_components<Collider>())
        body->set_enabled(false);
}

bool SoldierTactics::may_fire() const {
    return !dead_ && !staggering() && !dodging() && (fire_from_cover_ || !in_cover());
}

void SoldierTactics::update() {
    const auto dt = static_cast<float>(world().delta_time());
    if (dodging()) {
        object().set_position(object().position() + dodge_velocity_ * std::min(dt, dodge_left_));
        dodge_left_ -= dt;
    }
    if (staggering()) stagger_left_ -= dt;
}

void SoldierTactics::tell_animator(const std::string& trigger) {
    Animator* controller = animator.get();
    if (controller != nullptr && !trigger.empty()) controller->set_trigger(trigger);
}

}  // namespace hero_city
