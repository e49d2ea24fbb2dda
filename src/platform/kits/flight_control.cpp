// The fixed order of one flight toggle.
#include "platform/kits/flight_control.h"

#include "platform/core/world.h"

namespace hero_city {

bool FlightControl::toggle_flight() {
    if (!active_and_enabled()) {
        world().log().warning("Flight of '", object().name(), "' is not in play; it does not toggle");
        return false;
    }
    flying_ = !flying_;
    if (flying_) {
        take_off();
    } else {
        land();
    }
    flight_hooks_.run(flying_);
    return true;
}

}  // namespace hero_city
