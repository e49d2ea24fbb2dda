// The colliders of a world copied into a Bullet collision world of our own, shape for shape and pose
// for pose (boxes and capsules, unscaled), with the same broadphase, its trees balanced: a ray test
// here is what Bullet alone does for the ray our wrapper casts.
#pragma once
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace hero_city::bench {

class BareBullet {
public:
    explicit BareBullet(World& world) {
        for (const SceneObject* o : world.all_objects()) {
            for (const Collider* c : o->get_components<Collider>()) {
                if (!c->active_and_enabled()) continue;
                std::unique_ptr<btCollisionShape> shape;
                if (c->shape == ColliderShape::Capsule) {
                    shape = std::make_unique<btCapsuleShape>(c->radius,
                                                             std::max(c->height - 2 * c->radius, 0.0f));
                } else {
                    shape =
                        std::make_unique<btBoxShape>(btVector3(c->size.x / 2, c->size.y / 2, c->size.z / 2));
                }
                auto object = std::make_unique<btCollisionObject>();
                object->setCollisionShape(shape.get());
                object->setWorldTransform(pose_of(*c));
                collision_world_.addCollisionObject(object.get());
                colliders_.push_back(c);
                shapes_.push_back(std::move(shape));
                objects_.push_back(std::move(object));
            }
        }
        collision_world_.updateAabbs();
        broadphase_.optimize();
    }
    ~BareBullet() {
        for (auto& object : objects_)
            collision_world_.removeCollisionObject(object.get());
    }
    BareBullet(const BareBullet&) = delete;
    BareBullet& operator=(const BareBullet&) = delete;

    bool raycast(Vec3 origin, Vec3 direction, float length, Vec3& point) {
        const btVector3 from(origin.x, origin.y, origin.z);
        const Vec3 end = origin + direction * length;
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback nearest(from, to);
        nearest.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // as our wrapper casts
        collision_world_.rayTest(from, to, nearest);
        if (!nearest.hasHit()) return false;
        point = Vec3{nearest.m_hitPointWorld.x(), nearest.m_hitPointWorld.y(), nearest.m_hitPointWorld.z()};
        return true;
    }

    /// Bullet's own share of a step: the broadphase's pass over its pairs.
    void step() { collision_world_.computeOverlappingPairs(); }

    /// The copy of `collider`; nullptr when it was not copied.
    btCollisionObject* copy_of(const Collider& collider) {
        const auto at = std::find(colliders_.begin(), colliders_.end(), &collider);
        return at == colliders_.end() ? nullptr
                                      : objects_[static_cast<std::size_t>(at - colliders_.begin())].get();
    }
    /// Brings `copy` to the current pose of `collider`, as a user of Bullet alone must before a ray
    /// once it moved.
    void follow(btCollisionObject& copy, const Collider& collider) {
        copy.setWorldTransform(pose_of(collider));
        collision_world_.updateSingleAabb(&copy);
    }

    static btTransform pose_of(const Collider& c) {
        const SceneObject& o = c.object();
        const Vec3 p = o.transform_point(c.center);
        const Quat q = o.rotation();
        return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
    }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btCollisionWorld collision_world_{&dispatcher_, &broadphase_, &configuration_};
    std::vector<const Collider*> colliders_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

}  // namespace hero_city::bench
