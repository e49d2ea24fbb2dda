// An upright capsule's cast as a point moving through the shape grown by the capsule: a longer
// capsule for a capsule, a box rounded at its top or bottom edges for a box met from above or below.
#include "backends/bullet/upright_capsule_cast.h"

#include <algorithm>
#include <cmath>

namespace hero_city {

namespace {

// How far a shape's turn may lean its up axis (or a box's sides) off the world's before it is left
// to Bullet.
constexpr btScalar kUprightSlack = 1e-6f;
// World units: a capsule starting this near a shape, or nearer, is left to Bullet, which knows what
// to do with shapes that already touch.
constexpr btScalar kStartGap = 1e-4f;

bool upright(const btVector3& axis) {
    return std::fabs(axis.x()) <= kUprightSlack && std::fabs(axis.z()) <= kUprightSlack;
}

bool unturned(const btMatrix3x3& basis) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(basis[i][j] - (i == j ? 1 : 0)) > kUprightSlack) return false;
    return true;
}

/// The first share in 0..1 at which `from` + t `motion` reaches `reach` from the segment of
/// `centre` ± `length` along +Y; false when it never does. `segment_point` is the nearest point of
/// the segment then.
bool meet_segment(const btVector3& from, const btVector3& motion, const btVector3& centre, btScalar length,
                  btScalar reach, btScalar& fraction, btVector3& segment_point) {
    bool met = false;
    fraction = 2;
    // The side: across the ground the point meets a circle, while it is level with the segment.
    const btScalar ox = from.x() - centre.x(), oz = from.z() - centre.z();
    const btScalar a = motion.x() * motion.x() + motion.z() * motion.z();
    if (a > 0) {
        const btScalar b = ox * motion.x() + oz * motion.z();
        const btScalar disc = b * b - a * (ox * ox + oz * oz - reach * reach);
        if (disc >= 0) {
            const btScalar t = (-b - std::sqrt(disc)) / a;
            const btScalar y = from.y() + t * motion.y();
            if (t >= 0 && t <= 1 && std::fabs(y - centre.y()) <= length) {
                met = true;
                fraction = t;
                segment_point = btVector3(centre.x(), y, centre.z());
            }
        }
    }
    // The ends: a sphere round each.
    const btScalar along = motion.length2();
    for (const btScalar end : {length, -length}) {
        const btVector3 sphere = centre + btVector3(0, end, 0);
        const btVector3 o = from - sphere;
        const btScalar b = o.dot(motion);
        const btScalar disc = b * b - along * (o.length2() - reach * reach);
        if (!(along > 0) || disc < 0) continue;
        const btScalar t = (-b - std::sqrt(disc)) / along;
        if (t >= 0 && t <= 1 && t < fraction) {
            met = true;
            fraction = t;
            segment_point = sphere;
        }
    }
    return met;
}

/// The nearest point to `p` of the segment `centre` ± `length` along +Y.
btVector3 nearest_on_segment(const btVector3& p, const btVector3& centre, btScalar length) {
    return btVector3(centre.x(), std::clamp(p.y(), centre.y() - length, centre.y() + length), centre.z());
}

CastAnswer against_capsule(const UprightCapsuleCast& cast, const btCapsuleShape& other,
                           const btTransform& pose, CapsuleContact& contact) {
    if (!upright(pose.getBasis().getColumn(other.getUpAxis()))) return CastAnswer::AskBullet;
    const btVector3& centre = pose.getOrigin();
    const btScalar other_half = other.getHalfHeight();
    const btScalar length = cast.half + other_half;
    const btScalar reach = cast.radius + other.getRadius();
    if ((cast.from - nearest_on_segment(cast.from, centre, length)).length() <= reach + kStartGap)
        return CastAnswer::AskBullet;
    btScalar fraction = 0;
    btVector3 on_segment;
    if (!meet_segment(cast.from, cast.motion, centre, length, reach, fraction, on_segment))
        return CastAnswer::Miss;
    const btVector3 at = cast.from + cast.motion * fraction;
    contact.fraction = fraction;
    contact.normal = (at - on_segment) / reach;
    // On the other's surface, where the two axes pass nearest: a cap's centre, or level with the
    // mover's centre as far as the other's segment reaches.
    const btVector3 axis_point(
        centre.x(), std::clamp(at.y(), centre.y() - other_half, centre.y() + other_half), centre.z());
    contact.point = axis_point + contact.normal * other.getRadius();
    return CastAnswer::Hit;
}

