// The window's presses on the touch controls and ads in a recorded run: handed to the recording, never
// acted on behind its back.
#pragma once
#if HERO_CITY_DESKTOP
#include "app/frame_input.h"
#include "backends/desktop/overlay_presses.h"

namespace hero_city {

class Component;
class PlayerDriver;

/// Names each pressed control by its object's path and hands the press to `player`, whose next frame
/// carries it into the game (and the recording), as a replay will. Main thread only.
class RecordedPresses final : public OverlayPresses {
public:
    /// `player` outlives it.
    explicit RecordedPresses(PlayerDriver& player) : player_(player) {}

    void press_button(TouchButton& button) override;
    void release_button(TouchButton& button) override;
    void press_stick(TouchStick& stick, ActionAxes knob) override;
    void slide_stick(TouchStick& stick, ActionAxes knob) override;
    void lift_stick(TouchStick& stick) override;
    void close_full_screen_ads() override;

private:
    void touched(TouchEvent::Kind kind, const Component& control, ActionAxes knob = {});

    PlayerDriver& player_;
};

}  // namespace hero_city
#endif
