// Bullet behind the physics world: one collision object per collider, our own set of touching pairs
// to tell an entry from a lasting overlap, bodies stepped by us, entries delivered after the pass.
#include "backends/bullet/bullet_physics_world.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "backends/bullet/bullet_shape_plan.h"
#include "backends/bullet/shape_ray_cast.h"
#include "backends/bullet/upright_capsule_cast.h"
#include "platform/core/component_type.h"
#include "platform/core/pose_watcher.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace hero_city {

namespace {

// Broadphase filters: pairs are kept only where a trigger volume takes part. Solid colliders meet
// each other only in the contact tests of moving bodies, so a city of static blocks pairs nothing.
constexpr int kTriggerGroup = 1;
constexpr int kSolidGroup = 2;
constexpr int kTriggerMask = kTriggerGroup | kSolidGroup;
constexpr int kSolidMask = kTriggerGroup;
// Pushes out of solid colliders per body and step: enough for a body wedged in a corner.
constexpr int kPushOutPasses = 4;
constexpr double kStepTolerance = 1e-9;
// Growth of the broadphase's tree of resting proxies, in proxies, below which it is never rebuilt.
constexpr int kRebalanceMinimum = 64;
// Moving proxies' half sizes by which their tree boxes reach ahead of them.
constexpr btScalar kBoundsLookAhead = 2.0f;
// A moving proxy's box reaches ahead by at least this many times its last move, up to
// kTravelLookAheadCap world units: a soldier's head or a walker, small and quick, is put back into
// the tree and checked for new pairs every few frames rather than at nearly every one.
constexpr btScalar kTravelLookAhead = 15.0f;
constexpr btScalar kTravelLookAheadCap = 2.0f;
// Trigger volumes up to which a solid collider re-entering the broadphase looks for its new pairs
// among the volumes alone, the only colliders it pairs with, rather than through both whole trees.
constexpr std::size_t kVolumesCheckedOneByOne = 128;
// World units all round by which the region of a character's first query of a frame is grown, so
// that its later ones of the frame fall inside it.
constexpr btScalar kNearbyReach = 0.45f;
// Colliders a region near a character holds at most before the list grows.
constexpr int kNearbyObjects = 256;
// Entries of a broadphase tree's walk stack, each a pair of nodes still to compare.
constexpr int kTreeWalkStack = 1024;
// Colliders resting from the load on that may be first moved late in play, each taking two tree
// nodes made at load: far more than a level's carried civilians, snatched props and doors.
constexpr std::size_t kLateWakings = 64;
// Overlaps a trigger volume's list holds before it first grows: a volume among the city's blocks
// meets several at once, and a soldier or car first entering one is no time to reach the heap.
constexpr int kVolumeOverlapsReserved = 32;
// Contact manifolds alive at once: one per touching pair and per contact test under way.
constexpr int kManifoldsReserved = 1024;
// Squared length of the bounds' diagonal from which Bullet takes an object out of play.
constexpr btScalar kHugeBounds = 1e12f;
// A body that ends this many steps in a row where it began (half a second at 60 steps a second),
// within kRestDrift world units and below kRestSpeed world units per second, falls asleep: a crate
// on the ground then costs no contact test until something that could move it changes.
constexpr int kStepsToSleep = 30;
constexpr float kRestDrift = 1e-4f;
constexpr float kRestSpeed = 1e-3f;
// Broadphase pairs (a trigger volume's bounds meeting another's) the pair cache holds before it first
// grows: the number alive drifts with where the fight goes, so a level's new pairs well into play
// are no time to reach the heap. Two groups of stand-in proxies whose every cross pair is made once.
constexpr int kPairGroupSize = 64;

/// Grows `pairs` and its hash tables to hold kPairGroupSize² pairs, then leaves it empty. Before any
/// ghost pair callback is set, since the stand-ins belong to no collision object.
void reserve_pairs(btOverlappingPairCache& pairs, btDispatcher& dispatcher) {
    std::vector<btBroadphaseProxy> stand_ins(2 * kPairGroupSize);
    for (std::size_t i = 0; i < stand_ins.size(); ++i) {
        btBroadphaseProxy& p = stand_ins[i];
        p.m_clientObject = nullptr;
        p.m_collisionFilterGroup = kTriggerGroup;
        p.m_collisionFilterMask = kTriggerMask;
        // Far from the ids the broadphase hands out, which count up from 1.
        p.m_uniqueId = -1 - static_cast<int>(i);
    }
    for (int a = 0; a < kPairGroupSize; ++a)
        for (int b = kPairGroupSize; b < 2 * kPairGroupSize; ++b)
            pairs.addOverlappingPair(&stand_ins[a], &stand_ins[b]);
    for (int a = 0; a < kPairGroupSize; ++a)
        for (int b = kPairGroupSize; b < 2 * kPairGroupSize; ++b)
            pairs.removeOverlappingPair(&stand_ins[a], &stand_ins[b], &dispatcher);
}

/// The object's world scale: the product of its chain's own scales while each is the same on every
/// axis (exact, whatever the chain's turns), else the lossy scale, which a turn shifts by rounding.
Vec3 world_scale(const SceneObject& object) {
    float product = 1.0f;
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        const Vec3 s = o->local_scale();
        if (s.x != s.y || s.y != s.z) return object.lossy_scale();
        product *= s.x;
    }
    return Vec3{product, product, product};
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Whoever adds a collider sets its fields in the same frame or the next (a builder, a script right
// after add_component); for that long they are compared at every push and ray, later they are read
// again only when the collider is touched (moved, re-parented, enabled, activated), so a city of
// resting colliders costs nothing per ray.
constexpr std::uint64_t kSettlingFrames = 2;

/// The authored fields a collider's Bullet object was last made from.
struct ColliderFields {
    ColliderShape shape = ColliderShape::Box;
    bool trigger = false;
    Vec3 center;
    Vec3 size;
    float radius = 0.0f;
    float height = 0.0f;
    int direction = 0;
    friend bool operator==(const ColliderFields&, const ColliderFields&) = default;

    static ColliderFields of(const Collider& c) {
        return ColliderFields{c.shape, c.isTrigger, c.center, c.size, c.radius, c.height, c.direction};
    }
};

/// Where an entry stands in one EntryList.
struct ListPlace {
    std::size_t index = 0;
    bool listed = false;
};

struct ColliderEntry;

/// Entries in no particular order, each keeping its own place, so joining and leaving cost O(1).
template <ListPlace ColliderEntry::*Place>
class EntryList {
public:
    void reserve(std::size_t n) { items_.reserve(n); }
    void join(ColliderEntry& entry);
    /// The last entry takes its place.
    void leave(ColliderEntry& entry);
    void set(ColliderEntry& entry, bool listed) {
        if (listed) {
            join(entry);
        } else {
            leave(entry);
        }
    }
    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    ColliderEntry& operator[](std::size_t i) const { return *items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<ColliderEntry*> items_;
};

struct ColliderEntry {
    Collider* collider = nullptr;  // signed up from its on_enable to its on_disable; none while spare
    BulletShapePlan plan;          // what the Bullet shape was made from
    ColliderFields fields;         // as of the last push
    Vec3 scale;                    // the object's world scale at the last plan
    bool planned = false;          // `plan` was made for this collider
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btGhostObject for a trigger volume
    WeakRef<Rigidbody> body;                    // nearest body up the parent chain, as of the last push
    std::size_t index = 0;                      // in Impl::entries
    ListPlace volume;                           // on Impl::volumes: a trigger volume in the Bullet world
    ListPlace moving_solid;                     // on Impl::moving_solids: solid, under a body, in the world
    ListPlace settling;                         // on Impl::settling: its fields are compared at each push
    ListPlace awake;                            // on Impl::awake: moved since it joined the Bullet world
    std::uint64_t settles_at = 0;               // frame count from which it is off Impl::settling
    std::uint64_t bounds_step = 0;              // step count when its bounds were last given to Bullet
    std::uint64_t changed_epoch = 0;            // Impl::touch_epoch when it last moved, changed or joined
    // Bumped each time it leaves the Bullet world: the touching pairs made before then have ended,
    // so leaving costs nothing per pair.
    std::uint32_t pairs_generation = 0;
    bool trigger = false;
    bool in_world = false;
    bool marked = false;  // waiting in Impl::marked for its next push
    bool bad_pose_logged = false;
};

template <ListPlace ColliderEntry::*Place>
void EntryList<Place>::join(ColliderEntry& entry) {
    ListPlace& place = entry.*Place;
    if (place.listed) return;
    place = ListPlace{items_.size(), true};
    items_.push_back(&entry);
}

template <ListPlace ColliderEntry::*Place>
void EntryList<Place>::leave(ColliderEntry& entry) {
    ListPlace& place = entry.*Place;
    if (!place.listed) return;
    ColliderEntry* last = items_.back();
    items_[place.index] = last;
    (last->*Place).index = place.index;
    items_.pop_back();
    place.listed = false;
}

/// Two colliders by creation serial, the earlier one first.
struct Pair {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    friend auto operator<=>(const Pair&, const Pair&) = default;
};

/// A touching pair, its entries in the pair's order, as they were when it was found.
struct Touch {
    Pair pair;
    ColliderEntry* first = nullptr;
    ColliderEntry* second = nullptr;
    std::uint32_t first_generation = 0;
    std::uint32_t second_generation = 0;
    /// Neither side has left the Bullet world since.
    bool lasts() const {
        return first->pairs_generation == first_generation && second->pairs_generation == second_generation;
    }
};

/// One `on_trigger_enter` to hand to the scripts of `own`'s object once the pass is over.
struct Delivery {
    WeakRef<Collider> own;
    WeakRef<Collider> other;
    std::uint64_t own_serial = 0;
    std::uint64_t other_serial = 0;
    Pair pair;
};

ColliderEntry* entry_of(const btCollisionObject* object) {
    return object != nullptr ? static_cast<ColliderEntry*>(object->getUserPointer()) : nullptr;
}

bool takes_part(const ColliderEntry& e) { return e.in_world && e.collider->active_and_enabled(); }

/// Colliders of one object, or of one body, never meet each other: a hero's own trigger volume is
/// not entered by the hero's own limbs.
bool same_owner(const ColliderEntry& a, const ColliderEntry& b) {
    if (&a.collider->object() == &b.collider->object()) return true;
    return a.body != nullptr && a.body == b.body;
}

// World units by which a shape's own bounds are widened before they rule out its exact test: more
// than the distance at which Bullet's casts already count a contact, and small enough that two
// widened bounds stay apart across the gap a character keeps above the ground.
constexpr btScalar kBoundsTolerance = 0.003f;

/// A segment from `from` by `delta`, as the broadphase's boxes are tested against it.
struct Segment {
    Segment(const btVector3& start, const btVector3& end) : from(start), delta(end - start) {
        for (int i = 0; i < 3; ++i)
            inverse[i] = delta[i] != 0 ? 1 / delta[i] : 0;
    }
    btVector3 from;
    btVector3 delta;
    btVector3 inverse;  // of each part of `delta` that is not 0

    /// The share of the segment at which it enters the box from `low` to `high`, if it does so no
    /// later than `limit`; otherwise a share above `limit`.
    btScalar entry(const btVector3& low, const btVector3& high, btScalar limit) const {
        const btScalar miss = limit + 1;
        btScalar enter = 0;
        btScalar leave = limit;
        for (int i = 0; i < 3; ++i) {
            if (delta[i] == 0) {
                if (from[i] < low[i] || from[i] > high[i]) return miss;
                continue;
            }
            btScalar a = (low[i] - from[i]) * inverse[i];
            btScalar b = (high[i] - from[i]) * inverse[i];
            if (a > b) std::swap(a, b);
            enter = std::max(enter, a);
            leave = std::min(leave, b);
            if (enter > leave) return miss;
        }
        return enter;
    }
};

/// A node of a broadphase tree still to visit, and the share of the segment at which it is entered.
struct PathNode {
    const btDbvtNode* node = nullptr;
    btScalar entry = 0;
};

/// Visits, nearest first, the leaves of both broadphase trees whose boxes a box from `low` to `high`
/// around the segment's point meets along `path`, never beyond `closest`, the closest hit share found
/// so far, which `leaf` may lower: a long ray that strikes something near costs what lies before
/// the strike, not every box it would cross. `stack` is scratch.
template <class Leaf>
void walk_along(const btDbvtBroadphase& broadphase, std::vector<PathNode>& stack, const Segment& path,
                const btVector3& low, const btVector3& high, const btScalar& closest, Leaf&& leaf) {
    // The box the whole path sweeps rules most nodes out with a few comparisons.
    btVector3 reach_low = path.from, reach_high = path.from;
    reach_low.setMin(path.from + path.delta);
    reach_high.setMax(path.from + path.delta);
    reach_low += low;
    reach_high += high;
    const bool still = path.delta.isZero();
    const auto entry_of_node = [&](const btDbvtNode* node) {
        const btVector3& node_low = node->volume.Mins();
        const btVector3& node_high = node->volume.Maxs();
        for (int i = 0; i < 3; ++i)
            if (node_low[i] > reach_high[i] || node_high[i] < reach_low[i]) return closest + 1;
        // A box that stays put meets every node its own box overlaps, at once.
        return still ? btScalar(0) : path.entry(node_low - high, node_high - low, closest);
    };
    stack.clear();
    for (const btDbvt& tree : broadphase.m_sets)
        if (tree.m_root != nullptr) stack.push_back(PathNode{tree.m_root, entry_of_node(tree.m_root)});
    while (!stack.empty()) {
        const PathNode next = stack.back();
        stack.pop_back();
        if (next.entry > closest) continue;
        if (next.node->isleaf()) {
            leaf(*static_cast<btBroadphaseProxy*>(next.node->data));
            if (closest == 0) return;
            continue;
        }
        PathNode near{next.node->childs[0], entry_of_node(next.node->childs[0])};
        PathNode far{next.node->childs[1], entry_of_node(next.node->childs[1])};
        if (far.entry < near.entry) std::swap(near, far);
        if (far.entry <= closest) stack.push_back(far);
        if (near.entry <= closest) stack.push_back(near);
    }
}

/// Visits the leaves of both broadphase trees whose boxes meet the box from `low` to `high`, in the
/// order `walk_along` visits them for a box that stays put, at the cost of the box tests alone: every
/// character looks round itself so at each frame. `stack` is scratch.
template <class Leaf>
void walk_box(const btDbvtBroadphase& broadphase, std::vector<const btDbvtNode*>& stack, const btVector3& low,
              const btVector3& high, Leaf&& leaf) {
    const auto meets = [&](const btDbvtNode* node) {
        const btVector3& node_low = node->volume.Mins();
        const btVector3& node_high = node->volume.Maxs();
        return node_low.x() <= high.x() && node_low.y() <= high.y() && node_low.z() <= high.z() &&
               low.x() <= node_high.x() && low.y() <= node_high.y() && low.z() <= node_high.z();
    };
    stack.clear();
    for (const btDbvt& tree : broadphase.m_sets)
        if (tree.m_root != nullptr && meets(tree.m_root)) stack.push_back(tree.m_root);
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (node->isleaf()) {
            leaf(*static_cast<btBroadphaseProxy*>(node->data));
            continue;
        }
        if (meets(node->childs[1])) stack.push_back(node->childs[1]);
        if (meets(node->childs[0])) stack.push_back(node->childs[0]);
    }
}

/// A shape's own bounds at its pose, widened by kBoundsTolerance: closer than the box the
/// broadphase keeps for it (which reaches ahead of a moving one), so a pair whose bounds are apart
/// is known to be apart without Bullet's exact test.
struct Bounds {
    btVector3 low;
    btVector3 high;

    static Bounds of(const btCollisionObject& object) {
        Bounds b;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), b.low, b.high);
        const btVector3 widen(kBoundsTolerance, kBoundsTolerance, kBoundsTolerance);
        b.low -= widen;
        b.high += widen;
        return b;
    }
    void merge(const Bounds& other) {
        low.setMin(other.low);
        high.setMax(other.high);
    }
    bool meets(const Bounds& other) const {
        for (int i = 0; i < 3; ++i)
            if (low[i] > other.high[i] || other.low[i] > high[i]) return false;
        return true;
    }
    /// Whether a box from `box_low` to `box_high` around the point of `path` meets these bounds no
    /// later than `closest`.
    bool met_along(const Segment& path, const btVector3& box_low, const btVector3& box_high,
                   btScalar closest) const {
        return path.entry(low - box_high, high - box_low, closest) <= closest;
    }
};

