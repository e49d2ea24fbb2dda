// The worked-out cast of an upright capsule against capsules, balls and boxes turned about the
// vertical, held against Bullet's own general cast of the same shapes, and the cases it leaves to
// Bullet.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "backends/bullet/placed_shape.h"
#include "backends/bullet/upright_capsule_cast.h"

namespace hero_city {
namespace {

// The mover: radius 0.4, 1.8 tall, as the game's characters are.
constexpr btScalar kRadius = 0.4f;
// Half the straight part between the caps, not half the height: 2 × (0.5 + 0.4) = 1.8. A mover
// standing on ground at y = 0 therefore has its centre at 0.9.
constexpr btScalar kHalf = 0.5f;
// Bullet's cast stops within a thousandth of a unit of the contact; its normal and point near it.
constexpr btScalar kBulletDistance = 2e-3f;
// Compared with the length of the difference of two unit normals, so 0.02 allows an angle of a
// little over one degree.
constexpr btScalar kBulletNormal = 2e-2f;
constexpr btScalar kBulletPoint = 2e-2f;

using Other = PlacedShape;

// `cylinder` is the full length of the straight part, as Bullet takes it, whereas the mover's
// `kHalf` is half of it. The defaults give a capsule of the mover's own size.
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
    // Bullet wants the whole straight part, so the half length is doubled.
    const btCapsuleShape mover(cast.radius, 2 * cast.half);
    const btTransform from(btQuaternion::getIdentity(), cast.from);
    const btTransform to(btQuaternion::getIdentity(), cast.from + cast.motion);
    btCollisionWorld::ClosestConvexResultCallback first(cast.from, cast.from + cast.motion);
    // Casts against this one object without a collision world. The final 0 is the penetration
    // allowed, so even a touch counts as a contact.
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
    // A plain function, which a lambda without captures also converts to, so each case builds its
    // shape and object afresh and owns them while it runs.
    std::unique_ptr<Other> (*other)();
};

// A car or a building turned about the vertical.
const btQuaternion kHeading(btVector3(0, 1, 0), 0.5f);

// The box's centre is half a unit down, which puts its top face at y = 0, the height the other
// shapes stand on.
std::unique_ptr<Other> ground() { return box({0, -0.5f, 0}, {50, 0.5f, 50}); }
std::unique_ptr<Other> block() { return box({0, 1, 0}, {1, 1, 1}); }
std::unique_ptr<Other> step() { return box({0, 0.15f, 0}, {1, 0.15f, 1}); }
std::unique_ptr<Other> other_standing() { return standing_capsule({0, 0.9f, 0}); }
std::unique_ptr<Other> turned_car() { return box({0, 0.75f, 0}, {1, 0.75f, 2}, kHeading); }

TEST(UprightCapsuleCast, MeetsCapsulesBallsAndUprightBoxesWhereBulletDoes) {
    // Walking straight into the standing capsule, the axes come within 0.4 + 0.4 = 0.8 after 1.2
    // of the 2 units, a fraction of 0.6. Falling beside it at 0.85 misses by 0.05. Coming down on
    // the ground from 1.0, the feet have 0.1 of 0.35 to go, a fraction of about 0.286.
    const CastCase cases[] = {
        {"walking into a standing capsule", {-2, 0.9f, 0}, {2, 0, 0}, other_standing},
        {"walking aslant into one, off its axis",
         {-2, 0.9f, -1},
         {2, 0, 1.5f},
         [] {
             return standing_capsule({0, 0.9f, 0.3f});
         }},
        {"walking past one", {-2, 0.9f, 0.9f}, {4, 0, 0}, other_standing},
        {"falling onto another's head", {0.2f, 3.5f, 0}, {0, -2, 0}, other_standing},
        {"falling beside another", {0.85f, 3.5f, 0}, {0, -2, 0}, other_standing},
        {"stepping up under a lower one's feet",
         {0, 0.9f, 0},
         {0, 1, 0},
         [] {
             // This capsule's lower cap is centred at 2.7. With 0.3 between the axes and radii
             // adding up to 0.7, the caps touch when their centres are about 0.632 apart in
             // height, so the mover rises about 0.668 of its 1 unit.
             return standing_capsule({0.3f, 3.0f, 0}, 0.3f, 0.6f);
         }},
        {"coming down on the ground", {3, 1.0f, 2}, {0, -0.35f, 0}, ground},
        {"coming down on a step's edge", {1.2f, 1.3f, 0}, {0, -0.5f, 0}, step},
        {"coming down on a corner", {1.2f, 1.3f, 1.15f}, {0, -0.5f, 0}, step},
        {"coming down beside a block", {1.5f, 1.3f, 0}, {0, -0.5f, 0}, step},
        {"too short a fall to reach the ground", {0, 1.5f, 0}, {0, -0.3f, 0}, ground},
        {"rising under a ceiling",
         {0, 0.9f, 0},
         {0, 0.8f, 0},
         [] {
             // The underside is at 2.75, and the mover's head rises from 1.8 to 2.6 only, so this
             // case is a miss.
             return box({0.2f, 3, 0}, {2, 0.25f, 2});
         }},
        {"walking into a block", {-3, 0.9f, 0}, {2, 0, 0}, block},
        {"walking aslant into a block's corner", {-2.2f, 0.9f, -2.3f}, {1.5f, 0, 1.2f}, block},
        {"walking up against a step's edge", {-2, 0.95f, 0}, {1.5f, 0, 0}, step},
        {"walking past a block", {-3, 0.9f, 1.5f}, {6, 0, 0}, block},
        {"walking into a turned car", {-4, 0.9f, 0.5f}, {3, 0, 0}, turned_car},
        {"coming down on a turned box",
         {0, 2.5f, 0},
         {0, -1, 0},
         [] {
             return box({0, 0.5f, 0}, {1, 0.5f, 1}, kHeading);
         }},
        {"falling aslant onto a turned car's roof", {-1.5f, 3, 0}, {1.2f, -1.5f, 0.3f}, turned_car},
        {"coming down on a ball",
         {0, 3, 0},
         {0, -2, 0},
         [] {
             // The mover's lower cap starts with its centre at 2.5. It touches when it is √(0.9² -
             // 0.3²), about 0.849, above the ball's centre, after falling about 1.151 of 2 units.
             return std::make_unique<Other>(std::make_unique<btSphereShape>(0.5f),
                                            btTransform(btQuaternion::getIdentity(), {0.3f, 0.5f, 0}));
         }},
        {"walking into a head",
         {-2, 0.9f, 0},
         {2, 0, 0},
         [] {
             // The ball is centred above the end of the mover's axis at 1.4, so the upper cap
             // meets it, not the side. With 0.3 in height and 0.1 in z, the radii's sum of 0.55
             // leaves 0.45 in x: contact after 1.55 of 2 units, a fraction of 0.775.
             return std::make_unique<Other>(std::make_unique<btSphereShape>(0.15f),
                                            btTransform(btQuaternion::getIdentity(), {0, 1.7f, 0.1f}));
         }},
        // Already touching: Bullet meets what it starts against at once.
        {"starting on the ground, pressed down", {0, 0.9f, 0}, {0, -0.35f, 0}, ground},
        {"starting against a capsule, pushing into it", {-0.8f, 0.9f, 0}, {1, 0, 0}, other_standing},
        {"starting against a wall, walking aslant into it", {-1.4f, 0.9f, 0}, {1, 0, 1}, block},
        {"starting sunk in the ground", {0, 0.88f, 0}, {0, -0.3f, 0}, ground},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.why);
        const UprightCapsuleCast cast{c.from, c.motion, kRadius, kHalf};
        const std::unique_ptr<Other> other = c.other();
        CapsuleContact ours, theirs;
        const CastAnswer answer = cast_upright_capsule(cast, other->object, ours);
        // Only a hit or a miss can be held against Bullet's yes or no, so a case left to Bullet
        // fails here.
        ASSERT_NE(answer, CastAnswer::AskBullet);
        const bool bullet_hits = bullet_cast(cast, *other, theirs);
        ASSERT_EQ(answer == CastAnswer::Hit, bullet_hits);
        if (!bullet_hits) continue;
        const btScalar travel = cast.motion.length();
        // Bullet stops short of the contact, never beyond it.
        EXPECT_GE(ours.fraction * travel, theirs.fraction * travel - 1e-5f);
        // Fractions are turned into distance travelled, so one tolerance serves short and long
        // moves alike.
        EXPECT_NEAR(ours.fraction * travel, theirs.fraction * travel, kBulletDistance);
        EXPECT_NEAR(ours.normal.length(), 1, 1e-5f);
        EXPECT_LT((ours.normal - theirs.normal).length(), kBulletNormal);
        // The point lies on the face Bullet's point lies on, and touches the mover where it comes to
        // rest when it started apart: against a wall the two may lie anywhere along the line where
        // the mover's side meets it.
        const btVector3 centre = cast.from + cast.motion * ours.fraction;
        // The point of the mover's axis nearest in height to the contact, once the mover has
        // travelled. Clamping to the straight part makes it a cap's centre for contacts above or
        // below that part, so one radius check covers both sides and caps.
        const btVector3 on_axis(
            centre.x(), std::clamp(ours.point.y(), centre.y() - kHalf, centre.y() + kHalf), centre.z());
        // At fraction 0 the mover may already be sunk in, as in the case starting at 0.88, and
        // then the contact need not lie one radius from its axis.
        if (ours.fraction > 0) {
            EXPECT_NEAR((ours.point - on_axis).length(), kRadius, kBulletDistance);
        }
        EXPECT_LT(std::fabs((ours.point - theirs.point).dot(theirs.normal)), kBulletPoint);
    }
}

