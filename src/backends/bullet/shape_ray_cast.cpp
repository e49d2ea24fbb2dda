// A ray in the shape's own frame against the pieces the shape is made of: a box grown by its margin
// is three slabs, twelve edge cylinders and eight corner balls; a capsule is a cylinder and two balls.
#include "backends/bullet/shape_ray_cast.h"

#include <cmath>

namespace hero_city {

namespace {

/// The smaller root `t` of a t² + 2 b t + c = 0, where a ray enters a round surface; false when it
/// never meets it.
bool nearer_root(btScalar a, btScalar b, btScalar c, btScalar& t) {
    const btScalar disc = b * b - a * c;
    if (!(a > 0) || disc < 0) return false;
    t = (-b - std::sqrt(disc)) / a;
    return true;
}

/// The nearest entry so far of a ray `from` + t `along`, t in 0..1, into the pieces tried.
struct Entry {
    btVector3 from;
    btVector3 along;
    btScalar fraction = 2;  // none yet
    btVector3 normal{0, 1, 0};
    bool started_inside = false;

    void take(btScalar t, const btVector3& n) {
        if (t >= 0 && t <= 1 && t < fraction) {
            fraction = t;
            normal = n;
        }
    }

    void ball(const btVector3& centre, btScalar radius) {
        const btVector3 o = from - centre;
        const btScalar c = o.length2() - radius * radius;
        if (c <= 0) {
            started_inside = true;
            return;
        }
        btScalar t = 0;
        if (nearer_root(along.length2(), o.dot(along), c, t)) take(t, (o + along * t) / radius);
    }

    /// A cylinder of `radius` round the line through `centre` along `axis`, reaching `reach` each way.
    void cylinder(const btVector3& centre, int axis, btScalar reach, btScalar radius) {
        btVector3 o = from - centre;
        btVector3 d = along;
        const btScalar o_axis = o[axis], d_axis = d[axis];
        o[axis] = 0;
        d[axis] = 0;
        const btScalar c = o.length2() - radius * radius;
        if (c <= 0 && std::fabs(o_axis) <= reach) {
            started_inside = true;
            return;
        }
        btScalar t = 0;
        if (!nearer_root(d.length2(), o.dot(d), c, t) || std::fabs(o_axis + t * d_axis) > reach) return;
        take(t, (o + d * t) / radius);
    }

    /// A box of `half` extents round the origin.
    void slab(const btVector3& half) {
        btScalar enter = 0, leave = 1;
        int face = -1;
        for (int i = 0; i < 3; ++i) {
            if (along[i] == 0) {
                if (std::fabs(from[i]) > half[i]) return;
                continue;
            }
            btScalar a = (-half[i] - from[i]) / along[i];
            btScalar b = (half[i] - from[i]) / along[i];
            if (a > b) std::swap(a, b);
            if (a > enter) {
                enter = a;
                face = i;
            }
            leave = std::min(leave, b);
            if (enter > leave) return;
        }
        if (face < 0) {
            started_inside = true;
            return;
        }
        btVector3 n(0, 0, 0);
        n[face] = along[face] > 0 ? -1 : 1;
        take(enter, n);
    }
};

/// Whether the ray enters the box of `core` grown by `margin` all round through the flat middle of a
/// face, where the rounded box's surface is that face, or misses it; told to `entry`. That box
/// holds the rounded one, so the ray can meet the rounded one nowhere before it. False when the ray
/// starts inside it or enters it by an edge or a corner.
bool met_flat_or_missed(Entry& entry, const btVector3& core, btScalar margin) {
    Entry outer{entry.from, entry.along};
    outer.slab(core + btVector3(margin, margin, margin));
    if (outer.started_inside) return false;
    if (outer.fraction > 1) return true;
    const btVector3 at = entry.from + entry.along * outer.fraction;
    for (int i = 0; i < 3; ++i)
        if (outer.normal[i] == 0 && std::fabs(at[i]) > core[i]) return false;
    entry.take(outer.fraction, outer.normal);
    return true;
}

void rounded_box(Entry& entry, const btVector3& core, btScalar margin) {
    if (met_flat_or_missed(entry, core, margin)) return;
    for (int i = 0; i < 3; ++i) {
        btVector3 grown = core;
        grown[i] += margin;
        entry.slab(grown);
    }
    if (!(margin > 0)) return;
    for (int axis = 0; axis < 3; ++axis) {
        const int j = (axis + 1) % 3, k = (axis + 2) % 3;
        for (const btScalar sj : {-1.0f, 1.0f})
            for (const btScalar sk : {-1.0f, 1.0f}) {
                btVector3 edge(0, 0, 0);
                edge[j] = sj * core[j];
                edge[k] = sk * core[k];
                entry.cylinder(edge, axis, core[axis], margin);
            }
    }
    for (const btScalar sx : {-1.0f, 1.0f})
        for (const btScalar sy : {-1.0f, 1.0f})
            for (const btScalar sz : {-1.0f, 1.0f})
                entry.ball(btVector3(sx * core.x(), sy * core.y(), sz * core.z()), margin);
}

/// What the pieces tried tell: in `contact`, the normal in the frame the ray was given in.
CastAnswer answer(const Entry& entry, RayContact& contact) {
    if (entry.started_inside) return CastAnswer::AskBullet;
    if (entry.fraction > 1) return CastAnswer::Miss;
    contact.fraction = entry.fraction;
    contact.normal = entry.normal;
    return CastAnswer::Hit;
}

}  // namespace

CastAnswer cast_ray_at_rounded_box(const btVector3& from, const btVector3& along, const btVector3& core,
                                   btScalar margin, RayContact& contact) {
    Entry entry;
    entry.from = from;
    entry.along = along;
    rounded_box(entry, core, margin);
    return answer(entry, contact);
}

CastAnswer cast_ray_at_shape(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                             RayContact& contact) {
    const btCollisionShape& shape = *object.getCollisionShape();
    if (shape.getLocalScaling() != btVector3(1, 1, 1)) return CastAnswer::AskBullet;
    const btTransform& pose = object.getWorldTransform();
    Entry entry;
    entry.from = pose.invXform(from);
    entry.along = pose.invXform(to) - entry.from;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            rounded_box(entry, box.getHalfExtentsWithoutMargin(), box.getMargin());
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            entry.ball(btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            const btScalar half = capsule.getHalfHeight(), radius = capsule.getRadius();
            entry.cylinder(btVector3(0, 0, 0), axis, half, radius);
            for (const btScalar end : {-half, half}) {
                btVector3 centre(0, 0, 0);
                centre[axis] = end;
                entry.ball(centre, radius);
            }
            break;
        }
        default:
            return CastAnswer::AskBullet;
    }
    const CastAnswer met = answer(entry, contact);
    if (met == CastAnswer::Hit) contact.normal = (pose.getBasis() * contact.normal).normalized();
    return met;
}

}  // namespace hero_city
