// The fixed order of one flight toggle.
#include "platform/kits/flight_control.h"

#include "platform/core/world.h"

namespace hero_city {

// Sets `flying_` before the kit's step and runs the hooks after it, so both see the new state;
// landing by toggle goes through `end_flight`, which has no in-play check.
bool FlightControl::toggle_flight() {
    if (!active_and_enabled()) {
        world().log().warning("Flight of '", object().name(), "' is not in play; it does not toggle");
        return false;
    }
    if (flying_) {
        end_flight();
        return true;
    }
    flying_ = true;
    take_off();
    flight_hooks_.run(true);
    return true;
}

void FlightControl::end_flight() {
    if (!flying_) return;
    flying_ = false;
    land();
    flight_hooks_.run(false);
}

}  // namespace hero_city