TEST(UprightCapsuleCast, MissesWhatItStartsAgainstWhenMovingAlongOrAway) {
    // The starts touch exactly: 0.9 above the ground, 1 + 0.4 = 1.4 from the middle of the block,
    // 0.8 from the capsule's axis. The last one is 0.02 deep in the ground, and moving up out of
    // it is still a miss.
    const CastCase cases[] = {
        {"walking on the ground", {0, 0.9f, 0}, {1.5f, 0, 0.5f}, ground},
        {"jumping off the ground", {0, 0.9f, 0}, {0, 0.2f, 0}, ground},
        {"sliding along a wall", {-1.4f, 0.9f, 0}, {0, 0, 1.5f}, block},
        {"sinking beside a wall", {-1.4f, 1.5f, 0}, {0, -0.5f, 0}, block},
        {"stepping back from a capsule", {-0.8f, 0.9f, 0}, {-1, 0, 0.2f}, other_standing},
        {"walking out of the ground it sank in", {0, 0.88f, 0}, {0, 0.3f, 0}, ground},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.why);
        const UprightCapsuleCast cast{c.from, c.motion, kRadius, kHalf};
        const std::unique_ptr<Other> other = c.other();
        CapsuleContact ours, theirs;
        EXPECT_EQ(cast_upright_capsule(cast, other->object, ours), CastAnswer::Miss);
        // Bullet may report the contact it starts at: one the move leaves or runs along, which the
        // physics world's sweeps pass.
        if (bullet_cast(cast, *other, theirs)) {
            // Where Bullet does report a contact, its normal must not oppose the move. The small
            // allowance covers moves running along the surface, for which the product is about
            // zero.
            EXPECT_GE(theirs.normal.dot(cast.motion.normalized()), -1e-3f);
        }
    }
}

