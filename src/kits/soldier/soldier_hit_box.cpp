// Handing a hit box's hits to its unit's health.
#include "kits/soldier/soldier_hit_box.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

bool SoldierHitBox::hit(float damage) {
    if (!active_and_enabled()) return false;
    DamageReceiver* unit = receiver.get();
    if (unit == nullptr) unit = object().get_component_in_parent<DamageReceiver>();
    if (unit == nullptr) {
        world().log().warning("Hit box '", object().name(), "' has no unit to hand its hit to");
        return false;
    }
    // A unit whose object is inactive refuses the routine with its own error line.
    if (single_hit_box) return static_cast<bool>(unit->start_routine(unit->SingleHitBoxDamage(damage)));
    unit->Damage(damage * damage_multiplier);
    return true;
}

}  // namespace hero_city
