// Authored scene fields turned into scene loads.
#include "frontend/authored_scene.h"

#include "platform/core/world.h"

namespace hero_city {

void load_authored_scene(const Component& owner, Scenes scene, const char* field) {
    const std::string_view name = scene_name(scene);
    if (name.empty()) {
        log().error(field, " of '", owner.object().name(), "' names no scene in the inspector !");
        return;
    }
    owner.world().load_scene(name);
}

}  // namespace hero_city
