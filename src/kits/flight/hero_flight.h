// The plain flight behaviour of hero 1: the toggle key lifts the hero into a hover and sets it down.
#pragma once
#include "platform/core/input.h"
#include "platform/kits/flight_control.h"

namespace hero_city {

/// Taking off raises the object by `take_off_height`; landing puts it back at the height it took
/// off from, keeping where it went across the ground. Toggles when `toggle_key` goes down.
class HeroFlight final : public FlightControl {
public:
    Key toggle_key = Key::F;       ///< authored: the key (or touch button reported as a key) that toggles
    float take_off_height = 3.0f;  ///< authored: world units of the lift at take-off

    template <class V>
    void visit_fields(V& v) {
        v(toggle_key, "toggle_key");
        v(take_off_height, "take_off_height");
    }

protected:
    void update() override;
    void take_off() override;
    void land() override;

private:
    float ground_height_ = 0.0f;  // world height at the last take-off
};

}  // namespace hero_city