/// A collider found near a character, with its bounds as they were then.
struct NearCollider {
    btCollisionObject* object = nullptr;
    Bounds bounds;
};

/// How a body that neither gravity nor its velocity moves any more lies at rest.
struct BodyRest {
    Vec3 from;            // its position before this step's move
    int still_steps = 0;  // steps in a row it ended where it began, on one support at most
    bool asleep = false;
    std::uint64_t since = 0;                 // Impl::touch_epoch when it fell asleep
    const ColliderEntry* support = nullptr;  // what it lay on then, if anything
    std::uint32_t support_generation = 0;    // the support's pairs_generation then
    std::optional<Bounds> lies;              // its colliders' bounds then, if it has any
};

/// A signed-up body by its creation serial; a body signed off leaves a hole with its serial.
struct BodyPlace {
    std::uint64_t serial = 0;
    Rigidbody* body = nullptr;
    BodyRest rest;
};

/// Bullet also reports points up to its contact threshold apart; only touching or overlap counts.
struct TouchCallback final : btCollisionWorld::ContactResultCallback {
    bool touching = false;

    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0) touching = true;
        return 0;
    }
};

/// The deepest overlap of one moving solid collider with the solid colliders of other owners, as
/// the direction and distance that take it out.
struct PushOutCallback final : btCollisionWorld::ContactResultCallback {
    explicit PushOutCallback(const ColliderEntry& moving) : self(moving), reach(Bounds::of(*moving.object)) {}

