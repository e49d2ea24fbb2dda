// Bullet behind the physics world: one collision object per collider, our own set of touching pairs
// to tell an entry from a lasting overlap, bodies stepped by us, entries delivered after the pass.
#include "backends/bullet/bullet_physics_world.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "backends/bullet/bullet_shape_plan.h"
#include "backends/bullet/collider_snapshot.h"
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

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

struct ColliderEntry {
    Collider* collider = nullptr;  // signed up from its on_enable to its on_disable, so it is alive
    ColliderSnapshot snapshot;     // what the Bullet object was last made from
    BulletShapePlan plan;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btGhostObject for a trigger volume
    const Rigidbody* body = nullptr;            // nearest body up the parent chain, as of the last push
    bool trigger = false;
    bool in_world = false;
    bool bad_pose_logged = false;
};

/// Two colliders by creation serial, the earlier one first.
struct Pair {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    friend auto operator<=>(const Pair&, const Pair&) = default;
};

/// A touching pair found in this step, its colliders in the pair's order.
struct Touch {
    Pair pair;
    Collider* first = nullptr;
    Collider* second = nullptr;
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
    explicit PushOutCallback(const ColliderEntry& moving) : self(moving) {}

    const ColliderEntry& self;
    btScalar depth = 0;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderEntry* other = entry_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return other != nullptr && !other->trigger && takes_part(*other) && !same_owner(self, *other);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar overlap = -point.getDistance();
        if (overlap <= depth) return 0;
        // The normal lies on B and points towards A.
        depth = overlap;
        normal =
            a->getCollisionObject() == self.object.get() ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0;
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

/// The deepest overlap of a query capsule with what blocks it, as the direction and distance that
/// take the capsule out.
struct CapsuleOverlapCallback final : btCollisionWorld::ContactResultCallback {
    CapsuleOverlapCallback(const btCollisionObject& query, LayerMask mask, const SceneObject* mover)
        : self(query), layers(mask), ignore(mover) {}

    const btCollisionObject& self;
    LayerMask layers;
    const SceneObject* ignore;
    btScalar depth = 0;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks_capsule(entry_of(static_cast<const btCollisionObject*>(proxy->m_clientObject)), layers,
                              ignore);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar overlap = -point.getDistance();
        if (overlap <= depth) return 0;
        depth = overlap;
        normal = a->getCollisionObject() == &self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0;
    }
};

}  // namespace

struct BulletPhysicsWorld::Impl {
    explicit Impl(World& w) : world(w) {
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghost_pairs);
        colliders.reserve(1024);
        bodies.reserve(256);
        moving_solids.reserve(256);
        volumes.reserve(256);
        touching.reserve(256);
        found.reserve(256);
        deliveries.reserve(512);
    }
    ~Impl() {
        // A collision object freed while still in the Bullet world would crash its teardown.
        for (auto& [collider, entry] : colliders)
            if (entry->in_world) collision_world.removeCollisionObject(entry->object.get());
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void add(Collider& collider);
    void remove(Collider& collider);
    void push_all();
    void push(ColliderEntry& entry);
    void rebuild(ColliderEntry& entry, const BulletShapePlan& plan);
    void place(ColliderEntry& entry);
    void leave_world(ColliderEntry& entry);
    void end_pairs_of(const Collider& collider);
    void simulate(double dt, Vec3 gravity);
    void move_bodies(double dt, Vec3 gravity);
    void push_out_bodies();
    void find_touching();
    void deliver_entries();
    bool cast_ray(Vec3 origin, Vec3 direction, float max_distance, LayerMask layers, RaycastHit& hit);
    bool cast_capsule(const UprightCapsule& capsule, Vec3 motion, const SceneObject* ignore, LayerMask layers,
                      RaycastHit& hit);
    Vec3 push_capsule_out(const UprightCapsule& capsule, const SceneObject* ignore, LayerMask layers);
    /// Queries see the scene as scripts left it.
    void refresh_for_query();

    World& world;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btGhostPairCallback ghost_pairs;
    btDbvtBroadphase broadphase;
    btCollisionWorld collision_world{&dispatcher, &broadphase, &configuration};
    std::unordered_map<const Collider*, std::unique_ptr<ColliderEntry>> colliders;
    std::vector<Rigidbody*> bodies;             // creation order; signed up, so alive
    std::vector<ColliderEntry*> moving_solids;  // solid colliders under a body, as of the last push
    std::vector<ColliderEntry*> volumes;        // trigger volumes in the Bullet world, as of the last push
    std::vector<Pair> touching;                 // sorted
    std::vector<Touch> found;                   // scratch of one step
    std::vector<Delivery> deliveries;           // scratch of one step
    double accumulator = 0.0;                   // fixed steps: dt not yet stepped
    // The world's scene-change count when the Bullet copy was last brought up to date; kNeverPushed
    // after colliders or bodies signed up or off. A ray cast right after another, with nothing moved,
    // turned, activated or destroyed in between, skips the walk over every collider; so a collider's
    // shape fields edited between two such rays are seen at the next step or the next change.
    static constexpr std::uint64_t kNeverPushed = ~std::uint64_t{0};
    std::uint64_t pushed_at = kNeverPushed;
    bool pushed_by_ray = false;
};

