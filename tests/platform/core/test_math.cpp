// Checks the vector and rotation arithmetic and the Euler convention scenes are authored in.
#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hero_city {
namespace {

// Checks rotations mainly by what they do to the basis vectors, because q and -q are the same turn
// and their components would not compare equal. Tables of authored angles go through euler, and
// euler_angles reads the quaternion back, which must give both the expected angles and the same
// turn. Results that must be exact, such as the identity for zero input and the snapped poles, are
// compared without tolerance. Products, inverses, interpolation and plain vector operations
// follow, with inputs chosen to show up wrong order, overflow and division by zero.
constexpr float kTolerance = 1e-5f;
// As an arc this is about 1.7e-5 radians, so it is close in strictness to kTolerance on a unit
// vector.
constexpr float kAngleTolerance = 1e-3f;  // degrees
// Sine and cosine of 45 degrees; the next constant is the sine of 60 and the cosine of 30.
constexpr float kHalfRoot2 = 0.70710678f;
constexpr float kHalfRoot3 = 0.86602540f;

constexpr Vec3 kForward{0, 0, 1};
constexpr Vec3 kRight{1, 0, 0};
constexpr Vec3 kUp{0, 1, 0};

void expect_near(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles compare modulo a whole turn: 359.9999 and 0 are the same reading.
void expect_same_angle(float actual, float expected) {
    // The difference is taken in double so that the subtraction adds no float rounding of its own.
    const double diff = std::fmod(std::abs(static_cast<double>(actual) - expected), 360.0);
    // Takes the shorter way round: for 359.9999 against 0, diff is 359.9999 and 360 - diff is
    // 0.0001, which passes. A NaN fails, because it is not less than anything.
    EXPECT_LT(std::min(diff, 360.0 - diff), kAngleTolerance) << actual << " vs " << expected;
}

// Compares turns, not components. Where forward and up go fixes a rotation completely, so right
// needs no check of its own.
void expect_same_turn(Quat actual, Quat expected) {
    EXPECT_LT(angle_between(actual, expected), kAngleTolerance);
    expect_near(rotate(actual, kForward), rotate(expected, kForward));
    expect_near(rotate(actual, kUp), rotate(expected, kUp));
}

// One authored rotation and where it must send each of the three basis vectors.
struct AxesCase {
    Vec3 euler_degrees;
    Vec3 forward, right, up;
    const char* why;
};

TEST(EulerRotation, TurnsTheBasisAsTheConventionSays) {
    // The combined rows fix the order. For {90, 90, 0}, pitch sends up to (0, 0, 1) and yaw then
    // sends that to (1, 0, 0); with yaw first, up would stay put and pitch would leave it at (0,
    // 0, 1).
    const AxesCase cases[] = {
        {{0, 0, 0}, kForward, kRight, kUp, "no turn"},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, kUp, "yaw +90 turns forward to the right"},
        {{0, -90, 0}, {-1, 0, 0}, {0, 0, 1}, kUp, "negative yaw turns left"},
        {{0, 180, 0}, {0, 0, -1}, {-1, 0, 0}, kUp, "half a turn about Y"},
        {{0, 450, 0}, {1, 0, 0}, {0, 0, -1}, kUp, "more than a whole turn"},
        {{90, 0, 0}, {0, -1, 0}, kRight, {0, 0, 1}, "pitch +90 turns forward down"},
        {{45, 0, 0}, {0, -kHalfRoot2, kHalfRoot2}, kRight, {0, kHalfRoot2, kHalfRoot2}, "half a pitch"},
        {{0, 0, 90}, kForward, {0, 1, 0}, {-1, 0, 0}, "roll +90 turns right to up"},
        {{0, 0, -90}, kForward, {0, -1, 0}, {1, 0, 0}, "negative roll"},
        {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}, "pitch first, then yaw"},
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, "roll first, then yaw"},
        {{90, 0, 90}, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}, "roll first, then pitch"},
        // forward = (sin y cos x, -sin x, cos y cos x), right = (cos y, 0, -sin y),
        // up = (sin y sin x, cos x, cos y sin x) for x = 30, y = 60, z = 0.
        {{30, 60, 0},
         {0.75f, -0.5f, 0.25f * 2 * kHalfRoot3},
         {0.5f, 0, -kHalfRoot3},
         {0.5f * kHalfRoot3, kHalfRoot3, 0.25f},
         "pitch and yaw together"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Quat q = euler(c.euler_degrees);
        expect_near(rotate(q, kForward), c.forward);
        expect_near(rotate(q, kRight), c.right);
        expect_near(rotate(q, kUp), c.up);
    }
}

