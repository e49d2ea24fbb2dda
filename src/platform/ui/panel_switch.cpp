// Showing and hiding a button's panel.
#include "platform/ui/panel_switch.h"

#include "platform/core/process_context.h"

namespace hero_city {

void PanelSwitch::set(bool active) {
    SceneObject* target = panel.get();
    if (target == nullptr) {
        log().error("PanelSwitch of '", object().name(), "' has no panel in the inspector !");
        return;
    }
    target->set_active(active);
}

}  // namespace hero_city
