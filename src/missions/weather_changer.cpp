// The day clock's frame.
#include "missions/weather_changer.h"

#include "platform/core/world.h"

namespace hero_city {

namespace {
constexpr float kHoursPerDay = 24.0f;
}

void Weather_changer::update() {
    // Tested before adding, so 23.9 plus 0.2 stands at 24.1 until the next frame resets it.
    if (Timess > kHoursPerDay) {
        Timess = 0.0f;
        return;
    }
    Timess += static_cast<float>(world().delta_time()) * SpeedC;
}

}  // namespace hero_city
