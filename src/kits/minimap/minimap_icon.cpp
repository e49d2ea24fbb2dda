// Showing and hiding a minimap marker; a removed one stays gone.
#include "kits/minimap/minimap_icon.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

void MinimapIcon::show() {
    if (removed_) {
        world().log().warning("Minimap marker of '", object().name(), "' was removed; it is not shown again");
        return;
    }
    hidden_ = false;
}

void MinimapIcon::hide() { hidden_ = true; }

}  // namespace hero_city
