// The gun's trigger, its rate, and what a shot's ray makes of what it strikes.
#include "kits/character/gun.h"

#include <algorithm>
#include <cmath>

#include "kits/character/character_brain.h"
#include "kits/character/character_controller.h"
#include "kits/character/strike_damage.h"
#include "platform/core/copy_pool.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"
#include "platform/physics/physics_world.h"

namespace hero_city {

namespace {

constexpr double kDueTolerance = 1e-9;  // game seconds, as the engine's own waits

/// The turn that points +Z along `direction` (heading, then pitch), with no roll.
Quat look_along(Vec3 direction) {
    const float heading = heading_of(direction);
    const float flat = std::hypot(direction.x, direction.z);
    const float pitch = -std::atan2(direction.y, flat) * 180.0f / 3.14159265358979f;
    return euler(pitch, heading, 0.0f);
}

}  // namespace

void Gun::start() {
    if (aim.is_none()) aim = WeakRef<Camera>(Camera::main(world()));
    if (aim.is_none() && brain() == nullptr)
        world().log().error("Gun of '", object().name(), "' has no camera to aim along");
    if (!(rounds_per_second > 0.0f)) {
        world().log().error("Gun of '", object().name(), "' has rounds_per_second ", rounds_per_second,
                            "; it fires once a second");
        rounds_per_second = 1.0f;
    }
}

const CharacterBrain* Gun::brain() const { return brain_.of(object()); }

bool Gun::trigger_pulled() const {
    if (const CharacterBrain* mind = brain()) return mind->enabled() && mind->orders().fire;
    const PlayerActions* actions = PlayerActions::of(world());
    if (actions == nullptr) return false;
    return automatic ? actions->held(fire_action) : actions->pressed(fire_action);
}

void Gun::update() {
    const double dt = world().delta_time();
    // A paused level neither kills nor pays: the trigger does nothing at time scale 0.
    if (!(dt > 0.0)) return;
    const double now = world().time();
    if (!trigger_pulled() || now < next_shot_ - kDueTolerance) return;
    const CharacterHealth* health = object().get_component_in_parent<CharacterHealth>();
    if (health != nullptr && health->dead()) return;
    // Held down, the shots keep to the rate's schedule, whole frames or not; a gun left alone
    // starts the schedule again rather than firing the shots it missed.
    const bool held_on = now - next_shot_ < dt - kDueTolerance;
    if (fire()) next_shot_ = (held_on ? next_shot_ : now) + 1.0 / rounds_per_second;
}

bool Gun::line_of_fire(Vec3& from, Vec3& along) const {
    if (const CharacterBrain* mind = brain()) {
        from = mind->orders().aim_from;
        along = normalized(mind->orders().aim_along);
        return along != Vec3{};
    }
    const Camera* camera = aim.get();
    if (camera == nullptr) return false;
    from = camera->position();
    along = camera->forward();
    return true;
}

void Gun::handle_shot() {
    ++shots_handled_;
    last_hit_ = RaycastHit{};
    PhysicsWorld* physics = world().physics();
    show_effect(muzzle_flash, object().position(), object().rotation());
    Vec3 from{}, along{};
    if (!line_of_fire(from, along) || physics == nullptr) return;
    if (!physics->raycast(from, along, range, last_hit_)) return;
    SceneObject* struck = last_hit_.object();
    if (struck == nullptr) return;
    strike_damage(object(), *struck, damage);
    // The shot's own hooks or the strike may have taken the struck object away; the impact stays.
    show_effect(impact, last_hit_.point, look_along(-along));
}

void Gun::show_effect(const WeakRef<SceneObject>& effect, Vec3 at, Quat facing) {
    if (const SceneObject* original = effect.get())
        CopyPool::of(world()).spawn(*original, at, facing, effect_seconds);
}

}  // namespace hero_city
