/*
 * Turns what the window reports on touch controls and ads into TouchEvents and hands them to the
 * player driver, which keeps them in order until its next frame. The control itself is not touched
 * here; only its object path travels on, with the knob position for a stick's press or slide.
 */
#include "app/recorded_presses.h"

#if HERO_CITY_DESKTOP
#include "app/player_driver.h"
#include "kits/input/touch_button.h"
#include "kits/input/touch_stick.h"
#include "platform/core/scene_object.h"

namespace hero_city {

void RecordedPresses::press_button(TouchButton& button) { touched(TouchEvent::Kind::Press, button); }

void RecordedPresses::release_button(TouchButton& button) { touched(TouchEvent::Kind::Release, button); }

void RecordedPresses::press_stick(TouchStick& stick, ActionAxes knob) {
    touched(TouchEvent::Kind::StickPress, stick, knob);
}

void RecordedPresses::slide_stick(TouchStick& stick, ActionAxes knob) {
    touched(TouchEvent::Kind::Slide, stick, knob);
}

void RecordedPresses::lift_stick(TouchStick& stick) { touched(TouchEvent::Kind::Lift, stick); }

void RecordedPresses::close_full_screen_ads() {
    // Closing an ad concerns no control, so path and knob stay empty.
    player_.touched(TouchEvent{TouchEvent::Kind::CloseAd, {}, {}});
}

void RecordedPresses::touched(TouchEvent::Kind kind, const Component& control, ActionAxes knob) {
    player_.touched(TouchEvent{kind, object_path(control.object()), knob});
}

}  // namespace hero_city
#endif