    const ColliderEntry& self;
    Bounds reach;
    btScalar depth = 0;
    btVector3 normal{0, 0, 0};
    const btCollisionObject* overlapped = nullptr;  // the first collider it overlaps
    bool overlaps_several = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return pushes_out(entry_of(object)) && reach.meets(Bounds::of(*object));
    }
    bool pushes_out(const ColliderEntry* other) const {
        return other != nullptr && !other->trigger && takes_part(*other) && !same_owner(self, *other);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const btScalar overlap = -point.getDistance();
        if (overlap > 0) {
            const btCollisionObject* other = a->getCollisionObject() == self.object.get()
                                                 ? b->getCollisionObject()
                                                 : a->getCollisionObject();
            if (overlapped == nullptr) overlapped = other;
            if (other != overlapped) overlaps_several = true;
        }
        if (overlap <= depth) return 0;
        // The normal lies on B and points towards A.
        depth = overlap;
        normal =
            a->getCollisionObject() == self.object.get() ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0;
    }
};

/// Whether the bounds of a pushed-out collider reach a solid collider it may be pushed out of, other
/// than the one it was just taken out of.
struct OtherSolidNear final : btBroadphaseAabbCallback {
    explicit OtherSolidNear(const PushOutCallback& pushed) : test(pushed) {}

    const PushOutCallback& test;
    bool found = false;

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object != test.overlapped && object != test.self.object.get() &&
            test.pushes_out(entry_of(object)))
            found = true;
        return !found;
    }
};

/// The nearest hit among colliders that take part, lie on the mask's layers and do not hold the
/// ray's origin (a hero's ray from inside its own body must reach what it aims at).
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask mask)
        : ClosestRayResultCallback(from, to), layers(mask) {
        // The default sub-simplex cast is off by up to a hundredth of a unit on a capsule's side.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    LayerMask layers;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderEntry* e = entry_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return e != nullptr && takes_part(*e) && layer_in_mask(e->collider->object().layer(), layers) &&
               !e->plan.contains(e->object->getWorldTransform(), m_rayFromWorld);
    }
};

// A sweep along a surface closer to parallel than this (the cosine of the angle between the move
// and the surface's inward normal) grazes it.
constexpr btScalar kGrazingCosine = 1e-3f;
// Passes of the push out of a capsule: enough for a capsule wedged in a corner.
constexpr int kCapsulePushOutPasses = 4;

/// What a character's capsule may meet: solid colliders that take part, on the mask's layers, that
/// are not the mover's own (on `ignore` or below it).
bool blocks_capsule(const ColliderEntry* e, LayerMask layers, const SceneObject* ignore) {
    if (e == nullptr || e->trigger || !takes_part(*e)) return false;
    const SceneObject& o = e->collider->object();
    if (!layer_in_mask(o.layer(), layers)) return false;
    return ignore == nullptr || (&o != ignore && !o.is_descendant_of(*ignore));
}

btCapsuleShape upright_capsule_shape(const UprightCapsule& c) {
    return btCapsuleShape(c.radius, c.height - 2.0f * c.radius);
}
/// What Bullet's shape of `c` takes for the distance from its centre to the centre of each cap.
btScalar upright_capsule_half(const UprightCapsule& c) { return 0.5f * (c.height - 2.0f * c.radius); }

/// Whether an upright capsule of `radius` whose segment reaches `half` above and below its centre,
/// moving from `from` by `motion`, keeps farther than kBoundsTolerance from `object` when that is a
/// capsule too: the nearest its axis passes the other's across the ground and the gap between the
/// heights they span bound how near they come. False when they may come nearer or `object` is no
/// capsule. Units crowding round the hero stand within each other's bounds, and Bullet's exact test
/// of each pair is the costliest part of a step up, a walk or a fall among them.
bool capsules_apart(const btVector3& from, const btVector3& motion, btScalar radius, btScalar half,
                    const btCollisionObject& object) {
    const btCollisionShape& shape = *object.getCollisionShape();
    if (shape.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const auto& other = static_cast<const btCapsuleShape&>(shape);
    const btTransform& pose = object.getWorldTransform();
    const btVector3 axis = pose.getBasis().getColumn(other.getUpAxis());
    const btScalar other_half = other.getHalfHeight();
    const btVector3& centre = pose.getOrigin();
    const btScalar mx = motion.x(), mz = motion.z();
    const btScalar px = centre.x() - from.x(), pz = centre.z() - from.z();
    const btScalar across = mx * mx + mz * mz;
    const btScalar t = across > 0 ? std::clamp((px * mx + pz * mz) / across, btScalar(0), btScalar(1)) : 0;
    const btScalar dx = px - t * mx, dz = pz - t * mz;
    const btScalar low = std::min(from.y(), from.y() + motion.y()) - half;
    const btScalar high = std::max(from.y(), from.y() + motion.y()) + half;
    const btScalar gap =
        std::max({btScalar(0), centre.y() - other_half - high, low - centre.y() - other_half});
    // A leaning capsule's segment strays from its centre's line by up to this much across the ground.
    const btScalar lean = other_half * (std::fabs(axis.x()) + std::fabs(axis.z()));
    const btScalar reach = radius + other.getRadius() + lean + kBoundsTolerance;
    return dx * dx + dz * dz + gap * gap > reach * reach;
}

/// The first contact of a swept capsule that it runs into: a surface it only grazes or leaves (a
/// wall beside a capsule that sinks along it) does not stop it.
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, LayerMask mask, const SceneObject* mover)
        : ClosestConvexResultCallback(from, to),
          layers(mask),
          ignore(mover),
          direction((to - from).normalized()) {}

    LayerMask layers;
    const SceneObject* ignore;
    btVector3 direction;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks_capsule(entry_of(static_cast<const btCollisionObject*>(proxy->m_clientObject)), layers,
                              ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normal_in_world) override {
        const btVector3 normal =
            normal_in_world
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(direction) > -kGrazingCosine) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normal_in_world);
    }
};

/// Files the pairs a proxy's leaf begins with the leaves of a tree, as Bullet's own move does.
struct NewPairs final : btDbvt::ICollide {
    btDbvtBroadphase& broadphase;
    explicit NewPairs(btDbvtBroadphase& b) : broadphase(b) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data),
                                                   static_cast<btDbvtProxy*>(b->data));
        ++broadphase.m_newpairs;
    }
};

/// Whether a solid collider that could push `sleeper` out of it changed since `since` and now lies
/// where it meets the sleeper's bounds, among the leaves of a broadphase tree.
struct StirredNear final : btDbvt::ICollide {
    StirredNear(const ColliderEntry& sleeper, std::uint64_t since_epoch)
        : self(&sleeper), lies(Bounds::of(*sleeper.object)), since(since_epoch) {}
    /// Any solid collider at all, changed since `since_epoch`, meeting `region`.
    StirredNear(const Bounds& region, std::uint64_t since_epoch) : lies(region), since(since_epoch) {}

    const ColliderEntry* self = nullptr;
    Bounds lies;
    std::uint64_t since;
    bool stirred = false;

    void look(const btDbvt& tree, btNodeStack& stack) {
        tree.collideTVNoStackAlloc(tree.m_root, btDbvtVolume::FromMM(lies.low, lies.high), stack, *this);
    }
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        const ColliderEntry* other = entry_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (stirred || other == nullptr || other->changed_epoch <= since) return;
        const bool could_push = self != nullptr ? PushOutCallback(*self).pushes_out(other)
                                                : !other->trigger && takes_part(*other);
        stirred = could_push && lies.meets(Bounds::of(*other->object));
    }
};

/// Bullet's dispatcher lists the contact manifolds alive, a list that grows at the first contact
/// test of a run, which may come well into play (the first soldier to step into a volume).
struct ReservedDispatcher final : btCollisionDispatcher {
    explicit ReservedDispatcher(btCollisionConfiguration* configuration)
        : btCollisionDispatcher(configuration) {
        m_manifoldsPtr.reserve(kManifoldsReserved);
    }
};

/// The sweep `cast` against `object`, told to `first`: worked out here where it can be, else by
/// Bullet, whose shape and poses are made only then.
void sweep_against(const UprightCapsuleCast& cast, btCollisionObject& object, SweepCallback& first) {
    CapsuleContact contact;
    switch (cast_upright_capsule(cast, object, contact)) {
        case CastAnswer::Miss:
            return;
        case CastAnswer::Hit:
            if (contact.fraction < first.m_closestHitFraction) {
                btCollisionWorld::LocalConvexResult result(&object, nullptr, contact.normal, contact.point,
                                                           contact.fraction);
                first.addSingleResult(result, true);
            }
            return;
        case CastAnswer::AskBullet:
            break;
    }
    if (capsules_apart(cast.from, cast.motion * first.m_closestHitFraction, cast.radius, cast.half, object))
        return;
    const btCapsuleShape shape(cast.radius, 2 * cast.half);
    const btTransform from_pose(btQuaternion::getIdentity(), first.m_convexFromWorld);
    const btTransform to_pose(btQuaternion::getIdentity(), first.m_convexToWorld);
    btCollisionWorld::objectQuerySingle(&shape, from_pose, to_pose, &object, object.getCollisionShape(),
                                        object.getWorldTransform(), first, 0);
}

/// The deepest overlap of a query capsule with what blocks it, as the direction and distance that
/// take the capsule out.
struct CapsuleOverlapCallback final : btCollisionWorld::ContactResultCallback {
    CapsuleOverlapCallback(const btCollisionObject& query, LayerMask mask, const SceneObject* mover)
        : self(query), reach(Bounds::of(query)), layers(mask), ignore(mover) {}

    const btCollisionObject& self;
    Bounds reach;
    LayerMask layers;
    const SceneObject* ignore;
    btScalar depth = 0;
    btVector3 normal{0, 0, 0};

