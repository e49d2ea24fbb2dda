// A component a script asks for at every frame, kept between frames while nothing could have
// changed the answer.
#pragma once
#include <cstdint>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

/// Where a `ComponentLookUp` looks: the object alone, or it and then its ancestors, nearest first.
enum class LookUpReach { Own, OwnOrAncestors };

/// What `get_component<T>` (or `get_component_in_parent<T>`) gives for an object, found again only
/// once the world's shape changed (`World::shape_epoch`): a type others derive from is found by a
/// cast of every component, each frame, otherwise. The answer is a plain pointer, which stays valid
/// as long as the epoch does, since a component goes only with its object.
template <class T, LookUpReach Reach>
class ComponentLookUp {
public:
    T* of(const SceneObject& object) {
        const std::uint64_t epoch = object.world().shape_epoch();
        if (epoch != epoch_ || &object != asked_) {
            found_ =
                Reach == LookUpReach::Own ? object.get_component<T>() : object.get_component_in_parent<T>();
            asked_ = &object;
            epoch_ = epoch;
        }
        return found_;
    }

private:
    const SceneObject* asked_ = nullptr;
    T* found_ = nullptr;
    std::uint64_t epoch_ = 0;  // the world's epochs start at 1
};

}  // namespace hero_city
