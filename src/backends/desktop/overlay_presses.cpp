/*
 * Forwards each press straight to the touch button, stick or simulated ad network it is meant for,
 * keeping no state.
 */
#include "backends/desktop/overlay_presses.h"

#include "backends/ads/simulated_ad_network.h"
#include "kits/input/touch_button.h"
#include "kits/input/touch_stick.h"

namespace hero_city {

void OverlayPresses::press_button(TouchButton& button) { button.press(); }

void OverlayPresses::release_button(TouchButton& button) { button.release(); }

void OverlayPresses::press_stick(TouchStick& stick, ActionAxes knob) { stick.press_knob(knob); }

void OverlayPresses::slide_stick(TouchStick& stick, ActionAxes knob) { stick.slide_knob(knob); }

void OverlayPresses::lift_stick(TouchStick& stick) { stick.lift(); }

void OverlayPresses::close_full_screen_ads() {
    // Casting null gives null, so with no current network, or one of another kind, nothing
    // happens.
    if (auto* network = dynamic_cast<SimulatedAdNetwork*>(AdsSdk::current()))
        network->close_full_screen_ads();
}

}  // namespace hero_city
