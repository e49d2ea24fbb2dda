// Scene builder: objects made here stay asleep until the world wakes the finished scene.
#include "platform/core/scene_builder.h"

#include "platform/core/world.h"

namespace hero_city {

SceneObject& SceneBuilder::object(std::string name, SceneObject* parent) {
    return world_.new_object(std::move(name), parent, false);
}

SceneObject& SceneBuilder::tagged(std::string name, std::string tag, SceneObject* parent) {
    SceneObject& o = object(std::move(name), parent);
    o.set_tag(std::move(tag));
    return o;
}

}  // namespace hero_city
