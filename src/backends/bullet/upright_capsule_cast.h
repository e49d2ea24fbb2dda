// The first contact of a character's upright capsule along a straight move with what a street is
// mostly made of, worked out exactly: another upright capsule, a ball, or a box turned only about
// the vertical (the ground, a building, a car). Bullet's general cast of two convex shapes gets there by
// steps of its closest-point search, many times the cost, and stops within a thousandth of a unit of the
// contact.
#pragma once
#include <btBulletCollisionCommon.h>

namespace hero_city {

/// An upright capsule (axis along world +Y) moving from `from` by `motion`, world units: `radius`,
/// and `half` the distance from its centre to the centre of each cap.
struct UprightCapsuleCast {
    btVector3 from;
    btVector3 motion;
    btScalar radius = 0;
    btScalar half = 0;
};

/// Where a cast first meets a shape: the share of the motion travelled, the surface normal facing
/// the capsule (unit length) and the contact point on the shape.
struct CapsuleContact {
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
};

enum class CastAnswer {
    Miss,      ///< the capsule never touches the shape along the move
    Hit,       ///< `contact` is filled
    AskBullet  ///< not a case worked out here, or the capsule's axis starts inside the shape's core
};

/// The cast against `other`, an upright capsule, a ball or a box turned about the vertical only
/// (anything else asks Bullet). A capsule that starts touching the shape, or sunk in it, meets it at
/// once when it moves into it and never when it moves along its surface or away.
CastAnswer cast_upright_capsule(const UprightCapsuleCast& cast, const btCollisionObject& other,
                                CapsuleContact& contact);

/// How deep an upright capsule of `radius` whose segment reaches `half` above and below `centre`
/// sinks into `other` when that is an upright capsule too or a box turned about the vertical only:
/// `depth` (0 or less when they are apart) and the unit direction `out` that takes it out. False for
/// any other shape, or when the capsule's axis crosses the other's or the box's core and no way
/// out is given by them.
bool overlap_upright_capsule(const btVector3& centre, btScalar radius, btScalar half,
                             const btCollisionObject& other, btScalar& depth, btVector3& out);

}  // namespace hero_city