    bool blocked_by(const NearCollider& near) const {
        return reach.meets(near.bounds) && blocks_capsule(entry_of(near.object), layers, ignore);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        take(-point.getDistance(),
             a->getCollisionObject() == &self ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
        return 0;
    }
    /// An overlap `overlap` deep, left along `out`.
    void take(btScalar overlap, const btVector3& out) {
        if (overlap <= depth) return;
        depth = overlap;
        normal = out;
    }
};

}  // namespace

struct BulletPhysicsWorld::Impl final : PoseWatcher {
    explicit Impl(World& w) : world(w) {
        // Two boxes meet through Bullet's own box-box test, exact and a fraction of the general
        // convex one's cost: a crate resting on a block is tested at every step.
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &box_box);
        dispatcher.registerClosestPointsCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &box_box);
        reserve_pairs(*broadphase.getOverlappingPairCache(), dispatcher);
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghost_pairs);
        // The tree of resting proxies is rebalanced one node a step, not a share of all of them, so
        // a city of static blocks costs nothing per step once built.
        broadphase.m_fupdates = 0;
        // A moving proxy's box in the tree reaches its whole size ahead of where it heads, so a
        // soldier or a car is put back into the tree and checked for new pairs every few frames
        // instead of at every move: its exact bounds stay what rays, sweeps and pairs are told.
        broadphase.setVelocityPrediction(kBoundsLookAhead);
        // Each tree's walk stack grows on the first overlap test of a proxy that moves, which may
        // be a soldier's first step well into play; sized here for trees far deeper than a city's.
        for (btDbvt& tree : broadphase.m_sets)
            tree.m_stkStack.reserve(kTreeWalkStack);
        node_stash.reserve(2 * kLateWakings);
        for (std::size_t i = 0; i < 2 * kLateWakings; ++i)
            node_stash.push_back(new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode());
        entries.reserve(1024);
        marked.reserve(1024);
        settling.reserve(1024);
        awake.reserve(1024);
        moved.reserve(1024);
        walk.reserve(256);
        bodies.reserve(256);
        moving_solids.reserve(256);
        volumes.reserve(256);
        touching.reserve(256);
        found.reserve(256);
        deliveries.reserve(512);
        path_stack.reserve(kTreeWalkStack);
        box_stack.reserve(kTreeWalkStack);
        wake_stack.reserve(kTreeWalkStack);
        near_objects.reserve(kNearbyObjects);
    }
    ~Impl() override {
        // A collision object freed while still in the Bullet world would crash its teardown.
        for (auto& entry : entries) {
            if (entry->in_world) collision_world.removeCollisionObject(entry->object.get());
            PhysicsWorld::set_backend_entry(*entry->collider, nullptr);
        }
        for (btDbvtNode* node : node_stash)
            btAlignedFree(node);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void pose_changed(SceneObject& object) override { moved.emplace_back(object); }

    static ColliderEntry* record_of(const Collider& collider) {
        return static_cast<ColliderEntry*>(PhysicsWorld::backend_entry(collider));
    }

    void add(Collider& collider);
    void remove(Collider& collider);
    void mark(ColliderEntry& entry);
    void mark_tree(const SceneObject& top);
    void refresh();
    void check_settling();
    void keep_awake(ColliderEntry& entry);
    void hold_awake_bounds();
    void wake_on_stashed_nodes(btCollisionObject& object);
    void update_bounds(btCollisionObject& object);
    void set_bounds(btBroadphaseProxy& proxy, const btVector3& low, const btVector3& high);
    /// Puts a moving proxy's leaf back into the tree round `bounds`, reaching ahead along its travel
    /// since `proxy`'s last bounds (`low` is the new bounds' low corner), and files the pairs it begins.
    void reinsert_reaching_ahead(btDbvtProxy& proxy, btDbvtVolume bounds, const btVector3& low);
    void unlink_from_stage(btDbvtProxy& proxy);
    void link_to_current_stage(btDbvtProxy& proxy);
    void push(ColliderEntry& entry);
    const Rigidbody* nearest_body(const SceneObject& object) const;
    bool may_move(const SceneObject& object) const;
    void rebuild(ColliderEntry& entry, const BulletShapePlan& plan);
    void place(ColliderEntry& entry);
    void leave_world(ColliderEntry& entry);
    void file(ColliderEntry& entry);
    void squeeze_bodies();
    void simulate(double dt, Vec3 gravity);
    void rebalance_resting_tree();
    void move_bodies(double dt, Vec3 gravity);
    void wake_bodies(Vec3 gravity);
    bool disturbed(const BodyPlace& place, bool stirred_near_sleepers);
    void push_out_bodies();
    void settle(BodyPlace& place, const ColliderEntry* support, bool on_one_support);
    bool out_of_the_way(const ColliderEntry& pushed, const btCollisionObject* left);
    void find_touching();
    bool touch(ColliderEntry& a, ColliderEntry& b);
    bool is_touching(const Pair& pair) const;
    void changed(ColliderEntry& entry) {
        entry.changed_epoch = touch_epoch;
        ++tree_epoch;
    }
    const std::vector<NearCollider>& nearby(const btVector3& low, const btVector3& high);
    void deliver_entries();
    bool cast_ray(Vec3 origin, Vec3 direction, float max_distance, LayerMask layers, RaycastHit& hit);
    bool cast_capsule(const UprightCapsule& capsule, Vec3 motion, const SceneObject* ignore, LayerMask layers,
                      RaycastHit& hit);
    Vec3 push_capsule_out(const UprightCapsule& capsule, const SceneObject* ignore, LayerMask layers);

    World& world;
    const ComponentType& collider_type = component_type_of<Collider>();
    const ComponentType& body_type = component_type_of<Rigidbody>();
    btDefaultCollisionConfiguration configuration;
    btBoxBoxCollisionAlgorithm::CreateFunc box_box;
    ReservedDispatcher dispatcher{&configuration};
    btGhostPairCallback ghost_pairs;
    btDbvtBroadphase broadphase;
    btCollisionWorld collision_world{&dispatcher, &broadphase, &configuration};
    // Tree nodes made at load, as Bullet makes its own, for the first move of resting colliders;
    // the moving tree owns those taken.
    std::vector<btDbvtNode*> node_stash;
    std::vector<std::unique_ptr<ColliderEntry>> entries;  // signed-up colliders, any order
    // Entries of colliders signed off, kept with their Bullet object and shape: a collider enabled
    // again, or a copy of the same template, takes one without a new allocation.
    std::vector<std::unique_ptr<ColliderEntry>> spares;
    std::vector<ColliderEntry*> marked;            // to push before the next ray or step; may hold spares
    EntryList<&ColliderEntry::settling> settling;  // signed up in the last kSettlingFrames frames
    EntryList<&ColliderEntry::awake> awake;        // moved since joining; held in Bullet's moving tree
    std::vector<WeakRef<SceneObject>> moved;       // reported since the last refresh
    std::vector<const SceneObject*> walk;          // scratch of mark_tree
    std::vector<BodyPlace> bodies;                 // creation order; signed up, so alive; holes
    std::size_t body_holes = 0;
    EntryList<&ColliderEntry::moving_solid> moving_solids;
    EntryList<&ColliderEntry::volume> volumes;
    std::vector<Touch> touching;       // as of the last step (those ended since no longer last); sorted
    std::vector<Touch> found;          // scratch of one step
    std::vector<Delivery> deliveries;  // scratch of one step
    std::vector<PathNode> path_stack;  // scratch of each ray and sweep
    std::vector<const btDbvtNode*> box_stack;  // scratch of the look round a character
    btNodeStack wake_stack;                    // scratch of the look round each sleeping body
    double accumulator = 0.0;                  // fixed steps: dt not yet stepped
    Vec3 rest_gravity;                         // the gravity that sleeping bodies fell asleep under
    int resting_at_rebalance = 0;              // leaves of the resting tree when it was last rebuilt
    std::size_t shapes_made = 0;
    std::uint64_t steps = 0;
    std::uint64_t touch_epoch = 1;  // bumped at the end of each look for touching pairs
    std::uint64_t tree_epoch = 0;   // bumped whenever a collider joins, leaves, moves or changes
    // The colliders whose tree boxes reached `near_low`..`near_high` when `tree_epoch` was
    // `near_epoch`, and their bounds: a character's push out, step up, walk and fall of one frame
    // all ask about the same few, and nothing moves between them.
    std::vector<NearCollider> near_objects;
    btVector3 near_low{0, 0, 0};
    btVector3 near_high{0, 0, 0};
    std::uint64_t near_epoch = ~std::uint64_t{0};
};

void BulletPhysicsWorld::Impl::add(Collider& collider) {
    if (record_of(collider) != nullptr) return;
    std::unique_ptr<ColliderEntry> fresh;
    if (spares.empty()) {
        fresh = std::make_unique<ColliderEntry>();
    } else {
        fresh = std::move(spares.back());
        spares.pop_back();
        // Its shape stays for reuse; what it told of its last collider's faults does not.
        fresh->plan.extent_replaced = false;
        fresh->plan.direction_replaced = false;
        fresh->bad_pose_logged = false;
        fresh->planned = false;
    }
    ColliderEntry& entry = *fresh;
    entry.collider = &collider;
    entry.index = entries.size();
    entries.push_back(std::move(fresh));
    PhysicsWorld::set_backend_entry(collider, &entry);
    entry.settles_at = world.frame_count() + kSettlingFrames;
    settling.join(entry);
    push(entry);
}