void BulletPhysicsWorld::Impl::add(Collider& collider) {
    auto [it, added] = colliders.try_emplace(&collider);
    if (!added) return;
    pushed_at = kNeverPushed;
    it->second = std::make_unique<ColliderEntry>();
    it->second->collider = &collider;
    push(*it->second);
}

void BulletPhysicsWorld::Impl::remove(Collider& collider) {
    auto it = colliders.find(&collider);
    if (it == colliders.end()) return;
    leave_world(*it->second);
    colliders.erase(it);
    pushed_at = kNeverPushed;
}

void BulletPhysicsWorld::Impl::push_all() {
    pushed_at = world.scene_changes();
    moving_solids.clear();
    volumes.clear();
    for (auto& [collider, entry] : colliders) {
        push(*entry);
        if (!entry->in_world) continue;
        if (entry->trigger) {
            volumes.push_back(entry.get());
        } else if (entry->body != nullptr) {
            moving_solids.push_back(entry.get());
        }
    }
}

void BulletPhysicsWorld::Impl::push(ColliderEntry& entry) {
    const Collider& c = *entry.collider;
    if (!c.active_and_enabled()) {  // its object's destruction was asked for
        leave_world(entry);
        return;
    }
    const SceneObject& o = c.object();
    if (entry.snapshot.refresh(c) || entry.object == nullptr) {
        const BulletShapePlan plan = BulletShapePlan::of(c, o.lossy_scale());
        if (entry.object == nullptr || entry.trigger != c.isTrigger || !plan.same_shape(entry.plan))
            rebuild(entry, plan);
        place(entry);
    }
    entry.body = o.get_component_in_parent<Rigidbody>();

    if (!entry.in_world) {
        collision_world.addCollisionObject(entry.object.get(), entry.trigger ? kTriggerGroup : kSolidGroup,
                                           entry.trigger ? kTriggerMask : kSolidMask);
        entry.in_world = true;
    }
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
    if (entry.in_world) collision_world.updateSingleAabb(entry.object.get());
}