TEST(EulerRotation, AppliesZThenXThenY) {
    // Three different angles, none of them zero or a right angle, so swapping any two factors
    // below would give another turn.
    const Vec3 angles{20, 50, 70};
    const Quat composed =
        angle_axis(angles.y, kUp) * angle_axis(angles.x, kRight) * angle_axis(angles.z, kForward);
    expect_same_turn(euler(angles), composed);
}

// `out` differs from `in` where several angle triples describe one turn and the reading has to
// settle on one of them.
struct RoundTripCase {
    Vec3 in;
    Vec3 out;
    const char* why;
};

TEST(EulerAngles, ReadsBackInTheSameDecomposition) {
    // For {100, 0, 0} the forward vector is (0, -sin 100, cos 100). Pitch 80 with yaw 180 gives
    // the same vector, and roll 180 puts up back in place, hence {80, 180, 180}. At the poles only
    // one combination of yaw and roll matters: 30 - 40 = -10 reads as 350 looking down, and 30 +
    // 40 = 70 looking up.
    const RoundTripCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}, "identity"},
        {{10, 20, 30}, {10, 20, 30}, "plain angles"},
        {{-10, -20, -30}, {350, 340, 330}, "negative angles wrap into [0, 360)"},
        {{370, 400, 725}, {10, 40, 5}, "angles above a whole turn"},
        {{0, 359.5f, 0}, {0, 359.5f, 0}, "just below a whole turn"},
        {{80, 0, 0}, {80, 0, 0}, "steep pitch down"},
        {{-80, 0, 0}, {280, 0, 0}, "steep pitch up"},
        {{100, 0, 0}, {80, 180, 180}, "pitch past vertical comes back through the -90..90 branch"},
        {{180, 0, 0}, {0, 180, 180}, "upside down"},
        {{90, 0, 0}, {90, 0, 0}, "straight down"},
        {{-90, 0, 0}, {270, 0, 0}, "straight up"},
        {{90, 30, 40}, {90, 350, 0}, "looking down, roll folds into yaw as y - z"},
        {{-90, 30, 40}, {270, 70, 0}, "looking up, roll folds into yaw as y + z"},
        {{270, 0, 25}, {270, 25, 0}, "looking up given as 270"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Vec3 read = euler_angles(euler(c.in));
        expect_same_angle(read.x, c.out.x);
        expect_same_angle(read.y, c.out.y);
        expect_same_angle(read.z, c.out.z);
        // Ties the table to the turn itself: a row whose expected angles described another
        // rotation would fail here even if the reading matched it.
        expect_same_turn(euler(read), euler(c.in));
    }
}

