// The fixed order of one gun shot.
#include "platform/kits/character_gun.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

CharacterGunHooks& CharacterGunHooks::of(SceneObject& character) {
    if (CharacterGunHooks* hooks = character.get_component<CharacterGunHooks>()) return *hooks;
    return character.add_component<CharacterGunHooks>();
}

bool CharacterGun::fire() {
    if (!active_and_enabled()) {
        world().log().warning("Gun of '", object().name(), "' is not in play; the shot is not fired");
        return false;
    }
    // In a paused level nothing may be hit, killed or paid for, so the shot is not fired at all.
    if (!(world().context().time_scale > 0.0f)) return false;
    for (SceneObject* carrier = &object(); carrier != nullptr; carrier = carrier->parent())
        if (CharacterGunHooks* hooks = carrier->get_component<CharacterGunHooks>()) hooks->run();
    shot_hooks_.run();
    // A hook may have deactivated or destroyed the hero: a gun out of play fires no further.
    if (active_and_enabled()) handle_shot();
    return true;
}

}  // namespace hero_city