void BulletPhysicsWorld::Impl::remove(Collider& collider) {
    ColliderEntry* entry = record_of(collider);
    if (entry == nullptr) return;
    leave_world(*entry);
    settling.leave(*entry);
    PhysicsWorld::set_backend_entry(collider, nullptr);
    entry->collider = nullptr;
    entry->body.reset();
    const std::size_t at = entry->index;
    std::swap(entries[at], entries.back());
    entries[at]->index = at;
    spares.push_back(std::move(entries.back()));
    entries.pop_back();
}

void BulletPhysicsWorld::Impl::mark(ColliderEntry& entry) {
    if (entry.marked) return;
    entry.marked = true;
    marked.push_back(&entry);
}

void BulletPhysicsWorld::Impl::mark_tree(const SceneObject& top) {
    walk.push_back(&top);
    while (!walk.empty()) {
        const SceneObject& o = *walk.back();
        walk.pop_back();
        for (const auto& c : o.components())
            if (&c->type() == &collider_type)
                if (ColliderEntry* e = record_of(static_cast<const Collider&>(*c))) mark(*e);
        for (const SceneObject* child : o.children())
            walk.push_back(child);
    }
}

void BulletPhysicsWorld::Impl::refresh() {
    if (!settling.empty()) check_settling();
    if (!moved.empty()) {
        for (const WeakRef<SceneObject>& ref : moved)
            if (const SceneObject* o = ref.get()) mark_tree(*o);
        moved.clear();
        world.pose_changes_taken();
    }
    for (ColliderEntry* e : marked) {
        e->marked = false;
        if (e->collider != nullptr) push(*e);
    }
    marked.clear();
}

void BulletPhysicsWorld::Impl::check_settling() {
    const std::uint64_t now = world.frame_count();
    for (std::size_t i = 0; i < settling.size();) {
        ColliderEntry& e = settling[i];
        if (!(e.fields == ColliderFields::of(*e.collider))) mark(e);
        // The script that moves it may be added after the collider, in the same build.
        if (e.in_world && !e.awake.listed && may_move(e.collider->object())) keep_awake(e);
        if (now < e.settles_at) {
            ++i;
        } else {
            settling.leave(e);  // the last one takes its place
        }
    }
}

void BulletPhysicsWorld::Impl::keep_awake(ColliderEntry& entry) {
    entry.bounds_step = steps;
    awake.join(entry);
}

void BulletPhysicsWorld::Impl::hold_awake_bounds() {
    // Bullet moves a proxy whose bounds were not set for two passes from its tree of moving proxies
    // to its tree of resting ones, and back at its next move: each way frees a leaf and its parent
    // and allocates two anew, as the tree keeps one spare node only. A soldier that stands in cover
    // and runs again, or a car held at a light, would reach the heap every time it wakes; so a
    // collider that moved once is held in the moving tree for good by giving Bullet its bounds
    // again, which costs a containment test and no tree change. Colliders that nothing moves (the
    // city's blocks) stay in the resting tree and cost nothing.
    for (ColliderEntry* e : awake) {
        if (e->bounds_step == steps) continue;
        btBroadphaseProxy* proxy = e->object->getBroadphaseHandle();
        set_bounds(*proxy, proxy->m_aabbMin, proxy->m_aabbMax);
    }
}

