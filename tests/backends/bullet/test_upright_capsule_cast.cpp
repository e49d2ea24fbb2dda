// The worked-out cast of an upright capsule against capsules and unturned boxes, held against
// Bullet's own general cast of the same shapes, and the cases it leaves to Bullet.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "backends/bullet/upright_capsule_cast.h"

namespace hero_city {
namespace {

// The mover: radius 0.4, 1.8 tall, as the game's characters are.
constexpr btScalar kRadius = 0.4f;
constexpr btScalar kHalf = 0.5f;
// Bullet's cast stops within a thousandth of a unit of the contact; its normal and point near it.
constexpr btScalar kBulletDistance = 2e-3f;
constexpr btScalar kBulletNormal = 2e-2f;
constexpr btScalar kBulletPoint = 2e-2f;

struct Other {
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;

    Other(std::unique_ptr<btCollisionShape> s, const btTransform& pose) : shape(std::move(s)) {
        object.setCollisionShape(shape.get());
        object.setWorldTransform(pose);
    }
};

std::unique_ptr<Other> standing_capsule(btVector3 at, btScalar radius = 0.4f, btScalar cylinder = 1.0f) {
    return std::make_unique<Other>(std::make_unique<btCapsuleShape>(radius, cylinder),
                                   btTransform(btQuaternion::getIdentity(), at));
}

std::unique_ptr<Other> box(btVector3 at, btVector3 half, btQuaternion turn = btQuaternion::getIdentity()) {
    auto shape = std::make_unique<btBoxShape>(half);
    shape->setMargin(0.04f);  // inside the box, as the game's boxes keep it
    return std::make_unique<Other>(std::move(shape), btTransform(turn, at));
}

/// Bullet's answer for the same cast: whether it hits, and where.
bool bullet_cast(const UprightCapsuleCast& cast, Other& other, CapsuleContact& contact) {
    const btCapsuleShape mover(cast.radius, 2 * cast.half);
    const btTransform from(btQuaternion::getIdentity(), cast.from);
    const btTransform to(btQuaternion::getIdentity(), cast.from + cast.motion);
    btCollisionWorld::ClosestConvexResultCallback first(cast.from, cast.from + cast.motion);
    btCollisionWorld::objectQuerySingle(&mover, from, to, &other.object, other.shape.get(),
                                        other.object.getWorldTransform(), first, 0);
    if (!first.hasHit()) return false;
    contact.fraction = first.m_closestHitFraction;
    contact.normal = first.m_hitNormalWorld.normalized();
    contact.point = first.m_hitPointWorld;
    return true;
}

struct CastCase {
    const char* why;
    btVector3 from;
    btVector3 motion;
    std::unique_ptr<Other> (*other)();
};

TEST(UprightCapsuleCast, MeetsCapsulesAndUnturnedBoxesWhereBulletDoes) {
    const CastCase cases[] = {
        {"walking into a standing capsule",
         {-2, 0.9f, 0},
         {2, 0, 0},
         [] {
             return standing_capsule({0, 0.9f, 0});
         }},
        {"walking aslant into one, off its axis",
         {-2, 0.9f, -1},
         {2, 0, 1.5f},
         [] {
             return standing_capsule({0, 0.9f, 0.3f});
         }},
        {"walking past one",
         {-2, 0.9f, 0.9f},
         {4, 0, 0},
         [] {
             return standing_capsule({0, 0.9f, 0});
         }},
        {"falling onto another's head",
         {0.2f, 3.5f, 0},
         {0, -2, 0},
         [] {
             return standing_capsule({0, 0.9f, 0});
         }},
        {"falling beside another",
         {0.85f, 3.5f, 0},
         {0, -2, 0},
         [] {
             return standing_capsule({0, 0.9f, 0});
         }},
        {"stepping up under a lower one's feet",
         {0, 0.9f, 0},
         {0, 1, 0},
         [] {
             return standing_capsule({0.3f, 3.0f, 0}, 0.3f, 0.6f);
         }},
        {"coming down on the ground",
         {3, 1.0f, 2},
         {0, -0.35f, 0},
         [] {
             return box({0, -0.5f, 0}, {50, 0.5f, 50});
         }},
        {"coming down on a step's edge",
         {1.2f, 1.3f, 0},
         {0, -0.5f, 0},
         [] {
             return box({0, 0.15f, 0}, {1, 0.15f, 1});
         }},
        {"coming down on a corner",
         {1.2f, 1.3f, 1.15f},
         {0, -0.5f, 0},
         [] {
             return box({0, 0.15f, 0}, {1, 0.15f, 1});
         }},
        {"coming down beside a block",
         {1.5f, 1.3f, 0},
         {0, -0.5f, 0},
         [] {
             return box({0, 0.15f, 0}, {1, 0.15f, 1});
         }},
        {"too short a fall to reach the ground",
         {0, 1.5f, 0},
         {0, -0.3f, 0},
         [] {
             return box({0, -0.5f, 0}, {50, 0.5f, 50});
         }},
        {"rising under a ceiling",
         {0, 0.9f, 0},
         {0, 0.8f, 0},
         [] {
             return box({0.2f, 3, 0}, {2, 0.25f, 2});
         }},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.why);
        const UprightCapsuleCast cast{c.from, c.motion, kRadius, kHalf};
        const std::unique_ptr<Other> other = c.other();
        CapsuleContact ours, theirs;
        const CastAnswer answer = cast_upright_capsule(cast, other->object, ours);
        ASSERT_NE(answer, CastAnswer::AskBullet);
        const bool bullet_hits = bullet_cast(cast, *other, theirs);
        ASSERT_EQ(answer == CastAnswer::Hit, bullet_hits);
        if (!bullet_hits) continue;
        const btScalar travel = cast.motion.length();
        // Bullet stops short of the contact, never beyond it.
        EXPECT_GE(ours.fraction * travel, theirs.fraction * travel - 1e-5f);
        EXPECT_NEAR(ours.fraction * travel, theirs.fraction * travel, kBulletDistance);
        EXPECT_NEAR(ours.normal.length(), 1, 1e-5f);
        EXPECT_LT((ours.normal - theirs.normal).length(), kBulletNormal);
        EXPECT_LT((ours.point - theirs.point).length(), kBulletPoint);
    }
}

TEST(UprightCapsuleCast, LeavesToBulletWhatItDoesNotWorkOut) {
    const CastCase cases[] = {
        {"across a box",
         {-3, 0.9f, 0},
         {2, 0, 0},
         [] {
             return box({0, 1, 0}, {1, 1, 1});
         }},
        {"down onto a turned box",
         {0, 2.5f, 0},
         {0, -1, 0},
         [] {
             return box({0, 0.5f, 0}, {1, 0.5f, 1}, btQuaternion(btVector3(0, 1, 0), 0.5f));
         }},
        {"a leaning capsule",
         {-2, 0.9f, 0},
         {2, 0, 0},
         [] {
             return std::make_unique<Other>(
                 std::make_unique<btCapsuleShape>(0.4f, 1.0f),
                 btTransform(btQuaternion(btVector3(1, 0, 0), 0.3f), {0, 0.9f, 0}));
         }},
        {"starting against a capsule",
         {-0.8f, 0.9f, 0},
         {1, 0, 0},
         [] {
             return standing_capsule({0, 0.9f, 0});
         }},
        {"starting on the ground",
         {0, 0.9f, 0},
         {0, -0.35f, 0},
         [] {
             return box({0, -0.5f, 0}, {50, 0.5f, 50});
         }},
        {"a sphere",
         {0, 3, 0},
         {0, -2, 0},
         [] {
             return std::make_unique<Other>(std::make_unique<btSphereShape>(0.5f),
                                            btTransform(btQuaternion::getIdentity(), {0, 0.5f, 0}));
         }},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.why);
        const std::unique_ptr<Other> other = c.other();
        CapsuleContact contact;
        EXPECT_EQ(cast_upright_capsule(UprightCapsuleCast{c.from, c.motion, kRadius, kHalf}, other->object,
                                       contact),
                  CastAnswer::AskBullet);
    }
}

