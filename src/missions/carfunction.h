// A level-6 target car: counts itself as got away, and loses the level once five have.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// Sits on each target car of level 6; the scene binds `CarFunctionality` to the moment the car gets
/// away. Progress lives in the manager's counters "CountsL6Enemies" (cars got away) and "Countss"
/// (cars left); the car keeps nothing itself. Main thread only.
class Carfunction final : public Component {
public:
    /// Cars that get away before level 6 is lost.
    static constexpr int kGetawaysToLose = 5;

    /// The car got away: "CountsL6Enemies" + 1, checked at once against the loss; "Countss" − 1; the
    /// car's minimap marker removed for good; the car deactivated. Without a mission manager only the
    /// marker and the car go (after an error line).
    void CarFunctionality();

protected:
    /// The loss check, every frame while the car is active.
    void update() override;

private:
    /// In level 6, five or more cars got away: the level is lost (reason 0).
    static void lose_if_too_many_got_away();
};

}  // namespace hero_city
