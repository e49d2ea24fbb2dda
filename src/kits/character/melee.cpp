// The melee blow's rate, its sweep in front of the hero, and its damage.
#include "kits/character/melee.h"

#include "kits/character/strike_damage.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"
#include "platform/physics/physics_world.h"

namespace hero_city {

namespace {

constexpr double kDueTolerance = 1e-9;  // game seconds, as the engine's own waits

}  // namespace

void Melee::start() {
    if (!(strikes_per_second > 0.0f)) {
        world().log().error("Melee of '", object().name(), "' has strikes_per_second ", strikes_per_second,
                            "; it strikes once a second");
        strikes_per_second = 1.0f;
    }
}

void Melee::update() {
    // A paused level neither kills nor pays: no blow lands at time scale 0.
    if (!(world().delta_time() > 0.0)) return;
    const PlayerActions* actions = PlayerActions::of(world());
    if (actions == nullptr || !actions->pressed(action)) return;
    const double now = world().time();
    if (now < next_strike_ - kDueTolerance) return;
    const CharacterHealth* health = object().get_component_in_parent<CharacterHealth>();
    if (health != nullptr && health->dead()) return;
    next_strike_ = now + 1.0 / strikes_per_second;
    strike();
}

void Melee::strike() {
    ++strikes_;
    last_hit_ = RaycastHit{};
    PhysicsWorld* physics = world().physics();
    const SceneObject& hero = object();
    Vec3 heading = hero.forward();
    heading.y = 0.0f;
    heading = normalized(heading);
    if (physics == nullptr || heading == Vec3{}) return;
    const UprightCapsule ball{hero.position() + Vec3{0, strike_height, 0}, strike_radius,
                              2.0f * strike_radius};
    if (!physics->sweep_capsule(ball, heading * reach, &hero, last_hit_)) return;
    if (SceneObject* struck = last_hit_.object()) strike_damage(object(), *struck, damage);
}

}  // namespace hero_city