void BulletPhysicsWorld::Impl::wake_on_stashed_nodes(btCollisionObject& object) {
    // Bullet's own first move of a resting proxy takes it out of the resting tree and inserts it
    // into the moving one, allocating a leaf and its parent there, as each tree keeps one spare node
    // only. A collider that rested from the load on and is first moved by another script, late in
    // play, would so reach the heap. Here the proxy leaves the resting tree as in Bullet's move
    // (which only frees), and enters the moving tree on two nodes of the stash, with bounds that
    // meet nothing; Bullet then sees a jump within the moving tree, which re-inserts the leaf where
    // it belongs on the nodes it has and looks for the pairs it begins. Once the stash is spent,
    // Bullet's own move.
    auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    if (proxy == nullptr || proxy->stage != btDbvtBroadphase::STAGECOUNT || node_stash.size() < 2) return;
    broadphase.m_sets[1].remove(proxy->leaf);
    btDbvt& moving = broadphase.m_sets[0];
    btDbvtNode* leaf = node_stash.back();
    node_stash.pop_back();
    // Empty bounds: they widen no parent and overlap nothing, so the next bounds are a jump.
    const btVector3 far(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    leaf->volume = btDbvtVolume::FromMM(far, -far);
    leaf->data = proxy;
    leaf->childs[1] = nullptr;
    if (moving.m_root == nullptr) {
        leaf->parent = nullptr;
        moving.m_root = leaf;
    } else {
        btDbvtNode* sibling = moving.m_root;
        while (sibling->isinternal())
            sibling =
                sibling->childs[Select(leaf->volume, sibling->childs[0]->volume, sibling->childs[1]->volume)];
        btDbvtNode* parent = node_stash.back();
        node_stash.pop_back();
        btDbvtNode* above = sibling->parent;
        parent->parent = above;
        parent->volume = sibling->volume;  // the empty leaf adds nothing to it
        if (above != nullptr) {
            above->childs[above->childs[1] == sibling ? 1 : 0] = parent;
        } else {
            moving.m_root = parent;
        }
        parent->childs[0] = sibling;
        parent->childs[1] = leaf;
        sibling->parent = parent;
        leaf->parent = parent;
    }
    ++moving.m_leaves;
    proxy->leaf = leaf;
    // From the list of resting proxies to the current stage's, as Bullet's own move takes it.
    unlink_from_stage(*proxy);
    link_to_current_stage(*proxy);
}

void BulletPhysicsWorld::Impl::update_bounds(btCollisionObject& object) {
    // As Bullet's own update of one object's bounds: its shape's, grown by the contact threshold.
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    low -= threshold;
    high += threshold;
    // Bounds far too large for anything that moves: Bullet's own update tells of it and takes the
    // object out of play.
    if ((high - low).length2() >= kHugeBounds) {
        collision_world.updateSingleAabb(&object);
        return;
    }
    set_bounds(*object.getBroadphaseHandle(), low, high);
}

void BulletPhysicsWorld::Impl::set_bounds(btBroadphaseProxy& proxy, const btVector3& low,
                                          const btVector3& high) {
    // A moving proxy is updated as in Bullet's own update: bounds inside its box in the tree are
    // only taken, bounds that leave it re-insert its leaf with a box reaching ahead, and the leaf
    // then looks for the pairs it begins. Bullet's box reaches ahead by the proxy's size only; this
    // one also by its last move. A proxy first moving from rest, or jumping clear of its box:
    // Bullet's own update.
    auto& dbvt_proxy = static_cast<btDbvtProxy&>(proxy);
    if (dbvt_proxy.stage == btDbvtBroadphase::STAGECOUNT) {
        broadphase.setAabb(&proxy, low, high, &dispatcher);
        return;
    }
    btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
    if (!dbvt_proxy.leaf->volume.Contain(bounds)) {
        if (!Intersect(dbvt_proxy.leaf->volume, bounds)) {
            broadphase.setAabb(&proxy, low, high, &dispatcher);
            return;
        }
        reinsert_reaching_ahead(dbvt_proxy, bounds, low);
    }
    ++broadphase.m_updates_call;
    proxy.m_aabbMin = low;
    proxy.m_aabbMax = high;
    unlink_from_stage(dbvt_proxy);
    link_to_current_stage(dbvt_proxy);
}

void BulletPhysicsWorld::Impl::reinsert_reaching_ahead(btDbvtProxy& proxy, btDbvtVolume bounds,
                                                       const btVector3& low) {
    const btVector3 travel = low - proxy.m_aabbMin;
    btVector3 ahead = (proxy.m_aabbMax - proxy.m_aabbMin) * (0.5f * broadphase.m_prediction);
    for (int axis = 0; axis < 3; ++axis) {
        ahead[axis] =
            std::max(ahead[axis], std::min(std::fabs(travel[axis]) * kTravelLookAhead, kTravelLookAheadCap));
        if (travel[axis] < 0.0f) ahead[axis] = -ahead[axis];
    }
    broadphase.m_sets[0].update(proxy.leaf, bounds, ahead, gDbvtMargin);
    ++broadphase.m_updates_done;
    broadphase.m_needcleanup = true;
    NewPairs pairs(broadphase);
    const bool solid = (proxy.m_collisionFilterGroup & kTriggerGroup) == 0;
    if (solid && volumes.size() <= kVolumesCheckedOneByOne) {
        for (const ColliderEntry* volume : volumes) {
            const auto* other = static_cast<const btDbvtProxy*>(volume->object->getBroadphaseHandle());
            if (other != nullptr && Intersect(other->leaf->volume, proxy.leaf->volume))
                pairs.Process(other->leaf, proxy.leaf);
        }
        return;
    }
    for (btDbvt& tree : broadphase.m_sets)
        tree.collideTTpersistentStack(tree.m_root, proxy.leaf, pairs);
}

void BulletPhysicsWorld::Impl::unlink_from_stage(btDbvtProxy& proxy) {
    btDbvtProxy*& root = broadphase.m_stageRoots[proxy.stage];
    if (proxy.links[0] != nullptr) {
        proxy.links[0]->links[1] = proxy.links[1];
    } else {
        root = proxy.links[1];
    }
    if (proxy.links[1] != nullptr) proxy.links[1]->links[0] = proxy.links[0];
}

void BulletPhysicsWorld::Impl::link_to_current_stage(btDbvtProxy& proxy) {
    proxy.stage = broadphase.m_stageCurrent;
    btDbvtProxy*& current = broadphase.m_stageRoots[proxy.stage];
    proxy.links[0] = nullptr;
    proxy.links[1] = current;
    if (current != nullptr) current->links[0] = &proxy;
    current = &proxy;
}

void BulletPhysicsWorld::Impl::push(ColliderEntry& entry) {
    const Collider& c = *entry.collider;
    if (!c.active_and_enabled()) {  // its object's destruction was asked for
        leave_world(entry);
        return;
    }
    const SceneObject& o = c.object();
    const ColliderFields fields = ColliderFields::of(c);
    const Vec3 scale = world_scale(o);
    // A move or a turn leaves the shape as it was: only new fields or a new scale are planned again.
    if (!entry.planned || !(fields == entry.fields) || !(scale == entry.scale)) {
        const BulletShapePlan plan = BulletShapePlan::of(c, scale);
        plan.log_new_problems(c, entry.plan);
        entry.plan.extent_replaced = plan.extent_replaced;
        entry.plan.direction_replaced = plan.direction_replaced;
        if (entry.object == nullptr || entry.trigger != c.isTrigger || !plan.same_shape(entry.plan))
            rebuild(entry, plan);
        entry.scale = scale;
        entry.planned = true;
    }
    entry.fields = fields;
    place(entry);
    const Rigidbody* body = nearest_body(o);
    if (entry.body.get() != body) {
        entry.body = WeakRef<Rigidbody>(const_cast<Rigidbody*>(body));
        changed(entry);
    }

    if (!entry.in_world) {
        changed(entry);
        collision_world.addCollisionObject(entry.object.get(), entry.trigger ? kTriggerGroup : kSolidGroup,
                                           entry.trigger ? kTriggerMask : kSolidMask);
        entry.in_world = true;
        // Bullet puts a new proxy among its moving ones: one that a script or a body may move
        // stays there from the start, so a soldier idle since the level loaded wakes without a
        // tree change.
        if (may_move(o)) keep_awake(entry);
    }
    file(entry);
}

bool BulletPhysicsWorld::Impl::may_move(const SceneObject& object) const {
    // A body, or a script with a per-frame hook anywhere up the chain.
    for (const SceneObject* o = &object; o != nullptr; o = o->parent())
        for (const auto& c : o->components())
            if (&c->type() == &body_type || c->type().updates || c->type().late_updates) return true;
    return false;
}

const Rigidbody* BulletPhysicsWorld::Impl::nearest_body(const SceneObject& object) const {
    // Bodies are final, so their type tells them apart without a cast per push.
    for (const SceneObject* o = &object; o != nullptr; o = o->parent())
        for (const auto& c : o->components())
            if (&c->type() == &body_type) return static_cast<const Rigidbody*>(c.get());
    return nullptr;
}

void BulletPhysicsWorld::Impl::place(ColliderEntry& entry) {
    const Collider& c = *entry.collider;
    const SceneObject& o = c.object();
    const Vec3 position = o.transform_point(c.center);
    const Quat rotation = o.rotation();
    if (!finite(position) || !finite(rotation)) {
        if (!entry.bad_pose_logged)
            world.log().warning("The collider on '", o.name(),
                                "' has a position or rotation that is not a number; it stays where it was");
        entry.bad_pose_logged = true;
        return;
    }
    const btTransform pose(to_bt(rotation), to_bt(position));
    if (pose == entry.object->getWorldTransform()) return;
    entry.object->setWorldTransform(pose);
    changed(entry);
    if (!entry.in_world) return;
    wake_on_stashed_nodes(*entry.object);
    update_bounds(*entry.object);
    keep_awake(entry);
}

void BulletPhysicsWorld::Impl::rebuild(ColliderEntry& entry, const BulletShapePlan& plan) {
    // A new size or kind is no new overlap: the pairs it is in stay.
    if (entry.in_world) {
        collision_world.removeCollisionObject(entry.object.get());
        entry.in_world = false;
    }
    const btTransform pose =
        entry.object != nullptr ? entry.object->getWorldTransform() : btTransform::getIdentity();
    entry.trigger = entry.collider->isTrigger;
    changed(entry);
    std::unique_ptr<btCollisionObject> object;
    if (entry.trigger) {
        auto ghost = std::make_unique<btGhostObject>();
        ghost->getOverlappingPairs().reserve(kVolumeOverlapsReserved);
        object = std::move(ghost);
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    } else {
        object = std::make_unique<btCollisionObject>();
    }
    std::unique_ptr<btCollisionShape> shape = plan.make();
    object->setCollisionShape(shape.get());
    object->setUserPointer(&entry);
    object->setActivationState(DISABLE_DEACTIVATION);
    object->setWorldTransform(pose);
    entry.object = std::move(object);
    entry.shape = std::move(shape);
    entry.plan = plan;
    ++shapes_made;
}

void BulletPhysicsWorld::Impl::leave_world(ColliderEntry& entry) {
    if (!entry.in_world) return;
    ++tree_epoch;
    collision_world.removeCollisionObject(entry.object.get());
    entry.in_world = false;
    ++entry.pairs_generation;
    file(entry);
}

void BulletPhysicsWorld::Impl::file(ColliderEntry& entry) {
    volumes.set(entry, entry.in_world && entry.trigger);
    moving_solids.set(entry, entry.in_world && !entry.trigger && entry.body.get() != nullptr);
    if (!entry.in_world) awake.leave(entry);
}

void BulletPhysicsWorld::Impl::squeeze_bodies() {
    // Holes go once they are half the list, so signing off n bodies costs O(n) however many stay.
    if (body_holes * 2 <= bodies.size()) return;
    std::erase_if(bodies, [](const BodyPlace& place) { return place.body == nullptr; });
    body_holes = 0;
}

void BulletPhysicsWorld::Impl::simulate(double dt, Vec3 gravity) {
    ++steps;
    squeeze_bodies();
    // What scripts moved since the last step is pushed first, so a sleeping body sees it.
    refresh();
    wake_bodies(gravity);
    move_bodies(dt, gravity);
    refresh();
    push_out_bodies();
    hold_awake_bounds();
    collision_world.computeOverlappingPairs();
    // Whenever a proxy comes to rest, Bullet sets itself one rebalancing pass a step over every resting
    // leaf, each pass a walk down the tree and a leaf taken out and put back: in a city of 100,000
    // colliders, out of the cache, the dearest thing a quiet step did. The resting tree is kept
    // balanced by rebuilding it as it grows instead.
    broadphase.m_fixedleft = 0;
    rebalance_resting_tree();
    find_touching();
    deliver_entries();
}
void BulletPhysicsWorld::Impl::rebalance_resting_tree() {
    // Proxies that stop moving are inserted into the broadphase's resting tree one at a time, and a
    // scene's worth of them so inserted makes every ray walk several times the nodes a balanced
    // tree has. Rebuilt once it has grown by an eighth, the cost is a few inserts' worth per proxy.
    btDbvt& resting = broadphase.m_sets[1];
    resting_at_rebalance = std::min(resting_at_rebalance, resting.m_leaves);
    if (resting.m_leaves <= resting_at_rebalance + std::max(kRebalanceMinimum, resting_at_rebalance / 8))
        return;
    resting.optimizeTopDown();
    resting_at_rebalance = resting.m_leaves;
}

void BulletPhysicsWorld::Impl::move_bodies(double dt, Vec3 gravity) {
    const auto step = static_cast<float>(dt);
    for (BodyPlace& place : bodies) {
        Rigidbody* body = place.body;
        if (body == nullptr || !body->active_and_enabled() || body->isKinematic || place.rest.asleep)
            continue;
        place.rest.from = body->object().position();
        if (body->useGravity) body->velocity = body->velocity + gravity * step;
        if (!finite(body->velocity)) {
            world.log().warning("The body on '", body->object().name(),
                                "' has a velocity that is not a number; it stops");
            body->velocity = Vec3{};
        }
        if (body->velocity == Vec3{}) continue;
        SceneObject& o = body->object();
        o.set_position(o.position() + body->velocity * step);
    }
}

void BulletPhysicsWorld::Impl::wake_bodies(Vec3 gravity) {
    // A new pull of gravity may take any of them off what it lies on.
    if (!(gravity == rest_gravity)) {
        rest_gravity = gravity;
        for (BodyPlace& place : bodies)
            place.rest = BodyRest{};
        return;
    }
    // One look round all the sleepers at once tells, at most steps, that nothing stirred near any.
    std::optional<Bounds> all;
    std::uint64_t oldest = ~std::uint64_t{0};
    for (BodyPlace& place : bodies) {
        const BodyRest& rest = place.rest;
        if (!rest.asleep || place.body == nullptr || !rest.lies) continue;
        if (all) {
            all->merge(*rest.lies);
        } else {
            all = rest.lies;
        }
        oldest = std::min(oldest, rest.since);
    }
    bool stirred = false;
    if (all) {
        StirredNear anything(*all, oldest);
        anything.look(broadphase.m_sets[0], wake_stack);
        stirred = anything.stirred;
    }
    for (BodyPlace& place : bodies)
        if (place.rest.asleep && (place.body == nullptr || disturbed(place, stirred)))
            place.rest = BodyRest{};
}

bool BulletPhysicsWorld::Impl::disturbed(const BodyPlace& place, bool stirred_near_sleepers) {
    // Only a script's push, a move of its own, its support moving or going, or a solid collider
    // moving or arriving where it lies can set a resting body going again.
    const BodyRest& rest = place.rest;
    const Rigidbody* body = place.body;
    if (!(body->velocity == Vec3{})) return true;
    if (rest.support != nullptr && (rest.support->changed_epoch > rest.since ||
                                    rest.support->pairs_generation != rest.support_generation))
        return true;
    // Colliders in the broadphase's tree of resting proxies have had the same bounds for two steps
    // at least, and a change is seen at the first step after it: only the moving tree can hold one.
    for (ColliderEntry* e : moving_solids) {
        if (e->body.get() != body) continue;
        if (e->changed_epoch > rest.since) return true;
        if (!stirred_near_sleepers) continue;
        StirredNear near(*e, rest.since);
        near.look(broadphase.m_sets[0], wake_stack);
        if (near.stirred) return true;
    }
    return false;
}

void BulletPhysicsWorld::Impl::settle(BodyPlace& place, const ColliderEntry* support, bool on_one_support) {
    BodyRest& rest = place.rest;
    Rigidbody& body = *place.body;
    const bool still = on_one_support && distance(body.object().position(), rest.from) <= kRestDrift &&
                       length(body.velocity) <= kRestSpeed;
    rest.still_steps = still ? rest.still_steps + 1 : 0;
    if (rest.still_steps < kStepsToSleep) return;
    body.velocity = Vec3{};
    rest.lies.reset();
    for (const ColliderEntry* e : moving_solids) {
        if (e->body.get() != &body) continue;
        const Bounds own = Bounds::of(*e->object);
        if (rest.lies) {
            rest.lies->merge(own);
        } else {
            rest.lies = own;
        }
    }
    rest.asleep = true;
    rest.since = touch_epoch;
    rest.support = support;
    rest.support_generation = support != nullptr ? support->pairs_generation : 0;
}

void BulletPhysicsWorld::Impl::push_out_bodies() {
    for (BodyPlace& place : bodies) {
        Rigidbody* body = place.body;
        if (body == nullptr || !body->active_and_enabled() || body->isKinematic || place.rest.asleep)
            continue;
        // It may rest only on what one push took it out of: a body wedged between several is
        // watched for ever.
        const ColliderEntry* support = nullptr;
        int pushes = 0;
        bool on_one_support = true;
        for (int pass = 0; pass < kPushOutPasses; ++pass) {
            btScalar depth = 0;
            btVector3 normal(0, 0, 0);
            int solids = 0;
            ColliderEntry* only = nullptr;
            const btCollisionObject* overlapped = nullptr;
            bool overlaps_several = false;
            for (ColliderEntry* e : moving_solids) {
                if (e->body.get() != body || !takes_part(*e)) continue;
                PushOutCallback deepest(*e);
                for (const NearCollider& other : nearby(deepest.reach.low, deepest.reach.high))
                    if (other.object != e->object.get() && deepest.pushes_out(entry_of(other.object)) &&
                        deepest.reach.meets(other.bounds))
                        collision_world.contactPairTest(e->object.get(), other.object, deepest);
                if (deepest.depth > depth) {
                    depth = deepest.depth;
                    normal = deepest.normal;
                }
                ++solids;
                only = e;
                overlapped = deepest.overlapped;
                overlaps_several = deepest.overlaps_several;
            }
            if (!(depth > 0)) break;
            if (++pushes > 1 || solids != 1 || overlaps_several) on_one_support = false;
            support = entry_of(overlapped);
            const Vec3 out = normalized(to_vec3(normal));
            SceneObject& o = body->object();
            o.set_position(o.position() + out * static_cast<float>(depth));
            // What carried it in is lost against the surface; sliding along it goes on.
            const float into = dot(body->velocity, out);
            if (into < 0.0f) body->velocity = body->velocity - out * into;
            for (ColliderEntry* e : moving_solids)
                if (e->body.get() == body) push(*e);
            if (solids == 1 && !overlaps_several && out_of_the_way(*only, overlapped)) break;
        }
        settle(place, support, on_one_support);
    }
}

bool BulletPhysicsWorld::Impl::out_of_the_way(const ColliderEntry& pushed, const btCollisionObject* left) {
    // A lone collider taken out of the one collider it overlapped is out of everything unless its
    // bounds now reach another: the next pass's contact test, the costliest part of a resting body's
    // step, would only confirm it.
    PushOutCallback was(pushed);
    was.overlapped = left;
    OtherSolidNear near(was);
    const btBroadphaseProxy* proxy = pushed.object->getBroadphaseHandle();
    broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, near);
    return !near.found;
}

