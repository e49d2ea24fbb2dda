// The holds on a character's controller, and the move stick across the ground.
#include "platform/kits/character_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/player_actions.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/camera.h"

namespace hero_city {

using capsule_move::flat;

float heading_of(Vec3 direction) { return std::atan2(direction.x, direction.z) * 57.29577951308232f; }

Vec3 stick_direction(const World& world, const Camera* view, const SceneObject& character) {
    const PlayerActions* actions = PlayerActions::of(world);
    if (actions == nullptr) return Vec3{};
    const ActionAxes stick = actions->move();
    Vec3 forward = normalized(flat(view != nullptr ? view->forward() : character.forward()));
    // Looking straight down or up leaves the view no heading of its own; the character's serves.
    if (forward == Vec3{}) forward = normalized(flat(character.forward()));
    const Vec3 right{forward.z, 0.0f, -forward.x};
    return right * stick.x + forward * stick.y;
}

void CharacterMotion::drop_gone_holders() {
    std::erase_if(holders_, [](const WeakRef<Component>& h) { return h.is_none(); });
}

void CharacterMotion::hold(Component& holder) {
    drop_gone_holders();
    if (held_by(holder)) return;
    // The first hold takes the body's fall away too: the holder alone moves the character. A holder
    // that went away without letting go left the body taken, with its own gravity still noted.
    if (Rigidbody* body = get_component<Rigidbody>(); body != nullptr && holders_.empty()) {
        if (!body_taken_) body_used_gravity_ = body->useGravity;
        body_taken_ = true;
        body->useGravity = false;
        body->velocity = Vec3{};
    }
    holders_.emplace_back(&holder);
}

void CharacterMotion::release(const Component& holder) {
    if (!held_by(holder)) return;
    std::erase_if(holders_, [&holder](const WeakRef<Component>& h) { return h.get() == &holder; });
    drop_gone_holders();
    if (!holders_.empty()) return;
    Rigidbody* body = get_component<Rigidbody>();
    if (body == nullptr || !body_taken_) return;
    body_taken_ = false;
    body->useGravity = body_used_gravity_;
    body->velocity = Vec3{};
}

bool CharacterMotion::held() const {
    return std::any_of(holders_.begin(), holders_.end(), [](const WeakRef<Component>& h) {
        const Component* c = h.get();
        return c != nullptr && !c->object().doomed();
    });
}

bool CharacterMotion::held_by(const Component& holder) const {
    return std::any_of(holders_.begin(), holders_.end(),
                       [&holder](const WeakRef<Component>& h) { return h.get() == &holder; });
}

}  // namespace hero_city
