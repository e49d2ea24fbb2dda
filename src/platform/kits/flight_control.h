// Hero 1's flight behaviour, as the game's scripts see it: a toggle between flying and landed, with
// the game's steps added to every toggle.
#pragma once
#include <functional>

#include "platform/core/component.h"
#include "platform/core/hook_list.h"

namespace hero_city {

/// Starts landed. One toggle: the kit's own take-off or landing first, then the game's flight hooks
/// with the new state (true = now flying), in the order they were added.
class FlightControl : public Component {
public:
    /// Runs `hook` at every toggle while `owner` exists and is not doomed.
    void add_flight_hook(Component& owner, std::function<void(bool flying)> hook) {
        flight_hooks_.add(owner, std::move(hook));
    }

    bool flying() const { return flying_; }
    /// Takes off when landed, lands when flying. Refused (a warning, false) while the behaviour is
    /// disabled or its object is inactive or doomed.
    bool toggle_flight();

protected:
    /// Lands now, whether or not the behaviour is in play (its character died in the air): the kit's
    /// landing, then the game's hooks with false, as a toggle would. Nothing when landed.
    void end_flight();

    /// The kit's own part of a toggle; `flying()` already gives the new state.
    virtual void take_off() = 0;
    virtual void land() = 0;

private:
    HookList<bool> flight_hooks_;
    bool flying_ = false;
};

}  // namespace hero_city
