/*
 * Shows or hides one panel through a shared setter, which can also stop game time while the panel
 * is open.
 */
#include "level/panel_toggle.h"

#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

void PanelToggle::Open() { set_open(true); }

void PanelToggle::Close() { set_open(false); }

void PanelToggle::set_open(bool open) {
    SceneObject* panel = Panel.get();
    if (panel == nullptr) {
        world().log().error("PanelToggle on '", object().name(), "' has no Panel");
        return;
    }
    panel->set_active(open);
    // Reached only when the panel exists, so a missing one leaves the time scale unchanged.
    if (StopsPlay) world().context().time_scale = open ? 0.0f : 1.0f;
}

}  // namespace hero_city
