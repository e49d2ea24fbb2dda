// The first point where a ray meets one of the game's shapes (a box, a ball, a capsule), worked out
// exactly: Bullet's general ray test of a convex shape steps towards it through its closest-point
// search, at many times the cost, and misses a box's rounded edges by up to a hundredth of a unit.
#pragma once
#include <btBulletCollisionCommon.h>

#include "backends/bullet/upright_capsule_cast.h"

namespace hero_city {

/// Where a ray first meets a shape: the share of the ray travelled and the surface normal there,
/// facing the ray's origin.
struct RayContact {
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
};

/// A ray from `from` by `along`, both in a box's own frame, against the box of `core` half extents
/// grown by `margin` all round, its edges and corners rounded by the margin. `contact`'s normal is in
/// the box's frame. A ray that starts inside it asks Bullet.
CastAnswer cast_ray_at_rounded_box(const btVector3& from, const btVector3& along, const btVector3& core,
                                   btScalar margin, RayContact& contact);

/// The ray from `from` to `to` against `object`'s shape as Bullet shapes it (a box's edges rounded
/// by its margin). A ray that starts inside the shape asks Bullet, as does any other kind of shape.
CastAnswer cast_ray_at_shape(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                             RayContact& contact);

}  // namespace hero_city