void BulletPhysicsWorld::Impl::find_touching() {
    found.clear();
    for (ColliderEntry* volume : volumes) {
        ColliderEntry& e = *volume;
        if (!takes_part(e)) continue;
        btGhostObject* ghost = btGhostObject::upcast(e.object.get());
        // The ghost lists bounding-box overlaps only; the contact test tells which shapes touch.
        for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
            ColliderEntry* other = entry_of(ghost->getOverlappingObject(i));
            if (other == nullptr || !takes_part(*other) || same_owner(e, *other)) continue;
            // Two trigger volumes list each other; the earlier one's turn tests the pair.
            if (other->trigger && other->collider->serial() < e.collider->serial()) continue;
            ColliderEntry* a = &e;
            ColliderEntry* b = other;
            if (b->collider->serial() < a->collider->serial()) std::swap(a, b);
            const Pair pair{a->collider->serial(), b->collider->serial()};
            // Two colliders that kept their place and shape since the last look touch as they did then.
            const bool settled = a->changed_epoch < touch_epoch && b->changed_epoch < touch_epoch;
            if (settled ? !is_touching(pair) : !touch(*a, *b)) continue;
            found.push_back(Touch{pair, a, b, a->pairs_generation, b->pairs_generation});
        }
    }
    ++touch_epoch;
    std::sort(found.begin(), found.end(), [](const Touch& x, const Touch& y) { return x.pair < y.pair; });
}

bool BulletPhysicsWorld::Impl::touch(ColliderEntry& a, ColliderEntry& b) {
    if (!Bounds::of(*a.object).meets(Bounds::of(*b.object))) return false;
    // A walker halfway through a volume holds the volume's middle or is held by it: they overlap.
    const btTransform& a_pose = a.object->getWorldTransform();
    const btTransform& b_pose = b.object->getWorldTransform();
    if (a.plan.contains(a_pose, b_pose.getOrigin()) || b.plan.contains(b_pose, a_pose.getOrigin()))
        return true;
    TouchCallback touch;
    collision_world.contactPairTest(a.object.get(), b.object.get(), touch);
    return touch.touching;
}

bool BulletPhysicsWorld::Impl::is_touching(const Pair& pair) const {
    const auto at = std::ranges::lower_bound(touching, pair, std::less<>{}, &Touch::pair);
    return at != touching.end() && at->pair == pair && at->lasts();
}

void BulletPhysicsWorld::Impl::deliver_entries() {
    // What began: touching now, not touching at the last step. Both sides hear of it.
    deliveries.clear();
    for (const Touch& t : found) {
        if (is_touching(t.pair)) continue;
        Collider* first = t.first->collider;
        Collider* second = t.second->collider;
        deliveries.push_back(Delivery{WeakRef<Collider>(first), WeakRef<Collider>(second), t.pair.first,
                                      t.pair.second, t.pair});
        deliveries.push_back(Delivery{WeakRef<Collider>(second), WeakRef<Collider>(first), t.pair.second,
                                      t.pair.first, t.pair});
    }
    touching.swap(found);
    std::sort(deliveries.begin(), deliveries.end(), [](const Delivery& x, const Delivery& y) {
        return x.own_serial != y.own_serial ? x.own_serial < y.own_serial : x.other_serial < y.other_serial;
    });

    // Scripts run from here on: they may move, deactivate, disable or destroy either side.
    for (const Delivery& d : deliveries) {
        Collider* own = d.own.get();
        Collider* other = d.other.get();
        if (own == nullptr || other == nullptr) continue;
        if (!own->active_and_enabled() || !other->active_and_enabled()) continue;
        if (!is_touching(d.pair)) continue;  // ended meanwhile
        world.deliver_trigger_enter(own->object(), other->object());
    }
}

