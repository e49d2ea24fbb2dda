// The worked-out ray against a box, a ball and a capsule, held against Bullet's own ray test of the
// same shapes, and the rays it leaves to Bullet.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>

#include "backends/bullet/placed_shape.h"
#include "backends/bullet/shape_ray_cast.h"

namespace hero_city {
namespace {

// Bullet's ray test comes within a thousandth of a face, and rounds a box's edges less closely.
constexpr btScalar kFaceDistance = 2e-3f;
constexpr btScalar kEdgeDistance = 2e-2f;
// The limit is on the length of the difference between two unit normals; 0.05 is an angle of just
// under 3 degrees.
constexpr btScalar kNormal = 5e-2f;

using Shape = PlacedShape;

// A box 2 wide, 4 high and 1 deep, turned about 23 degrees around the vertical. Bullet takes a
// box's margin out of its half extents, so the outer size stays the same and the edges are rounded
// by 0.04.
std::unique_ptr<Shape> block() {
    auto box = std::make_unique<btBoxShape>(btVector3(1, 2, 0.5f));
    box->setMargin(0.04f);
    return std::make_unique<Shape>(std::move(box),
                                   btTransform(btQuaternion(btVector3(0, 1, 0), 0.4f), btVector3(0, 2, 5)));
}
std::unique_ptr<Shape> square_block() {
    auto box = std::make_unique<btBoxShape>(btVector3(1, 2, 0.5f));
    box->setMargin(0.04f);
    return std::make_unique<Shape>(std::move(box),
                                   btTransform(btQuaternion::getIdentity(), btVector3(0, 2, 5)));
}
std::unique_ptr<Shape> ball() {
    return std::make_unique<Shape>(std::make_unique<btSphereShape>(0.5f),
                                   btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 5)));
}
// The axis runs along x from -0.5 to 0.5, and the caps reach to ±0.9.
std::unique_ptr<Shape> lying_capsule() {
    return std::make_unique<Shape>(std::make_unique<btCapsuleShapeX>(0.4f, 1.0f),
                                   btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 5)));
}

/// Bullet's answer for the same ray, as the physics world asks it.
bool bullet_ray(const btVector3& from, const btVector3& to, Shape& s, RayContact& contact) {
    btCollisionWorld::ClosestRayResultCallback nearest(from, to);
    // Chooses Bullet's GJK convex cast in place of its default subsimplex cast, whose answers are
    // more approximate.
    nearest.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &s.object, s.shape.get(),
                                    s.object.getWorldTransform(), nearest);
    // A miss leaves `contact` as it was, so the caller must not read it then.
    if (!nearest.hasHit()) return false;
    contact.fraction = nearest.m_closestHitFraction;
    contact.normal = nearest.m_hitNormalWorld.normalized();
    return true;
}

struct RayCase {
    const char* why;
    btVector3 from;
    btVector3 to;
    std::unique_ptr<Shape> (*shape)();
    btScalar tolerance;  // world units along the ray
};

TEST(ShapeRayCast, MeetsBoxesBallsAndCapsulesWhereBulletDoes) {
    // The ray past the rounded edge crosses the corner of the flat box, but passes about 0.05 from
    // the rounding's centre line, more than its radius of 0.04, and so misses. The short ray ends
    // at z = 4, before the ball's front at 4.5.
    const RayCase cases[] = {
        {"a turned block's face", {0, 2, 0}, {0, 2, 20}, block, kFaceDistance},
        {"a turned block from above", {0.2f, 10, 5}, {0.2f, -10, 5}, block, kFaceDistance},
        {"a turned block's rounded edge", {-3, 0.2f, 3}, {3, 0.2f, 8.5f}, block, kEdgeDistance},
        {"past a turned block", {3, 2, 0}, {3, 2, 20}, block, kFaceDistance},
        // Into the box round the rounded one at its edge, where the rounding lies further in.
        {"a block's rounded edge, beyond the box round it",
         {0.995f, 2, 3},
         {0.995f, 2, 7},
         square_block,
         kEdgeDistance},
        {"past a block's rounded edge, through the box round it",
         {2, 2, 5.5093f},
         {0.5f, 2, 4.0093f},
         square_block,
         kEdgeDistance},
        {"a ball", {0.2f, 1.1f, 0}, {0.2f, 1.1f, 20}, ball, kFaceDistance},
        {"past a ball", {0, 1.6f, 0}, {0, 1.6f, 20}, ball, kFaceDistance},
        {"a capsule's side", {0.3f, 1.2f, 0}, {0.3f, 1.2f, 20}, lying_capsule, kFaceDistance},
        {"a capsule's cap", {-3, 1.1f, 5.1f}, {3, 1.1f, 5.1f}, lying_capsule, kFaceDistance},
        {"too short to reach", {0, 1, 0}, {0, 1, 4}, ball, kFaceDistance},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.why);
        const std::unique_ptr<Shape> s = c.shape();
        RayContact ours, theirs;
        const CastAnswer answer = cast_ray_at_shape(c.from, c.to, s->object, ours);
        // Handing the ray to Bullet would count as neither hit nor miss, so it is ruled out before
        // the answer is compared as a yes or no.
        ASSERT_NE(answer, CastAnswer::AskBullet);
        const bool bullet_hits = bullet_ray(c.from, c.to, *s, theirs);
        ASSERT_EQ(answer == CastAnswer::Hit, bullet_hits);
        if (!bullet_hits) continue;
        const btScalar length = (c.to - c.from).length();
        // Fractions are scaled by the ray's length so that the tolerance means the same distance
        // for rays of 4 and of 20 units.
        EXPECT_NEAR(ours.fraction * length, theirs.fraction * length, c.tolerance);
        EXPECT_NEAR(ours.normal.length(), 1, 1e-5f);
        EXPECT_LT((ours.normal - theirs.normal).length(), kNormal);
    }
}

TEST(ShapeRayCast, LeavesToBulletARayFromInsideAndOtherShapes) {
    RayContact contact;
    // The temporary shape lives until the end of the full expression, so `object` and the shape it
    // points to are still there during the call. The ray starts at the ball's centre.
    EXPECT_EQ(cast_ray_at_shape({0, 1, 5}, {0, 1, 20}, ball()->object, contact), CastAnswer::AskBullet);
    EXPECT_EQ(cast_ray_at_shape({0, 2, 5}, {0, 2, 20}, block()->object, contact), CastAnswer::AskBullet);
    Shape cone(std::make_unique<btConeShape>(0.5f, 1.0f), btTransform::getIdentity());
    EXPECT_EQ(cast_ray_at_shape({0, 0, -5}, {0, 0, 5}, cone.object, contact), CastAnswer::AskBullet);
}

}  // namespace
}  // namespace hero_city
