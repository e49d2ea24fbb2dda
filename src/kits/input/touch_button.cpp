// Touches on an on-screen button turned into held actions.
#include "kits/input/touch_button.h"

#include <cmath>

#include "kits/input/action_map.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace hero_city {

// Turns a press and release on the button into one touch_hold and one touch_release on the action
// map, with pressed_ pairing the two so that a repeated press or a stray release does nothing.
void TouchButton::press() {
    const Button* button = get_component<Button>();
    if (button == nullptr) {
        world().log().error("TouchButton on '", object().name(), "' has no Button; the touch is ignored");
        return;
    }
    ActionMap* map = ActionMap::of(world());
    if (map == nullptr) {
        world().log().error("TouchButton on '", object().name(),
                            "' finds no action map; the touch is ignored");
        return;
    }
    if (pressed_ || !active_and_enabled() || !button->can_be_pressed()) return;
    pressed_ = true;
    map->touch_hold(action);
}

void TouchButton::release() {
    if (!pressed_) return;
    pressed_ = false;
    if (ActionMap* map = ActionMap::of(world())) map->touch_release(action);
}

bool TouchButton::covers(ActionAxes at) const {
    // Half the size reaches each way from the middle, edges included: place.x 0.9 with size.x 0.1
    // covers about 0.85 to 0.95.
    return std::abs(at.x - place.x) <= size.x * 0.5f && std::abs(at.y - place.y) <= size.y * 0.5f;
}

}  // namespace hero_city