/// Bullet's deepest overlap of the mover standing at `centre` with `other`: 0 when they are apart.
btScalar bullet_overlap(const btVector3& centre, Other& other, btVector3& out) {
    struct Deepest final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self = nullptr;
        btScalar depth = 0;
        btVector3 out{0, 0, 0};
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (-point.getDistance() <= depth) return 0;
            depth = -point.getDistance();
            out = a->getCollisionObject() == self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
            return 0;
        }
    };
    btCapsuleShape mover(kRadius, 2 * kHalf);
    btCollisionObject query;
    query.setCollisionShape(&mover);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld real(&dispatcher, &broadphase, &configuration);
    Deepest deepest;
    deepest.self = &query;
    real.contactPairTest(&query, &other.object, deepest);
    out = deepest.out.normalized();
    return deepest.depth;
}

TEST(UprightCapsuleCast, TellsHowDeepTwoUprightCapsulesOverlapAsBulletDoes) {
    struct OverlapCase {
        const char* why;
        btVector3 centre;
        btVector3 other;
    };
    const OverlapCase cases[] = {
        {"side by side, pressed together", {0.7f, 0.9f, 0.1f}, {0, 0.9f, 0}},
        {"side by side, one higher", {0.6f, 1.5f, 0}, {0, 0.9f, 0}},
        {"one standing on the other's head", {0.1f, 2.6f, 0}, {0, 0.9f, 0}},
        {"apart", {1.2f, 0.9f, 0}, {0, 0.9f, 0}},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.why);
        const std::unique_ptr<Other> other = standing_capsule(c.other);
        btScalar depth = 0;
        btVector3 out;
        ASSERT_TRUE(overlap_upright_capsules(c.centre, kRadius, kHalf, other->object, depth, out));
        btVector3 bullet_out;
        const btScalar bullet_depth = bullet_overlap(c.centre, *other, bullet_out);
        EXPECT_NEAR(std::max(depth, btScalar(0)), bullet_depth, 1e-3f);
        if (bullet_depth > 0) {
            EXPECT_LT((out - bullet_out).length(), kBulletNormal);
        }
    }
    const std::unique_ptr<Other> through = standing_capsule({0, 0.9f, 0});
    btScalar depth = 0;
    btVector3 out;
    EXPECT_FALSE(overlap_upright_capsules({0, 1.2f, 0}, kRadius, kHalf, through->object, depth, out))
        << "axes that cross give no way out";
    const std::unique_ptr<Other> block = box({0, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(overlap_upright_capsules({0, 3, 0}, kRadius, kHalf, block->object, depth, out));
}

}  // namespace
}  // namespace hero_city
