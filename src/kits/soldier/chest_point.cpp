// The chest of a body, from the shape of its first usable collider.
#include "kits/soldier/chest_point.h"

#include <algorithm>

#include "platform/physics/collider.h"

namespace hero_city {

namespace {

const Collider* body_of(const SceneObject& target) {
    const auto usable = [](const Collider* c) { return c != nullptr && c->enabled(); };
    if (const Collider* own = target.get_component<Collider>(); usable(own)) return own;
    for (const SceneObject* part : target.children())
        if (const Collider* c = part->get_component<Collider>(); usable(c) && part->active_self()) return c;
    return nullptr;
}

/// Half the collider's extent along its object's up axis, local units.
float half_height(const Collider& body) {
    switch (body.shape) {
        case ColliderShape::Box:
            return body.size.y * 0.5f;
        case ColliderShape::Sphere:
            return body.radius;
        case ColliderShape::Capsule:
            return body.direction == 1 ? std::max(body.height * 0.5f, body.radius) : body.radius;
    }
    return 0.0f;
}

}  // namespace

Vec3 chest_point(const SceneObject& target, float fallback_height) {
    const Collider* body = body_of(target);
    if (body == nullptr) return target.position() + Vec3{0.0f, fallback_height, 0.0f};
    return body->object().transform_point(body->center + Vec3{0.0f, half_height(*body) * 0.5f, 0.0f});
}

}  // namespace hero_city