TEST(UprightCapsuleCast, LeavesToBulletWhatItDoesNotWorkOut) {
    // Some are left because of their shape or tilt, others because of where the mover starts. With
    // its centre at 1.2 its axis spans 0.7 to 1.7 on the same vertical line as the other's 0.4 to
    // 1.4, so the nearest points coincide and give no direction for a normal.
    const CastCase cases[] = {
        {"a leaning capsule",
         {-2, 0.9f, 0},
         {2, 0, 0},
         [] {
             return std::make_unique<Other>(
                 std::make_unique<btCapsuleShape>(0.4f, 1.0f),
                 btTransform(btQuaternion(btVector3(1, 0, 0), 0.3f), {0, 0.9f, 0}));
         }},
        {"a box tipped over",
         {0, 2.5f, 0},
         {0, -1, 0},
         [] {
             return box({0, 0.5f, 0}, {1, 0.5f, 1}, btQuaternion(btVector3(1, 0, 0), 0.5f));
         }},
        {"its axis through another's", {0, 1.2f, 0}, {1, 0, 0}, other_standing},
        {"its axis inside a block", {0, 1, 0.2f}, {0, -1, 0}, block},
        {"a cylinder",
         {0, 3, 0},
         {0, -2, 0},
         [] {
             return std::make_unique<Other>(std::make_unique<btCylinderShape>(btVector3(0.5f, 0.5f, 0.5f)),
                                            btTransform(btQuaternion::getIdentity(), {0, 0.5f, 0}));
         }},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.why);
        const std::unique_ptr<Other> other = c.other();
        CapsuleContact contact;
        // Only the answer is checked; nothing is expected of `contact` when the cast is left to
        // Bullet.
        EXPECT_EQ(cast_upright_capsule(UprightCapsuleCast{c.from, c.motion, kRadius, kHalf}, other->object,
                                       contact),
                  CastAnswer::AskBullet);
    }
}

