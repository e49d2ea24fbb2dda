// The holds on a character's controller, and the move stick across the ground.
#include "platform/kits/character_motion.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/player_actions.h"
#include "platform/ui/camera.h"

namespace hero_city {

namespace {

Vec3 flat(Vec3 v) { return Vec3{v.x, 0.0f, v.z}; }

}  // namespace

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

void CharacterMotion::hold(Component& holder) {
    std::erase_if(holders_, [](const WeakRef<Component>& h) { return h.is_none(); });
    if (!held_by(holder)) holders_.emplace_back(&holder);
}

void CharacterMotion::release(const Component& holder) {
    std::erase_if(holders_,
                  [&holder](const WeakRef<Component>& h) { return h.is_none() || h.get() == &holder; });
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
