// The plain flight behaviour of hero 1: the toggle key lifts the hero into a hover and sets it down.
#pragma once
#include "platform/kits/flight_control.h"
#include "platform/kits/player_actions.h"

namespace hero_city {

/// Taking off raises the object by `take_off_height`; landing puts it back at the height it took
/// off from, keeping where it went across the ground. Toggles when `toggle_action` is pressed.
class HeroFlight final : public FlightControl {
public:
    Action toggle_action = Action::Fly;  ///< authored: the action (its key, or its touch button) that toggles
    float take_off_height = 3.0f;        ///< authored: world units of the lift at take-off

    template <class V>
    void visit_fields(V& v) {
        v(toggle_action, "toggle_action");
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