/// Bullet's deepest overlap of the mover standing at `centre` with `other`: 0 when they are apart.
btScalar bullet_overlap(const btVector3& centre, Other& other, btVector3& out) {
    struct Deepest final : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* self = nullptr;
        // Starting at 0 makes the callback pass over points that are apart or barely touching,
        // whose negated distance is not above it. Later points replace the kept one only when they
        // are deeper.
        btScalar depth = 0;
        btVector3 out{0, 0, 0};
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (-point.getDistance() <= depth) return 0;
            depth = -point.getDistance();
            // Bullet's normal points from its second object towards its first, and the mover may
            // be handed in as either. Turning it round when the mover is second makes `out` point
            // from the other shape towards the mover in both orders.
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
    // Neither object is added to this world: the pair test needs only its dispatcher, to find the
    // algorithm for the two shapes. The parts it is built from are declared first and so outlive
    // it.
    btCollisionWorld real(&dispatcher, &broadphase, &configuration);
    Deepest deepest;
    deepest.self = &query;
    real.contactPairTest(&query, &other.object, deepest);
    out = deepest.out.normalized();
    return deepest.depth;
}

TEST(UprightCapsuleCast, TellsHowDeepItSinksIntoCapsulesAndUprightBoxesAsBulletDoes) {
    struct OverlapCase {
        const char* why;
        btVector3 centre;
        std::unique_ptr<Other> (*other)();
    };
    // Pressed into the wall at x = -1.3, the mover is 1.4 - 1.3 = 0.1 deep. With one capsule
    // higher, the straight parts still share heights from 1.0 to 1.4, so the depth is purely
    // sideways: 0.8 - 0.6 = 0.2.
    const OverlapCase cases[] = {
        {"side by side, pressed together", {0.7f, 0.9f, 0.1f}, other_standing},
        {"side by side, one higher", {0.6f, 1.5f, 0}, other_standing},
        {"one standing on the other's head", {0.1f, 2.6f, 0}, other_standing},
        {"apart", {1.2f, 0.9f, 0}, other_standing},
        {"standing on the ground", {2, 0.9f, 3}, ground},
        {"sunk into the ground", {2, 0.85f, 3}, ground},
        {"just above the ground", {2, 0.91f, 3}, ground},
        {"pressed into a wall", {-1.3f, 0.9f, 0.2f}, block},
        {"pressed into a block's corner", {-1.25f, 0.9f, 1.2f}, block},
        {"sunk into a block's roof", {0.3f, 2.85f, -0.2f}, block},
        {"pressed into a turned car", {-1.2f, 0.9f, 0}, turned_car},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.why);
        const std::unique_ptr<Other> other = c.other();
        btScalar depth = 0;
        btVector3 out;
        // True means that the depth could be worked out, not that the shapes overlap: the cases
        // standing apart must give true as well.
        ASSERT_TRUE(overlap_upright_capsule(c.centre, kRadius, kHalf, other->object, depth, out));
        btVector3 bullet_out;
        const btScalar bullet_depth = bullet_overlap(c.centre, *other, bullet_out);
        // The depth may come out negative when the shapes are apart, while Bullet's helper gives 0
        // then, so it is raised to 0 before the two are compared.
        EXPECT_NEAR(std::max(depth, btScalar(0)), bullet_depth, 1e-3f);
        // The way out is compared only for a real overlap; shapes that are apart give Bullet no
        // contact to take a direction from.
        if (bullet_depth > 0) {
            EXPECT_LT((out - bullet_out).length(), kBulletNormal);
        }
    }
    const std::unique_ptr<Other> through = standing_capsule({0, 0.9f, 0});
    btScalar depth = 0;
    btVector3 out;
    EXPECT_FALSE(overlap_upright_capsule({0, 1.2f, 0}, kRadius, kHalf, through->object, depth, out))
        << "axes that cross give no way out";
    // The mover's axis spans heights 1.0 to 2.0 at z = 0.3, within the block's 0 to 2.
    const std::unique_ptr<Other> a_block = block();
    EXPECT_FALSE(overlap_upright_capsule({0, 1.5f, 0.3f}, kRadius, kHalf, a_block->object, depth, out))
        << "an axis inside a box's core gives no way out";
    // The tipped box reaches up to about 1.36 and the mover's feet are at 2.1, so they are well
    // apart. It is the tilt that makes the answer false here, not an overlap.
    const std::unique_ptr<Other> tipped = box({0, 0, 0}, {1, 1, 1}, btQuaternion(btVector3(1, 0, 0), 0.5f));
    EXPECT_FALSE(overlap_upright_capsule({0, 3, 0}, kRadius, kHalf, tipped->object, depth, out));
}

}  // namespace
}  // namespace hero_city