CastAnswer against_box(const UprightCapsuleCast& cast, const btBoxShape& box, const btTransform& pose,
                       CapsuleContact& contact) {
    // Only straight up or down: a fall, a probe for the ground, a rise under a ceiling.
    if (cast.motion.x() != 0 || cast.motion.z() != 0 || cast.motion.y() == 0 || !unturned(pose.getBasis()))
        return CastAnswer::AskBullet;
    // Bullet's box is its core, its size less its margin, grown by the margin all round: its edges
    // are rounded by the margin, and the capsule's foot meets them as a ball of both radii.
    const btVector3& centre = pose.getOrigin();
    const btVector3 core = box.getHalfExtentsWithoutMargin();
    const btScalar margin = box.getMargin();
    const btScalar reach = cast.radius + margin;
    // The nearest point of the core's outline across the ground, and how far the axis is from it.
    const btScalar px = std::clamp(cast.from.x(), centre.x() - core.x(), centre.x() + core.x());
    const btScalar pz = std::clamp(cast.from.z(), centre.z() - core.z(), centre.z() + core.z());
    const btScalar dx = cast.from.x() - px, dz = cast.from.z() - pz;
    const btScalar across2 = dx * dx + dz * dz;
    if (across2 >= reach * reach) return CastAnswer::Miss;
    const btScalar rise = std::sqrt(reach * reach - across2);  // of the cap's centre above the core's face
    const bool down = cast.motion.y() < 0;
    const btScalar face = centre.y() + (down ? core.y() : -core.y());
    const btScalar cap = cast.from.y() + (down ? -cast.half : cast.half);
    const btScalar gap = down ? cap - (face + rise) : (face - rise) - cap;
    if (gap <= kStartGap) return CastAnswer::AskBullet;
    const btScalar travel = std::fabs(cast.motion.y());
    if (gap > travel) return CastAnswer::Miss;
    contact.fraction = gap / travel;
    contact.normal = btVector3(dx, down ? rise : -rise, dz) / reach;
    contact.point = btVector3(px, face, pz) + contact.normal * margin;
    return CastAnswer::Hit;
}

}  // namespace

bool overlap_upright_capsules(const btVector3& centre, btScalar radius, btScalar half,
                              const btCollisionObject& other, btScalar& depth, btVector3& out) {
    const btCollisionShape& shape = *other.getCollisionShape();
    if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE || shape.getLocalScaling() != btVector3(1, 1, 1))
        return false;
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    const btTransform& pose = other.getWorldTransform();
    if (!upright(pose.getBasis().getColumn(capsule.getUpAxis()))) return false;
    // The nearest points of the two upright segments: level with each other where their heights
    // overlap, else their nearest ends.
    const btVector3& other_centre = pose.getOrigin();
    const btScalar other_half = capsule.getHalfHeight();
    const btScalar low = std::max(centre.y() - half, other_centre.y() - other_half);
    const btScalar high = std::min(centre.y() + half, other_centre.y() + other_half);
    const btScalar level = low <= high ? (low + high) / 2 : 0;
    const btVector3 own_point(
        centre.x(), low <= high ? level : std::clamp(other_centre.y(), centre.y() - half, centre.y() + half),
        centre.z());
    const btVector3 other_point(
        other_centre.x(),
        low <= high ? level
                    : std::clamp(centre.y(), other_centre.y() - other_half, other_centre.y() + other_half),
        other_centre.z());
    const btVector3 apart = own_point - other_point;
    const btScalar distance = apart.length();
    if (!(distance > kStartGap)) return false;
    depth = radius + capsule.getRadius() - distance;
    out = apart / distance;
    return true;
}

CastAnswer cast_upright_capsule(const UprightCapsuleCast& cast, const btCollisionObject& other,
                                CapsuleContact& contact) {
    const btCollisionShape& shape = *other.getCollisionShape();
    if (!(cast.radius > 0) || !(cast.half >= 0) || shape.getLocalScaling() != btVector3(1, 1, 1))
        return CastAnswer::AskBullet;
    switch (shape.getShapeType()) {
        case CAPSULE_SHAPE_PROXYTYPE:
            return against_capsule(cast, static_cast<const btCapsuleShape&>(shape), other.getWorldTransform(),
                                   contact);
        case BOX_SHAPE_PROXYTYPE:
            return against_box(cast, static_cast<const btBoxShape&>(shape), other.getWorldTransform(),
                               contact);
        default:
            return CastAnswer::AskBullet;
    }
}

}  // namespace hero_city
