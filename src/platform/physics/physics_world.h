// The physics world as scripts see it: layers, ray casts, and the sign-up of colliders and bodies.
#pragma once
#include <cstdint>

#include "platform/core/math.h"
#include "platform/physics/raycast_hit.h"

namespace hero_city {

class Collider;
class Rigidbody;
class SceneObject;

/// A set of layers: bit n stands for layer n (0..31).
using LayerMask = std::uint32_t;
/// Ray casts with the default mask pass through objects on this layer.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(LayerMask{1} << kIgnoreRaycastLayer);
/// Rays longer than this many world units are cut to it (an infinite length included), so that
/// float precision along the ray stays usable.
inline constexpr float kMaxRayLength = 100000.0f;

/// Whether an object on `layer` is in `mask`; a layer outside 0..31 is in no mask.
constexpr bool layer_in_mask(int layer, LayerMask mask) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

/// An upright capsule for the character queries: its axis runs along world +Y.
struct UprightCapsule {
    Vec3 center;          ///< world position of its middle
    float radius = 0.5f;  ///< world units, above 0
    float height = 2.0f;  ///< end to end, caps included, world units; at least twice the radius
};

/// Reached through `World::physics()`; a world without one returns none. Main thread only.
class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;

    /// The nearest hit along the ray from `origin` towards `direction` (any length but 0), at most
    /// `max_distance` world units away, among the enabled colliders of active objects whose
    /// destruction was not asked for, at their current poses, on the layers of `layers`; trigger
    /// volumes are hit too, and a collider that contains `origin` is never hit. Fills `hit` and
    /// returns true; otherwise resets `hit` and returns false. A zero or non-finite direction or
    /// origin, or a length that is not above 0, hits nothing.
    bool raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit,
                 LayerMask layers = kDefaultRaycastLayers);

    /// The first solid collider (trigger volumes let it through) that `capsule` meets as it moves by
    /// `motion`, among the colliders a ray could hit, less those of `ignore` and of its descendants
    /// (the mover's own). Fills `hit` with the contact point, the surface normal facing the capsule
    /// and, as `distance`, how far the capsule travels before the contact; returns true. Otherwise,
    /// and for a motion of length 0, a capsule of no size or anything not a number, it resets `hit`
    /// and returns false. A capsule that starts inside a collider may pass out of it: take it out
    /// with `capsule_push_out` first.
    bool sweep_capsule(const UprightCapsule& capsule, Vec3 motion, const SceneObject* ignore, RaycastHit& hit,
                       LayerMask layers = kDefaultRaycastLayers);
    /// The move that takes `capsule` out of the solid colliders it overlaps (those of `ignore` and
    /// below left aside), found a few times over from the deepest overlap; zero when it overlaps none.
    Vec3 capsule_push_out(const UprightCapsule& capsule, const SceneObject* ignore,
                          LayerMask layers = kDefaultRaycastLayers);

    /// Called by colliders and bodies as they are enabled and disabled; adding twice or removing
    /// what was never added does nothing.
    virtual void add_collider(Collider& collider) = 0;
    virtual void remove_collider(Collider& collider) = 0;
    virtual void add_body(Rigidbody& body) = 0;
    virtual void remove_body(Rigidbody& body) = 0;

protected:
    /// A backend's own record of a signed-up collider, so it is found without a search; none before
    /// the backend sets one.
    static void* backend_entry(const Collider& collider);
    static void set_backend_entry(Collider& collider, void* entry);

    /// `direction` has unit length; `max_distance` is finite and above 0; `hit` is empty.
    virtual bool cast_ray(Vec3 origin, Vec3 direction, float max_distance, LayerMask layers,
                          RaycastHit& hit) = 0;
    /// `capsule` is well formed and finite; `motion` is finite and not zero; `hit` is empty.
    virtual bool cast_capsule(const UprightCapsule& capsule, Vec3 motion, const SceneObject* ignore,
                              LayerMask layers, RaycastHit& hit) = 0;
    /// `capsule` is well formed and finite.
    virtual Vec3 push_capsule_out(const UprightCapsule& capsule, const SceneObject* ignore,
                                  LayerMask layers) = 0;
};

}  // namespace hero_city
