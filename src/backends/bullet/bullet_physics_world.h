// The physics world over Bullet: colliders as collision objects, trigger volumes as ghost objects,
// ray casts, trigger entries, and bodies moved by gravity and their velocity.
#pragma once
#include <cstddef>
#include <memory>

#include "platform/core/frame_step_hook.h"
#include "platform/physics/physics_world.h"

namespace hero_city {

class World;

/// Installs itself on `world` as its physics, its physics step and its pose watcher: only colliders
/// whose object or an ancestor moved, or that were signed up since, are brought up to date before a
/// step or a ray, so resting colliders cost nothing per frame. Colliders and bodies already
/// enabled there join at once. Make it after the world and destroy it before the world: on
/// destruction it takes itself off the world, whose colliders then find no physics. It owns every
/// Bullet object; components only sign up and off, so none is freed while Bullet still holds it.
/// Main thread only.
class BulletPhysicsWorld final : public PhysicsWorld, public FrameStepHook {
public:
    explicit BulletPhysicsWorld(World& world);
    ~BulletPhysicsWorld() override;
    BulletPhysicsWorld(const BulletPhysicsWorld&) = delete;
    BulletPhysicsWorld& operator=(const BulletPhysicsWorld&) = delete;

    /// World units per second squared, for bodies that use gravity.
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    /// 0: one physics step of the frame's dt (headless runs). Above 0: steps of this many seconds
    /// from an accumulator of dt, at most `max_steps_per_frame` a frame; time beyond that is dropped.
    double fixed_step_seconds = 0.0;
    int max_steps_per_frame = 5;

    void add_collider(Collider& collider) override;
    void remove_collider(Collider& collider) override;
    void add_body(Rigidbody& body) override;
    void remove_body(Rigidbody& body) override;

    /// The world's physics step: bodies move, then trigger entries that began are delivered.
    void run_step(World& world, double dt) override;

    /// Colliders signed up, for tests.
    std::size_t collider_count() const;
    /// Bullet shapes made so far (a collider's first, and each one its size or kind changed), for
    /// tests: a collider that only moves or turns makes none.
    std::size_t shapes_made() const;
    /// Pairs touching as of the last step (less those ended since), for tests.
    std::size_t touching_pair_count() const;

private:
    bool cast_ray(Vec3 origin, Vec3 direction, float max_distance, LayerMask layers,
                  RaycastHit& hit) override;
    bool cast_capsule(const UprightCapsule& capsule, Vec3 motion, const SceneObject* ignore, LayerMask layers,
                      RaycastHit& hit) override;
    Vec3 push_capsule_out(const UprightCapsule& capsule, const SceneObject* ignore,
                          LayerMask layers) override;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hero_city
