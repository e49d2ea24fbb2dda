// A soldier's looks and ears: who is alive, near enough, in its sight cone and in line of sight, and
// which shots it hears.
#include "kits/soldier/soldier_lookout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "kits/soldier/chest_point.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"
#include "platform/kits/damage_receiver.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

namespace hero_city {

namespace {

/// Only what has a health can be fought; it is alive while that health is on and not dead.
bool alive_and_hurtable(const SceneObject& candidate) {
    if (const DamageReceiver* unit = candidate.get_component_in_parent<DamageReceiver>())
        return unit->enabled();
    if (const CharacterHealth* hero = candidate.get_component_in_parent<CharacterHealth>())
        return hero->enabled() && !hero->dead();
    return false;
}

template <class Visit>
void for_each_in_tree(SceneObject& root, Visit& visit) {
    visit(root);
    for (SceneObject* child : root.children())
        for_each_in_tree(*child, visit);
}

}  // namespace

void SoldierLookout::look_all_around() {
    alert_ = true;
    look(true);
}

bool SoldierLookout::last_known(Vec3& where) const {
    if (!has_last_known_) return false;
    where = last_known_;
    return true;
}

void SoldierLookout::update() {
    const auto dt = static_cast<float>(world().delta_time());
    until_next_refresh_ -= dt;
    until_next_look_ -= dt;
    if (until_next_look_ <= 0.0f) look(false);
}

void SoldierLookout::refresh_candidates() {
    until_next_refresh_ = retarget_interval;
    candidates_.clear();
    for (const std::string* tag : {&enemy_tag, &hero_tag}) {
        if (tag->empty()) continue;
        world().find_all_with_tag(*tag, found_);
        for (SceneObject* candidate : found_) {
            if (candidate == &object()) continue;
            candidates_.emplace_back(candidate);
            listen_to_guns_of(*candidate);
        }
    }
}

void SoldierLookout::listen_to_guns_of(SceneObject& candidate) {
    // One gun per part of the body is enough to hear it fire; the first keeps the look allocation-free.
    auto listen = [this](SceneObject& part) {
        CharacterGun* gun = part.get_component<CharacterGun>();
        if (gun == nullptr) return;
        const bool known = std::any_of(guns_heard_.begin(), guns_heard_.end(),
                                       [gun](const WeakRef<CharacterGun>& g) { return g.get() == gun; });
        if (known) return;
        std::erase_if(guns_heard_, [](const WeakRef<CharacterGun>& g) { return g.is_none(); });
        guns_heard_.emplace_back(gun);
        gun->add_shot_hook(*this, [this, gun] { heard_shot(*gun); });
    };
    for_each_in_tree(candidate, listen);
}

void SoldierLookout::heard_shot(const CharacterGun& gun) {
    if (!active_and_enabled()) return;
    const Vec3 from = gun.object().position();
    if (distance(from, eye_position()) > hearing_range) return;
    alert_ = true;
    last_known_ = from;
    has_last_known_ = true;
}

void SoldierLookout::look(bool all_around) {
    until_next_look_ = look_interval;
    SceneObject* best = nullptr;
    float best_range = std::numeric_limits<float>::infinity();
    const auto consider = [&](SceneObject* candidate) {
        if (candidate == nullptr || candidate == &object() || !candidate->active_in_hierarchy() ||
            candidate->doomed() || !alive_and_hurtable(*candidate))
            return;
        const float range = distance(candidate->position(), eye_position());
        if (range < best_range && in_sight(*candidate, all_around)) {
            best = candidate;
            best_range = range;
        }
    };
    if (SceneObject* chosen = enemy.get()) {
        consider(chosen);
    } else {
        if (until_next_refresh_ <= 0.0f) refresh_candidates();
        for (const WeakRef<SceneObject>& candidate : candidates_)
            consider(candidate.get());
    }
    target_ = best != nullptr ? WeakRef<SceneObject>(best) : WeakRef<SceneObject>();
    if (best == nullptr) return;
    alert_ = true;
    last_known_ = best->position();
    has_last_known_ = true;
}

Vec3 SoldierLookout::eye_position() const {
    const SceneObject* from = eyes.get();
    return (from != nullptr ? *from : object()).position();
}

bool SoldierLookout::in_sight(const SceneObject& candidate, bool all_around) const {
    const SceneObject* from = eyes.get();
    const SceneObject& looker = from != nullptr ? *from : object();
    const Vec3 origin = looker.position();
    const Vec3 towards = candidate.position() - origin;
    const float range = length(towards);
    if (range > sight_range) return false;
    // What it already fights stays in view while in line of sight; anything new must be in the cone.
    const bool tracking = target_.get() == &candidate;
    if (!all_around && !tracking && range > 0.0f && sight_angle < 360.0f) {
        const float cosine = dot(looker.forward(), towards * (1.0f / range));
        const float half_cone = sight_angle * 0.5f * std::numbers::pi_v<float> / 180.0f;
        if (cosine < std::cos(half_cone) - 1e-6f) return false;
    }
    PhysicsWorld* physics = world().physics();
    if (physics == nullptr || range <= 0.0f) return true;
    // The line of sight runs to where the rifle aims, so a kerb that hides only the feet hides nothing;
    // a target without a body is seen where it stands.
    const Vec3 to_chest = chest_point(candidate, 0.0f) - origin;
    const float chest_range = length(to_chest);
    if (chest_range <= 0.0f) return true;
    RaycastHit hit;
    if (!physics->raycast(origin, to_chest, chest_range, hit)) return true;
    const SceneObject* struck = hit.object();
    return struck == &candidate || struck->is_descendant_of(candidate);
}

}  // namespace hero_city
