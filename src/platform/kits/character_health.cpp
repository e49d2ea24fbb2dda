// Health changes and the order of a death.
#include "platform/kits/character_health.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace hero_city {

namespace {

constexpr float kFallbackMaxHealth = 100.0f;

}  // namespace

void CharacterHealth::awake() {
    if (!(max_health > 0.0f) || std::isinf(max_health)) {
        world().log().error("CharacterHealth of '", object().name(), "' has max_health ", max_health,
                            "; using ", kFallbackMaxHealth);
        max_health = kFallbackMaxHealth;
    }
    health_ = max_health;
}

void CharacterHealth::change_health(float value) {
    if (std::isnan(value)) {
        world().log().warning("CharacterHealth of '", object().name(), "' was given NaN; health stays ",
                              health_);
        return;
    }
    // Not std::clamp, which is undefined for a maximum set below 0 after waking.
    health_ = std::max(std::min(value, max_health), 0.0f);
    if (!dead_ && health_ <= 0.0f) {
        dead_ = true;
        death_listeners_.run(*this);
        death_hooks_.run(*this);
    } else if (dead_ && health_ > 0.0f) {
        dead_ = false;
    }
}

}  // namespace hero_city
