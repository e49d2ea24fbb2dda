// The plain gun's trigger and its own part of a shot.
#include "kits/character/shooter_gun.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"

namespace hero_city {

void ShooterGun::update() {
    if (!world().input().key_down(fire_key)) return;
    const CharacterHealth* health = object().get_component_in_parent<CharacterHealth>();
    if (health != nullptr && health->dead()) return;
    fire();
}

void ShooterGun::handle_shot() { ++shots_handled_; }

}  // namespace hero_city
