// The one way scenes are put together, shared by the game's scenes and by tests.
#pragma once
#include <string>

#include "platform/core/scene_object.h"

namespace hero_city {

class World;

/// Hands out objects for a scene being built. No hook runs while building: once the builder
/// function returns, the world wakes the new objects in the order they were made.
class SceneBuilder {
public:
    explicit SceneBuilder(World& world) : world_(world) {}

    /// A new object, active unless set otherwise, at the root or under `parent`.
    SceneObject& object(std::string name, SceneObject* parent = nullptr);
    /// Shorthand: a new object with a tag.
    SceneObject& tagged(std::string name, std::string tag, SceneObject* parent = nullptr);
    World& world() const { return world_; }

private:
    World& world_;
};

}  // namespace hero_city
