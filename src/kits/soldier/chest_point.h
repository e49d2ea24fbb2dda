// Where a soldier looks and shoots at a body: its chest, so that what hides only the feet (a kerb, a
// low wall) hides nothing from either.
#pragma once
#include "platform/core/math.h"
#include "platform/core/scene_object.h"

namespace hero_city {

/// The world point halfway from the middle to the top of `target`'s first enabled collider (its own,
/// else the first of its active children's); a target with no such collider: `fallback_height`
/// world units above its origin.
Vec3 chest_point(const SceneObject& target, float fallback_height);

}  // namespace hero_city
