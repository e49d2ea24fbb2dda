// Colliders join and leave the world's physics with their enabled state.
#include "platform/physics/collider.h"

#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace hero_city {

void Collider::on_enable() {
    if (PhysicsWorld* physics = world().physics()) physics->add_collider(*this);
}

void Collider::on_disable() {
    if (PhysicsWorld* physics = world().physics()) physics->remove_collider(*this);
}

}  // namespace hero_city