bool BulletPhysicsWorld::Impl::cast_ray(Vec3 origin, Vec3 direction, float max_distance, LayerMask layers,
                                        RaycastHit& hit) {
    refresh();
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + direction * max_distance);
    RayCallback nearest(from, to, layers);
    const Segment path(from, to);
    const btVector3 point(0, 0, 0);
    const btTransform from_pose(btQuaternion::getIdentity(), from);
    const btTransform to_pose(btQuaternion::getIdentity(), to);
    walk_along(broadphase, path_stack, path, point, point, nearest.m_closestHitFraction,
               [&](btBroadphaseProxy& proxy) {
                   if (!nearest.needsCollision(&proxy)) return;
                   auto& object = *static_cast<btCollisionObject*>(proxy.m_clientObject);
                   if (!Bounds::of(object).met_along(path, point, point, nearest.m_closestHitFraction))
                       return;
                   RayContact contact;
                   switch (cast_ray_at_shape(from, to, object, contact)) {
                       case CastAnswer::Miss:
                           return;
                       case CastAnswer::Hit:
                           if (contact.fraction < nearest.m_closestHitFraction) {
                               btCollisionWorld::LocalRayResult result(&object, nullptr, contact.normal,
                                                                       contact.fraction);
                               nearest.addSingleResult(result, true);
                           }
                           return;
                       case CastAnswer::AskBullet:
                           break;
                   }
                   btCollisionWorld::rayTestSingle(from_pose, to_pose, &object, object.getCollisionShape(),
                                                   object.getWorldTransform(), nearest);
               });
    const ColliderEntry* e = entry_of(nearest.m_collisionObject);
    if (!nearest.hasHit() || e == nullptr) return false;
    hit.collider = WeakRef<Collider>(e->collider);
    hit.point = to_vec3(nearest.m_hitPointWorld);
    hit.normal = normalized(to_vec3(nearest.m_hitNormalWorld));
    hit.distance = nearest.m_closestHitFraction * max_distance;
    return true;
}

bool BulletPhysicsWorld::Impl::cast_capsule(const UprightCapsule& capsule, Vec3 motion,
                                            const SceneObject* ignore, LayerMask layers, RaycastHit& hit) {
    refresh();
    const btVector3 from = to_bt(capsule.center);
    const btVector3 to = to_bt(capsule.center + motion);
    SweepCallback first(from, to, layers, ignore);
    const Segment path(from, to);
    // The capsule's own bounds about its centre, as Bullet's shape of it has them.
    const btScalar half = upright_capsule_half(capsule);
    const btVector3 high(capsule.radius, capsule.radius + half, capsule.radius);
    const btVector3 low = -high;
    const UprightCapsuleCast cast{from, to - from, capsule.radius, half};
    btVector3 reach_low = from, reach_high = from;
    reach_low.setMin(to);
    reach_high.setMax(to);
    for (const NearCollider& near : nearby(reach_low + low, reach_high + high)) {
        if (!near.bounds.met_along(path, low, high, first.m_closestHitFraction)) continue;
        if (!first.needsCollision(near.object->getBroadphaseHandle())) continue;
        sweep_against(cast, *near.object, first);
    }
    const ColliderEntry* e = entry_of(first.m_hitCollisionObject);
    if (!first.hasHit() || e == nullptr) return false;
    hit.collider = WeakRef<Collider>(e->collider);
    hit.point = to_vec3(first.m_hitPointWorld);
    hit.normal = normalized(to_vec3(first.m_hitNormalWorld));
    hit.distance = first.m_closestHitFraction * length(motion);
    return true;
}

const std::vector<NearCollider>& BulletPhysicsWorld::Impl::nearby(const btVector3& low,
                                                                  const btVector3& high) {
    const bool inside = near_low.x() <= low.x() && near_low.y() <= low.y() && near_low.z() <= low.z() &&
                        high.x() <= near_high.x() && high.y() <= near_high.y() && high.z() <= near_high.z();
    if (inside && near_epoch == tree_epoch) return near_objects;
    const btVector3 reach(kNearbyReach, kNearbyReach, kNearbyReach);
    near_low = low - reach;
    near_high = high + reach;
    near_epoch = tree_epoch;
    near_objects.clear();
    walk_box(broadphase, box_stack, near_low, near_high, [this](btBroadphaseProxy& proxy) {
        auto* object = static_cast<btCollisionObject*>(proxy.m_clientObject);
        near_objects.push_back(NearCollider{object, Bounds::of(*object)});
    });
    return near_objects;
}

Vec3 BulletPhysicsWorld::Impl::push_capsule_out(const UprightCapsule& capsule, const SceneObject* ignore,
                                                LayerMask layers) {
    refresh();
    btCapsuleShape shape = upright_capsule_shape(capsule);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    Vec3 pushed;
    for (int pass = 0; pass < kCapsulePushOutPasses; ++pass) {
        query.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(capsule.center + pushed)));
        CapsuleOverlapCallback deepest(query, layers, ignore);
        const btVector3& centre = query.getWorldTransform().getOrigin();
        for (const NearCollider& other : nearby(deepest.reach.low, deepest.reach.high)) {
            if (!deepest.blocked_by(other)) continue;
            btScalar overlap = 0;
            btVector3 out;
            if (overlap_upright_capsule(centre, capsule.radius, shape.getHalfHeight(), *other.object, overlap,
                                        out)) {
                deepest.take(overlap, out);
                continue;
            }
            collision_world.contactPairTest(&query, other.object, deepest);
        }
        if (!(deepest.depth > 0)) break;
        pushed = pushed + normalized(to_vec3(deepest.normal)) * static_cast<float>(deepest.depth);
    }
    return pushed;
}

// --- the public face -----------------------------------------------------------------------

BulletPhysicsWorld::BulletPhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {
    world.set_physics(this);
    world.set_step_hook(FrameStep::Physics, this);
    world.set_pose_watcher(impl_.get());
    for (const SceneObject* o : world.all_objects()) {
        for (const auto& c : o->components()) {
            if (!c->active_and_enabled()) continue;
            if (auto* collider = dynamic_cast<Collider*>(c.get())) {
                add_collider(*collider);
            } else if (auto* body = dynamic_cast<Rigidbody*>(c.get())) {
                add_body(*body);
            }
        }
    }
}

BulletPhysicsWorld::~BulletPhysicsWorld() {
    World& world = impl_->world;
    if (world.physics() == this) {
        world.set_physics(nullptr);
        world.set_step_hook(FrameStep::Physics, nullptr);
        world.set_pose_watcher(nullptr);
    }
}

void BulletPhysicsWorld::add_collider(Collider& collider) { impl_->add(collider); }

void BulletPhysicsWorld::remove_collider(Collider& collider) { impl_->remove(collider); }

void BulletPhysicsWorld::add_body(Rigidbody& body) {
    auto& bodies = impl_->bodies;
    const auto at = std::ranges::lower_bound(bodies, body.serial(), std::less<>{}, &BodyPlace::serial);
    if (at != bodies.end() && at->serial == body.serial()) {
        if (at->body != nullptr) return;
        at->body = &body;  // back in the hole it left
        at->rest = BodyRest{};
        --impl_->body_holes;
    } else {
        bodies.insert(at, BodyPlace{body.serial(), &body, BodyRest{}});
    }
    // The colliders below it now move with it.
    impl_->mark_tree(body.object());
}

void BulletPhysicsWorld::remove_body(Rigidbody& body) {
    auto& bodies = impl_->bodies;
    const auto at = std::ranges::lower_bound(bodies, body.serial(), std::less<>{}, &BodyPlace::serial);
    if (at == bodies.end() || at->body != &body) return;
    at->body = nullptr;
    ++impl_->body_holes;
    impl_->mark_tree(body.object());
}

void BulletPhysicsWorld::run_step(World&, double dt) {
    if (!(dt > 0.0) || !std::isfinite(dt)) return;
    if (fixed_step_seconds <= 0.0) {
        impl_->simulate(dt, gravity);
        return;
    }
    double& pending = impl_->accumulator;
    pending += dt;
    int steps = 0;
    while (pending >= fixed_step_seconds - kStepTolerance && steps < max_steps_per_frame) {
        impl_->simulate(fixed_step_seconds, gravity);
        pending = std::max(pending - fixed_step_seconds, 0.0);
        ++steps;
    }
    // A frame too long for its steps drops the rest rather than running late ever after.
    if (pending >= fixed_step_seconds) pending = std::fmod(pending, fixed_step_seconds);
}

std::size_t BulletPhysicsWorld::collider_count() const { return impl_->entries.size(); }

std::size_t BulletPhysicsWorld::shapes_made() const { return impl_->shapes_made; }

std::size_t BulletPhysicsWorld::touching_pair_count() const {
    return static_cast<std::size_t>(std::ranges::count_if(impl_->touching, &Touch::lasts));
}

bool BulletPhysicsWorld::cast_ray(Vec3 origin, Vec3 direction, float max_distance, LayerMask layers,
                                  RaycastHit& hit) {
    return impl_->cast_ray(origin, direction, max_distance, layers, hit);
}

bool BulletPhysicsWorld::cast_capsule(const UprightCapsule& capsule, Vec3 motion, const SceneObject* ignore,
                                      LayerMask layers, RaycastHit& hit) {
    return impl_->cast_capsule(capsule, motion, ignore, layers, hit);
}

Vec3 BulletPhysicsWorld::push_capsule_out(const UprightCapsule& capsule, const SceneObject* ignore,
                                          LayerMask layers) {
    return impl_->push_capsule_out(capsule, ignore, layers);
}

}  // namespace hero_city
