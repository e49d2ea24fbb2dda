// A Bullet shape placed in the world on a collision object of its own, for the tests of the
// worked-out casts that hold them against Bullet's.
#pragma once
#include <btBulletCollisionCommon.h>

#include <memory>

namespace hero_city {

/// Owns `shape`; `object` carries it at the pose given.
struct PlacedShape {
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;

    PlacedShape(std::unique_ptr<btCollisionShape> s, const btTransform& pose) : shape(std::move(s)) {
        object.setCollisionShape(shape.get());
        object.setWorldTransform(pose);
    }
};

}  // namespace hero_city
