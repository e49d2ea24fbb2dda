// An upright capsule's cast as a point moving through the shape grown by the capsule: a longer
// capsule for a capsule or a ball, a taller box with rounded edges and corners for a box.
#include "backends/bullet/upright_capsule_cast.h"

#include "backends/bullet/shape_ray_cast.h"

#include <algorithm>
#include <cmath>

namespace hero_city {

namespace {

// How far a shape's turn may lean its up axis off the world's before it is left to Bullet.
constexpr btScalar kUprightSlack = 1e-6f;
// World units: a capsule starting this near a shape, or nearer, starts at a contact with it; one
// whose axis comes this near a shape's core is left to Bullet, which knows how to get it out.
constexpr btScalar kStartGap = 1e-4f;

bool upright(const btVector3& axis) {
    return std::fabs(axis.x()) <= kUprightSlack && std::fabs(axis.z()) <= kUprightSlack;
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

/// Whether a cast that starts touching a shape, or sunk in it short of its core, where `out` leads
/// out of it, runs into it at once, as Bullet answers a cast that starts at a contact. Moving along
/// the surface or away from it, it never meets the shape, which is convex.
bool runs_into(const btVector3& out, const btVector3& motion) { return out.dot(motion) < 0; }

/// The cast against a segment of `centre` ± `other_half` along +Y grown by `other_radius`: an
/// upright capsule, or a ball when the half is 0.
CastAnswer against_segment(const UprightCapsuleCast& cast, const btVector3& centre, btScalar other_half,
                           btScalar other_radius, CapsuleContact& contact) {
    const btScalar length = cast.half + other_half;
    const btScalar reach = cast.radius + other_radius;
    btScalar fraction = 0;
    btVector3 on_segment = nearest_on_segment(cast.from, centre, length);
    const btVector3 apart = cast.from - on_segment;
    if (apart.length() <= reach + kStartGap) {
        // Axes that cross give no way out: Bullet's deep search finds one.
        if (!(apart.length() > kStartGap)) return CastAnswer::AskBullet;
        if (!runs_into(apart, cast.motion)) return CastAnswer::Miss;
    } else if (!meet_segment(cast.from, cast.motion, centre, length, reach, fraction, on_segment)) {
        return CastAnswer::Miss;
    }
    const btVector3 at = cast.from + cast.motion * fraction;
    contact.fraction = fraction;
    contact.normal = (at - on_segment).normalized();
    // On the other's surface, where the two axes pass nearest: a cap's centre, or level with the
    // mover's centre as far as the other's segment reaches.
    const btVector3 axis_point(
        centre.x(), std::clamp(at.y(), centre.y() - other_half, centre.y() + other_half), centre.z());
    contact.point = axis_point + contact.normal * other_radius;
    return CastAnswer::Hit;
}

/// The nearest point to `p` of the box from -`half` to `half`.
btVector3 clamped(const btVector3& p, const btVector3& half) {
    return btVector3(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                     std::clamp(p.z(), -half.z(), half.z()));
}

/// A box turned about the vertical only, as a building or a car stands, keeps the mover's axis
/// upright in the box's own frame. There the mover's centre meets the box where it comes within
/// the mover's radius and the box's margin of the box's core grown by the mover's half up and down.
bool turned_about_the_vertical(const btTransform& pose) { return upright(pose.getBasis().getColumn(1)); }
btVector3 grown_core(const btBoxShape& box, btScalar half) {
    return box.getHalfExtentsWithoutMargin() + btVector3(0, half, 0);
}

CastAnswer against_box(const UprightCapsuleCast& cast, const btBoxShape& box, const btTransform& pose,
                       CapsuleContact& contact) {
    if (!turned_about_the_vertical(pose)) return CastAnswer::AskBullet;
    const btVector3 from = pose.invXform(cast.from);
    const btVector3 motion = pose.getBasis().transpose() * cast.motion;
    const btVector3 grown = grown_core(box, cast.half);
    const btScalar margin = box.getMargin();
    const btScalar reach = cast.radius + margin;
    const btVector3 apart = from - clamped(from, grown);
    btScalar fraction = 0;
    btVector3 normal;
    if (apart.length() <= reach + kStartGap) {
        // The mover's axis inside the box's core: Bullet's deep search finds the way out.
        if (!(apart.length() > kStartGap)) return CastAnswer::AskBullet;
        if (!runs_into(apart, motion)) return CastAnswer::Miss;
        normal = apart.normalized();
    } else {
        RayContact ray;
        const CastAnswer met = cast_ray_at_rounded_box(from, motion, grown, reach, ray);
        if (met != CastAnswer::Hit) return met;
        fraction = ray.fraction;
        normal = ray.normal;
    }
    // The point of the core the mover's foot, side or head comes to, out to the box's surface.
    const btVector3 on_core =
        clamped(from + motion * fraction - normal * reach, box.getHalfExtentsWithoutMargin());
    contact.fraction = fraction;
    contact.normal = pose.getBasis() * normal;
    contact.point = pose(on_core + normal * margin);
    return CastAnswer::Hit;
}

bool overlap_capsule(const btVector3& centre, btScalar radius, btScalar half, const btCapsuleShape& capsule,
                     const btTransform& pose, btScalar& depth, btVector3& out) {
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

bool overlap_box(const btVector3& centre, btScalar radius, btScalar half, const btBoxShape& box,
                 const btTransform& pose, btScalar& depth, btVector3& out) {
    if (!turned_about_the_vertical(pose)) return false;
    const btVector3 at = pose.invXform(centre);
    const btVector3 apart = at - clamped(at, grown_core(box, half));
    const btScalar distance = apart.length();
    // The mover's axis inside the box's core gives no way out.
    if (!(distance > kStartGap)) return false;
    depth = radius + box.getMargin() - distance;
    out = pose.getBasis() * (apart / distance);
    return true;
}

}  // namespace

bool overlap_upright_capsule(const btVector3& centre, btScalar radius, btScalar half,
                             const btCollisionObject& other, btScalar& depth, btVector3& out) {
    const btCollisionShape& shape = *other.getCollisionShape();
    if (shape.getLocalScaling() != btVector3(1, 1, 1)) return false;
    switch (shape.getShapeType()) {
        case CAPSULE_SHAPE_PROXYTYPE:
            return overlap_capsule(centre, radius, half, static_cast<const btCapsuleShape&>(shape),
                                   other.getWorldTransform(), depth, out);
        case BOX_SHAPE_PROXYTYPE:
            return overlap_box(centre, radius, half, static_cast<const btBoxShape&>(shape),
                               other.getWorldTransform(), depth, out);
        default:
            return false;
    }
}

CastAnswer cast_upright_capsule(const UprightCapsuleCast& cast, const btCollisionObject& other,
                                CapsuleContact& contact) {
    const btCollisionShape& shape = *other.getCollisionShape();
    if (!(cast.radius > 0) || !(cast.half >= 0) || shape.getLocalScaling() != btVector3(1, 1, 1))
        return CastAnswer::AskBullet;
    switch (shape.getShapeType()) {
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btTransform& pose = other.getWorldTransform();
            if (!upright(pose.getBasis().getColumn(capsule.getUpAxis()))) return CastAnswer::AskBullet;
            return against_segment(cast, pose.getOrigin(), capsule.getHalfHeight(), capsule.getRadius(),
                                   contact);
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return against_segment(cast, other.getWorldTransform().getOrigin(), 0,
                                   static_cast<const btSphereShape&>(shape).getRadius(), contact);
        case BOX_SHAPE_PROXYTYPE:
            return against_box(cast, static_cast<const btBoxShape&>(shape), other.getWorldTransform(),
                               contact);
        default:
            return CastAnswer::AskBullet;
    }
}

}  // namespace hero_city
