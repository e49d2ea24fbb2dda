// Setting up a unit's health record when the unit is created.
#include "missions/health_script.h"

namespace hero_city {

namespace {

/// What negative authored shields become, for both the shields and their ceiling.
constexpr float kLeastShields = 0.1f;

}  // namespace

void HealthScript::awake() {
    if (shields < 0.0f) {
        shields = kLeastShields;
        maxShields = kLeastShields;
    } else {
        maxShields = shields;
    }
}

}  // namespace hero_city
