// Bodies join and leave the world's physics with their enabled state; impulses change velocity.
#include "platform/physics/rigidbody.h"

#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace hero_city {

void Rigidbody::add_impulse(Vec3 impulse) {
    if (isKinematic) {
        world().log().warning("Impulse ignored: the body on '", object().name(), "' is kinematic");
        return;
    }
    if (!(mass > 0.0f)) {
        world().log().warning("Impulse ignored: the body on '", object().name(), "' has no positive mass");
        return;
    }
    velocity = velocity + impulse * (1.0f / mass);
}

void Rigidbody::on_enable() {
    if (PhysicsWorld* physics = world().physics()) physics->add_body(*this);
}

void Rigidbody::on_disable() {
    if (PhysicsWorld* physics = world().physics()) physics->remove_body(*this);
}

}  // namespace hero_city
