/*
 * Switches the pause menu's object and the time scale together: `Open` and `Close` both go through
 * `set_open`, which needs the `Panel` reference before it touches either.
 */
#include "level/pause_panel.h"

#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

void PausePanel::Open() { set_open(true); }

void PausePanel::Close() { set_open(false); }

void PausePanel::set_open(bool open) {
    SceneObject* panel = Panel.get();
    if (panel == nullptr) {
        world().log().error("Panel of PausePanel on '", object().name(),
                            "' has not been assigned in the inspector !");
        // Leaving before the time scale changes keeps play from freezing with no menu on screen.
        return;
    }
    panel->set_active(open);
    world().context().time_scale = open ? 0.0f : 1.0f;
}

}  // namespace hero_city
