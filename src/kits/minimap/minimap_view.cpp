// Choosing the minimap's target and following it.
#include "kits/minimap/minimap_view.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

void MinimapView::choose_target(int index) {
    if (index < 0 || index >= static_cast<int>(targets.size())) {
        world().log().error("Minimap '", object().name(), "' has no target ", index, " (", targets.size(),
                            " targets)");
        target_.reset();
        return;
    }
    target_ = targets[static_cast<std::size_t>(index)];
    if (target_.is_none())
        world().log().error("Minimap '", object().name(), "' target ", index, " is not set");
}

void MinimapView::late_update() {
    const SceneObject* followed = target_.get();
    if (followed == nullptr) return;
    object().set_position(followed->position() + Vec3{0.0f, height, 0.0f});
}

}  // namespace hero_city