void BulletPhysicsWorld::Impl::rebuild(ColliderEntry& entry, const BulletShapePlan& plan) {
    // A new size or kind is no new overlap: the pairs it is in stay.
    if (entry.in_world) {
        collision_world.removeCollisionObject(entry.object.get());
        entry.in_world = false;
    }
    plan.log_new_problems(*entry.collider, entry.plan);
    const btTransform pose =
        entry.object != nullptr ? entry.object->getWorldTransform() : btTransform::getIdentity();
    entry.trigger = entry.collider->isTrigger;
    std::unique_ptr<btCollisionObject> object;
    if (entry.trigger) {
        object = std::make_unique<btGhostObject>();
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
}

void BulletPhysicsWorld::Impl::leave_world(ColliderEntry& entry) {
    if (!entry.in_world) return;
    collision_world.removeCollisionObject(entry.object.get());
    entry.in_world = false;
    end_pairs_of(*entry.collider);
}

void BulletPhysicsWorld::Impl::end_pairs_of(const Collider& collider) {
    const std::uint64_t serial = collider.serial();
    std::erase_if(touching, [serial](const Pair& p) { return p.first == serial || p.second == serial; });
}

void BulletPhysicsWorld::Impl::simulate(double dt, Vec3 gravity) {
    move_bodies(dt, gravity);
    push_all();
    pushed_by_ray = false;
    push_out_bodies();
    collision_world.computeOverlappingPairs();
    find_touching();
    deliver_entries();
}

void BulletPhysicsWorld::Impl::move_bodies(double dt, Vec3 gravity) {
    const auto step = static_cast<float>(dt);
    for (Rigidbody* body : bodies) {
        if (!body->active_and_enabled() || body->isKinematic) continue;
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

void BulletPhysicsWorld::Impl::push_out_bodies() {
    for (Rigidbody* body : bodies) {
        if (!body->active_and_enabled() || body->isKinematic) continue;
        for (int pass = 0; pass < kPushOutPasses; ++pass) {
            btScalar depth = 0;
            btVector3 normal(0, 0, 0);
            for (ColliderEntry* e : moving_solids) {
                if (e->body != body || !takes_part(*e)) continue;
                PushOutCallback deepest(*e);
                collision_world.contactTest(e->object.get(), deepest);
                if (deepest.depth > depth) {
                    depth = deepest.depth;
                    normal = deepest.normal;
                }
            }
            if (!(depth > 0)) break;
            const Vec3 out = normalized(to_vec3(normal));
            SceneObject& o = body->object();
            o.set_position(o.position() + out * static_cast<float>(depth));
            // What carried it in is lost against the surface; sliding along it goes on.
            const float into = dot(body->velocity, out);
            if (into < 0.0f) body->velocity = body->velocity - out * into;
            for (ColliderEntry* e : moving_solids)
                if (e->body == body) push(*e);
        }
    }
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
            TouchCallback touch;
            collision_world.contactPairTest(e.object.get(), other->object.get(), touch);
            if (!touch.touching) continue;
            Collider* a = e.collider;
            Collider* b = other->collider;
            if (b->serial() < a->serial()) std::swap(a, b);
            found.push_back(Touch{Pair{a->serial(), b->serial()}, a, b});
        }
    }
    std::sort(found.begin(), found.end(), [](const Touch& x, const Touch& y) { return x.pair < y.pair; });
}

void BulletPhysicsWorld::Impl::deliver_entries() {
    // What began: touching now, not touching at the last step. Both sides hear of it.
    deliveries.clear();
    for (const Touch& t : found) {
        if (std::binary_search(touching.begin(), touching.end(), t.pair)) continue;
        deliveries.push_back(Delivery{WeakRef<Collider>(t.first), WeakRef<Collider>(t.second), t.pair.first,
                                      t.pair.second, t.pair});
        deliveries.push_back(Delivery{WeakRef<Collider>(t.second), WeakRef<Collider>(t.first), t.pair.second,
                                      t.pair.first, t.pair});
    }
    touching.clear();
    for (const Touch& t : found)
        touching.push_back(t.pair);
    std::sort(deliveries.begin(), deliveries.end(), [](const Delivery& x, const Delivery& y) {
        return x.own_serial != y.own_serial ? x.own_serial < y.own_serial : x.other_serial < y.other_serial;
    });

    // Scripts run from here on: they may move, deactivate, disable or destroy either side.
    for (const Delivery& d : deliveries) {
        Collider* own = d.own.get();
        Collider* other = d.other.get();
        if (own == nullptr || other == nullptr) continue;
        if (!own->active_and_enabled() || !other->active_and_enabled()) continue;
        if (!std::binary_search(touching.begin(), touching.end(), d.pair)) continue;  // ended meanwhile
        world.deliver_trigger_enter(own->object(), other->object());
    }
}

void BulletPhysicsWorld::Impl::refresh_for_query() {
    if (!pushed_by_ray || pushed_at != world.scene_changes()) push_all();
    pushed_by_ray = true;
}

bool BulletPhysicsWorld::Impl::cast_ray(Vec3 origin, Vec3 direction, float max_distance, LayerMask layers,
                                        RaycastHit& hit) {
    refresh_for_query();
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + direction * max_distance);
    RayCallback nearest(from, to, layers);
    collision_world.rayTest(from, to, nearest);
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
    refresh_for_query();
    const btCapsuleShape shape = upright_capsule_shape(capsule);
    const btVector3 from = to_bt(capsule.center);
    const btVector3 to = to_bt(capsule.center + motion);
    SweepCallback first(from, to, layers, ignore);
    collision_world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), first);
    const ColliderEntry* e = entry_of(first.m_hitCollisionObject);
    if (!first.hasHit() || e == nullptr) return false;
    hit.collider = WeakRef<Collider>(e->collider);
    hit.point = to_vec3(first.m_hitPointWorld);
    hit.normal = normalized(to_vec3(first.m_hitNormalWorld));
    hit.distance = first.m_closestHitFraction * length(motion);
    return true;
}

Vec3 BulletPhysicsWorld::Impl::push_capsule_out(const UprightCapsule& capsule, const SceneObject* ignore,
                                                LayerMask layers) {
    refresh_for_query();
    btCapsuleShape shape = upright_capsule_shape(capsule);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    Vec3 pushed;
    for (int pass = 0; pass < kCapsulePushOutPasses; ++pass) {
        query.setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(capsule.center + pushed)));
        CapsuleOverlapCallback deepest(query, layers, ignore);
        collision_world.contactTest(&query, deepest);
        if (!(deepest.depth > 0)) break;
        pushed = pushed + normalized(to_vec3(deepest.normal)) * static_cast<float>(deepest.depth);
    }
    return pushed;
}

// --- the public face -----------------------------------------------------------------------

BulletPhysicsWorld::BulletPhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {
    world.set_physics(this);
    world.set_step_hook(FrameStep::Physics, this);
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
    }
}

void BulletPhysicsWorld::add_collider(Collider& collider) { impl_->add(collider); }

void BulletPhysicsWorld::remove_collider(Collider& collider) { impl_->remove(collider); }

void BulletPhysicsWorld::add_body(Rigidbody& body) {
    auto& bodies = impl_->bodies;
    auto at =
        std::lower_bound(bodies.begin(), bodies.end(), &body,
                         [](const Rigidbody* a, const Rigidbody* b) { return a->serial() < b->serial(); });
    if (at != bodies.end() && *at == &body) return;
    bodies.insert(at, &body);
    impl_->pushed_at = Impl::kNeverPushed;
}

void BulletPhysicsWorld::remove_body(Rigidbody& body) {
    std::erase(impl_->bodies, &body);
    impl_->pushed_at = Impl::kNeverPushed;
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

std::size_t BulletPhysicsWorld::collider_count() const { return impl_->colliders.size(); }

std::size_t BulletPhysicsWorld::touching_pair_count() const { return impl_->touching.size(); }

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
