// Touches on an on-screen key turned into held keys.
#include "kits/input/touch_key_button.h"

#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace hero_city {

// Sets a key as held in the world's input on press and clears it on release, with held_
// remembering that this button did so.
void TouchKeyButton::press() {
    const Button* button = get_component<Button>();
    if (button == nullptr) {
        world().log().error("TouchKeyButton on '", object().name(), "' has no Button; the touch is ignored");
        return;
    }
    if (!active_and_enabled() || !button->can_be_pressed()) return;
    held_ = true;
    world().input().set_held(key, true);
}

void TouchKeyButton::release() {
    // Without an accepted press, a release or disable leaves the key's state untouched.
    if (!held_) return;
    held_ = false;
    world().input().set_held(key, false);
}

}  // namespace hero_city
