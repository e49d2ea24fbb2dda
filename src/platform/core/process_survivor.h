// One object of a kind for the whole run: the ad manager, the music. Every scene may author one, so a
// player who starts anywhere has it; the first to wake stays and later ones remove themselves.
#pragma once
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/weak_ref.h"
#include "platform/core/world.h"

namespace hero_city {

/// Call from `awake`. When `instance` already holds a live one, `self`'s object is destroyed and the
/// answer is false; otherwise `self` becomes `instance`, its object survives scene loads, and the
/// answer is true.
template <class T>
bool keep_first_across_scene_loads(T& self, WeakRef<T>& instance) {
    World& world = self.world();
    if (instance) {
        world.destroy(self.object());
        return false;
    }
    instance = &self;
    world.keep_across_scene_loads(self.object());
    return true;
}

}  // namespace hero_city
