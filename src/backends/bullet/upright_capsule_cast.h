// The first contact of a character's upright capsule along a straight move with what a street is
// mostly made of, worked out exactly: another upright capsule, or an unturned box met straight up or
// down. Bullet's general cast of two convex shapes gets there by steps of its closest-point search,
// many times the cost, and stops within a thousandth of a unit of the contact.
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
    AskBullet  ///< not a case worked out here, or the capsule starts touching or inside the shape
};

/// The cast against `other`, an upright capsule or an unturned box (anything else asks Bullet).
CastAnswer cast_upright_capsule(const UprightCapsuleCast& cast, const btCollisionObject& other,
                                CapsuleContact& contact);

/// How deep an upright capsule of `radius` whose segment reaches `half` above and below `centre`
/// sinks into `other` when that is an upright capsule too: `depth` (0 or less when they are apart)
/// and the unit direction `out` that takes it out. False when `other` is no upright capsule, or
/// their axes cross and no way out is given by them.
bool overlap_upright_capsules(const btVector3& centre, btScalar radius, btScalar half,
                              const btCollisionObject& other, btScalar& depth, btVector3& out);

}  // namespace hero_city
