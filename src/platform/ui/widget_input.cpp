// Delivering queued clicks in the input step.
#include "platform/ui/widget_input.h"

namespace hero_city {

void WidgetInput::run_step(World& /*world*/, double /*dt*/) {
    // Actions may queue further clicks (or destroy buttons); those wait for the next frame.
    delivering_.swap(pending_);
    for (const WeakRef<Button>& ref : delivering_) {
        Button* button = ref.get();
        if (button == nullptr || !button->can_be_pressed()) continue;
        ++delivered_;
        // The list is copied first: an action may rebind the button's own actions.
        const std::vector<ButtonAction> actions = button->onClick;
        for (const ButtonAction& action : actions)
            action.run();
    }
    delivering_.clear();
}

}  // namespace hero_city
