// The carried person keeps up with the hero after the hero's own moves of the frame.
#include "content/carried_person.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

void CarriedPerson::on_enable() {
    // The hero is chosen before the first person can be picked up, so looking once per showing
    // is enough, and the steady frame looks nothing up.
    SceneObject* hero = world().find_with_tag("Player");
    hero_ = hero != nullptr ? WeakRef<SceneObject>(*hero) : WeakRef<SceneObject>();
    if (hero != nullptr) keep_up(*hero);
}

void CarriedPerson::late_update() {
    if (const SceneObject* hero = hero_.get()) keep_up(*hero);
}

void CarriedPerson::keep_up(const SceneObject& hero) {
    object().set_position(hero.transform_point(offset));
    object().set_rotation(hero.rotation());
}

}  // namespace hero_city