TEST(EulerAngles, StayInRangeAndBranchOverAGrid) {
    // The steps land on both poles, on half turns and on whole turns, where wrapping and branch
    // choice are most likely to slip.
    for (int x = -180; x <= 180; x += 15) {
        for (int y = -360; y <= 360; y += 45) {
            for (int z = -180; z <= 180; z += 30) {
                const Quat q = euler(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                const Vec3 read = euler_angles(q);
                SCOPED_TRACE(testing::Message() << "euler(" << x << ", " << y << ", " << z << ") read as ("
                                                << read.x << ", " << read.y << ", " << read.z << ")");
                for (float a : {read.x, read.y, read.z}) {
                    EXPECT_GE(a, 0.0f);
                    EXPECT_LT(a, 360.0f);
                    // -0.0f passes the >= 0 check, so its sign bit has to be tested separately.
                    EXPECT_FALSE(std::signbit(a));
                }
                // Pitch stays within -90..90, which after wrapping is 0..90 or 270..360. A pitch
                // such as 100 must come back as 80 with yaw and roll turned by 180.
                EXPECT_TRUE(read.x <= 90.0f || read.x >= 270.0f);
                // At a pole yaw and roll turn about the same line, so the whole turn goes into yaw
                // and roll reads exactly zero. The exact comparison works because the pole values
                // are snapped.
                if (read.x == 90.0f || read.x == 270.0f) {
                    EXPECT_EQ(read.z, 0.0f);
                }
                expect_same_turn(euler(read), q);
            }
        }
    }
}

TEST(EulerAngles, NearThePoleReadTheSameTurn) {
    // Yaw and roll are each ill-defined this close to the pole, so only the pitch and the turn
    // as a whole are compared.
    const Vec3 inputs[] = {
        {89.9f, 20, 30}, {89.99f, 20, 30}, {89.999f, -50, 10}, {-89.99f, 20, 30}, {-89.9995f, 5, 6}};
    for (const Vec3& in : inputs) {
        SCOPED_TRACE(testing::Message() << "(" << in.x << ", " << in.y << ", " << in.z << ")");
        const Quat q = euler(in);
        const Vec3 read = euler_angles(q);
        // A negative input such as -89.99 is read as about 270.01; the two are a whole turn apart,
        // so they count as equal.
        expect_same_angle(read.x, in.x);
        expect_same_turn(euler(read), q);
    }
}

TEST(EulerAngles, WholeTurnsAndNegativeZeroReadAsZero) {
    const Vec3 inputs[] = {{0, 360, 0},  {360, 0, 0},           {0, 0, 360},
                           {0, -360, 0}, {-0.0f, -0.0f, -0.0f}, {720, 0, -720}};
    for (const Vec3& in : inputs) {
        SCOPED_TRACE(testing::Message() << "(" << in.x << ", " << in.y << ", " << in.z << ")");
        const Vec3 read = euler_angles(euler(in));
        EXPECT_EQ(read, (Vec3{0, 0, 0}));
        // -0.0f == 0.0f holds, so the equality above cannot reveal a negative zero.
        EXPECT_FALSE(std::signbit(read.x) || std::signbit(read.y) || std::signbit(read.z));
    }
}

TEST(EulerAngles, LockedPitchReadsExactlyNinety) {
    // The pole is snapped, so a scene authored looking straight down reads back as authored.
    EXPECT_EQ(euler_angles(euler(90, 0, 0)).x, 90.0f);
    EXPECT_EQ(euler_angles(euler(-90, 45, 0)).x, 270.0f);
}

TEST(EulerAngles, NonUnitQuaternionReadsAsItsDirection) {
    const Quat q = euler(10, 20, 30);
    // Scaling all four components by 3 keeps the rotation they stand for, so the reading must not
    // depend on length.
    const Vec3 read = euler_angles(Quat{q.x * 3, q.y * 3, q.z * 3, q.w * 3});
    expect_same_angle(read.x, 10);
    expect_same_angle(read.y, 20);
    expect_same_angle(read.z, 30);
}

TEST(QuatProduct, LeftFactorAppliesAfterRightFactor) {
    const Quat yaw = euler(0, 90, 0);
    const Quat pitch = euler(90, 0, 0);
    // Pitch down, then yaw: forward ends pointing down; yaw, then pitch about X: it stays right.
    expect_near(rotate(yaw * pitch, kForward), {0, -1, 0});
    expect_near(rotate(pitch * yaw, kForward), {1, 0, 0});
    expect_same_turn(yaw * pitch, euler(90, 90, 0));

    const Quat a = euler(12, 34, 56);
    const Quat b = euler(-70, 5, 200);
    const Vec3 v{0.3f, -2.0f, 4.5f};
    // The tolerance is wider because v is almost 5 units long and rounding error grows with the
    // length of the vector.
    expect_near(rotate(a * b, v), rotate(a, rotate(b, v)), 1e-4f);
}

TEST(QuatInverse, UndoesTheTurn) {
    const Quat q = euler(33, -120, 71);
    expect_same_turn(q * inverse(q), Quat{});
    expect_same_turn(inverse(q) * q, Quat{});
    const Vec3 v{1, 2, 3};
    expect_near(rotate(inverse(q), rotate(q, v)), v, 1e-5f);
    // The inverse of a scaled quaternion is still the reverse turn, scaled the other way.
    const Quat doubled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
    const Quat inv = inverse(doubled);
    // The inverse is the conjugate over the squared length: for 2q that is 2 * conjugate / 4, or
    // half the conjugate of q.
    EXPECT_NEAR(inv.w, q.w / 2, kTolerance);
    EXPECT_NEAR(inv.x, -q.x / 2, kTolerance);
    // A zero quaternion has no inverse; the identity is returned instead of the result of dividing
    // by zero.
    EXPECT_EQ(inverse(Quat{0, 0, 0, 0}), Quat{});
}

TEST(AngleAxis, TurnsAboutTheGivenAxis) {
    expect_same_turn(angle_axis(90, kUp), euler(0, 90, 0));
    expect_same_turn(angle_axis(90, {0, 5, 0}), euler(0, 90, 0));  // axis length does not matter
    expect_same_turn(angle_axis(-30, kRight), euler(-30, 0, 0));
    expect_near(rotate(angle_axis(90, kRight), kForward), {0, -1, 0});
    const Vec3 axis = normalized(Vec3{1, 1, 1});
    const Quat q = angle_axis(120, axis);
    expect_near(rotate(q, axis), axis);
    expect_near(rotate(q, kRight), kUp);  // a third of a turn about the diagonal cycles the axes
    EXPECT_NEAR(angle_between(Quat{}, q), 120.0f, kAngleTolerance);
    // A zero axis gives no direction to turn about, so the result is the identity whatever the
    // angle.
    EXPECT_EQ(angle_axis(45, Vec3{}), Quat{});
}

TEST(AngleBetween, IsTheShortestTurn) {
    struct Case {
        Quat a, b;
        float degrees;
        const char* why;
    };
    const Quat q = euler(10, 20, 30);
    // In the last row, half the turn is 0.005 degrees, whose cosine is about 1 - 4e-9. That rounds
    // to 1 in float, so an angle taken from the float cosine alone would read as 0 and miss the
    // tolerance.
    const Case cases[] = {
        {Quat{}, Quat{}, 0, "same rotation"},
        {Quat{}, euler(0, 90, 0), 90, "quarter turn"},
        {Quat{}, euler(0, 270, 0), 90, "three quarters one way is a quarter the other"},
        {Quat{}, euler(0, 180, 0), 180, "half turn"},
        {q, Quat{-q.x, -q.y, -q.z, -q.w}, 0, "q and -q are the same turn"},
        {q, q * euler(0, 0, 40), 40, "relative turn"},
        {Quat{}, euler(0, 0.01f, 0), 0.01f, "a tiny turn does not read as zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_NEAR(angle_between(c.a, c.b), c.degrees, kAngleTolerance);
        // Swapping the arguments must not change the angle.
        EXPECT_NEAR(angle_between(c.b, c.a), c.degrees, kAngleTolerance);
    }
}

TEST(SlerpUnclamped, GoesAlongTheShorterArcAndBeyondItsEnds) {
    struct SlerpCase {
        Quat a;
        Quat b;
        float t;
        Quat expected;
        const char* why;
    };
    const Quat yaw0 = euler(0, 0, 0);
    const Quat yaw90 = euler(0, 90, 0);
    // At t = 0.2 the turn is 0.2 * 90 = 18 degrees; blending the components and normalizing would
    // give about 17.1 and fail. For the 288 degree end the shorter arc is -72, so halfway is -36.
    const SlerpCase cases[] = {
        {yaw0, yaw90, 0.0f, yaw0, "t = 0 is the start"},
        {yaw0, yaw90, 1.0f, yaw90, "t = 1 is the end"},
        {yaw0, yaw90, 0.5f, euler(0, 45, 0), "halfway turns half the angle"},
        {yaw0, yaw90, 0.2f, euler(0, 18, 0), "the angle grows evenly with t"},
        {yaw0, yaw90, 1.5f, euler(0, 135, 0), "unclamped: beyond the end"},
        {yaw0, yaw90, -0.5f, euler(0, -45, 0), "unclamped: before the start"},
        {yaw0, euler(0, 288, 0), 0.5f, euler(0, -36, 0), "the shorter way round"},
        {euler(0, 10, 0), Quat{-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w}, 0.5f, euler(0, 50, 0),
         "a negated end is the same turn"},
        {yaw90, yaw90, 0.3f, yaw90, "equal ends"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Allows 0.01 degrees, ten times the usual angle tolerance.
        EXPECT_LT(angle_between(slerp_unclamped(c.a, c.b, c.t), c.expected), kAngleTolerance * 10);
    }
}

TEST(QuatNormalized, GivesUnitLengthAndIdentityForZero) {
    const Quat n = normalized(Quat{0, 2, 0, 2});
    EXPECT_NEAR(n.y, kHalfRoot2, kTolerance);
    EXPECT_NEAR(n.w, kHalfRoot2, kTolerance);
    EXPECT_EQ(normalized(Quat{0, 0, 0, 0}), Quat{});
}

TEST(Vectors, Arithmetic) {
    const Vec3 a{1, 2, 3};
    const Vec3 b{-4, 5, 0.5f};
    EXPECT_EQ(a + b, (Vec3{-3, 7, 3.5f}));
    EXPECT_EQ(a - b, (Vec3{5, -3, 2.5f}));
    EXPECT_EQ(-a, (Vec3{-1, -2, -3}));
    EXPECT_EQ(a * 2.0f, (Vec3{2, 4, 6}));
    EXPECT_EQ(2.0f * a, (Vec3{2, 4, 6}));
    EXPECT_EQ(scale(a, b), (Vec3{-4, 10, 1.5f}));
    EXPECT_FLOAT_EQ(dot(a, b), 7.5f);
    // Right x up = forward in this left-handed frame.
    EXPECT_EQ(cross(kRight, kUp), kForward);
    EXPECT_EQ(cross(kUp, kRight), -kForward);
    EXPECT_EQ(cross(a, b), (Vec3{2 * 0.5f - 3 * 5, 3 * -4 - 1 * 0.5f, 1 * 5 - 2 * -4}));
    EXPECT_FLOAT_EQ(length(Vec3{3, 0, 4}), 5.0f);
    EXPECT_FLOAT_EQ(distance(Vec3{1, 1, 1}, Vec3{1, 4, 5}), 5.0f);
    // 3e30 squared is 9e60, far beyond the float range of about 3.4e38, so squaring in float would
    // give infinity.
    EXPECT_FLOAT_EQ(length(Vec3{3e30f, 0, 4e30f}), 5e30f);  // no overflow in the squares
}

TEST(VecNormalized, GivesUnitLengthAndKeepsZero) {
    expect_near(normalized(Vec3{3, 0, 4}), {0.6f, 0, 0.8f});
    // 1e-30 squared underflows to zero in float, which would make this vector look like one with
    // no direction.
    expect_near(normalized(Vec3{0, -1e-30f, 0}), {0, -1, 0});  // tiny but not zero
    // Dividing by the zero length would give NaN; a zero vector must come back unchanged.
    const Vec3 zero = normalized(Vec3{});
    EXPECT_EQ(zero, (Vec3{0, 0, 0}));
    EXPECT_FALSE(std::isnan(zero.x) || std::isnan(zero.y) || std::isnan(zero.z));
}

}  // namespace
}  // namespace hero_city
