// Where the mouse's presses on the overlay's touch controls and ads go once the overlay has found what
// they fall on.
#pragma once
#include "platform/kits/player_actions.h"

namespace hero_city {

class TouchButton;
class TouchStick;

/// As it is, each press acts at once, as a finger on a phone's screen does. A recorded run overrides
/// every one to hand it to its recording instead, which plays it before the next frame exactly as a
/// replay of the recording will; so the overlay never presses anything behind a recording's back.
/// Main thread only.
class OverlayPresses {
public:
    virtual ~OverlayPresses() = default;

    /// A finger lands on `button` or lifts off it.
    virtual void press_button(TouchButton& button);
    virtual void release_button(TouchButton& button);
    /// A finger lands on `stick`, moves on it or lifts off it; `knob` is its offset from the stick's
    /// middle in radii (x right, y up), unclamped.
    virtual void press_stick(TouchStick& stick, ActionAxes knob);
    virtual void slide_stick(TouchStick& stick, ActionAxes knob);
    virtual void lift_stick(TouchStick& stick);
    /// A press on a full-screen ad's close button: every full-screen ad on screen closes before its end.
    virtual void close_full_screen_ads();
};

}  // namespace hero_city
