// Vector and quaternion arithmetic, and the Euler convention scenes and scripts are authored in.
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hero_city {

namespace {

constexpr double kDegreesToRadians = std::numbers::pi / 180.0;
constexpr double kRadiansToDegrees = 180.0 / std::numbers::pi;

// Below this cosine of the pitch, roll and yaw turn about the same axis and only their
// difference (or sum) is defined: about 0.0006 degrees from straight up or down, well above the
// noise a float quaternion carries there.
constexpr double kGimbalLockCosine = 1e-5;

// Euler work is done in double so that float inputs come back as close as float allows.
struct QuatD {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 1.0;
};

QuatD widen(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat narrow(QuatD q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

QuatD multiply(QuatD a, QuatD b) {
    return {
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
    };
}

double norm_squared(QuatD q) { return q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w; }

// Sine and cosine of an angle in degrees, exact at multiples of 90 so that whole and half turns
// leave no 1e-16 residue behind (euler(0, 360, 0) must read back as exactly 0).
void sin_cos_degrees(double degrees, double& s, double& c) {
    const double reduced = std::fmod(degrees, 360.0);  // exact
    const double quadrant = std::nearbyint(reduced / 90.0);
    const double radians = (reduced - quadrant * 90.0) * kDegreesToRadians;  // within +-45 degrees
    const double rs = std::sin(radians);
    const double rc = std::cos(radians);
    switch (static_cast<int>(quadrant) & 3) {
        case 0:
            s = rs, c = rc;
            break;
        case 1:
            s = rc, c = -rs;
            break;
        case 2:
            s = -rs, c = -rc;
            break;
        default:
            s = -rc, c = rs;
            break;
    }
}

// Half-angle form, without reducing the angle to a single turn first: euler(0, 360, 0) is
// -identity, the same turn as identity, as the formula gives it.
QuatD about_axis(double angle_degrees, double ax, double ay, double az) {
    double s = 0.0, c = 1.0;
    sin_cos_degrees(angle_degrees * 0.5, s, c);
    return {ax * s, ay * s, az * s, c};
}

// Degrees in [0, 360), never -0 and never 360 after rounding to float.
float wrap_degrees(double radians) {
    double degrees = std::fmod(radians * kRadiansToDegrees, 360.0);
    if (degrees < 0.0) degrees += 360.0;
    float out = static_cast<float>(degrees);
    if (out >= 360.0f) out = 0.0f;
    return out + 0.0f;  // -0 + 0 is +0
}

}  // namespace

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 operator*(float s, Vec3 a) { return a * s; }
Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

float length(Vec3 a) {
    // In double so that very large or very small components neither overflow nor vanish.
    const double x = a.x, y = a.y, z = a.z;
    return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

Vec3 normalized(Vec3 a) {
    const double x = a.x, y = a.y, z = a.z;
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len == 0.0) return {};
    return {static_cast<float>(x / len), static_cast<float>(y / len), static_cast<float>(z / len)};
}

float distance(Vec3 a, Vec3 b) { return length(a - b); }

Quat angle_axis(float angle_degrees, Vec3 axis) {
    const double x = axis.x, y = axis.y, z = axis.z;
    const double len = std::sqrt(x * x + y * y + z * z);
    if (!(len > 0.0) || !std::isfinite(len)) return {};
    return narrow(about_axis(angle_degrees, x / len, y / len, z / len));
}

Quat euler(float x_degrees, float y_degrees, float z_degrees) {
    const QuatD qx = about_axis(x_degrees, 1.0, 0.0, 0.0);
    const QuatD qy = about_axis(y_degrees, 0.0, 1.0, 0.0);
    const QuatD qz = about_axis(z_degrees, 0.0, 0.0, 1.0);
    return narrow(multiply(multiply(qy, qx), qz));
}

Vec3 euler_angles(Quat q) {
    QuatD d = widen(q);
    const double n2 = norm_squared(d);
    if (!(n2 > 0.0) || !std::isfinite(n2)) return {};
    const double inv = 1.0 / std::sqrt(n2);
    d = {d.x * inv, d.y * inv, d.z * inv, d.w * inv};

    // The entries of R = Ry * Rx * Rz that the angles are read from:
    //   m12 = -sin x,  m10 = cos x sin z,  m11 = cos x cos z,  m02 = sin y cos x,  m22 = cos y cos x.
    const double m00 = 1.0 - 2.0 * (d.y * d.y + d.z * d.z);
    const double m02 = 2.0 * (d.x * d.z + d.w * d.y);
    const double m10 = 2.0 * (d.x * d.y + d.w * d.z);
    const double m11 = 1.0 - 2.0 * (d.x * d.x + d.z * d.z);
    const double m12 = 2.0 * (d.y * d.z - d.w * d.x);
    const double m20 = 2.0 * (d.x * d.z - d.w * d.y);
    const double m22 = 1.0 - 2.0 * (d.x * d.x + d.y * d.y);

    const double sin_x = -m12;
    const double cos_x = std::hypot(m10, m11);
    if (cos_x < kGimbalLockCosine) {
        // Straight up or down: with z = 0, m00 = cos y and m20 = -sin y, so yaw carries the
        // whole turn (y - z looking down, y + z looking up).
        const double x = sin_x > 0.0 ? std::numbers::pi / 2.0 : -std::numbers::pi / 2.0;
        return {wrap_degrees(x), wrap_degrees(std::atan2(-m20, m00)), 0.0f};
    }
    // atan2 against cos x >= 0 rather than asin(sin x): the same -90..90 branch, better conditioned
    // near the poles, and no domain error when rounding puts |m12| a hair above 1.
    const double x = std::atan2(sin_x, cos_x);
    const double y = std::atan2(m02, m22);
    const double z = std::atan2(m10, m11);
    return {wrap_degrees(x), wrap_degrees(y), wrap_degrees(z)};
}

Quat operator*(Quat a, Quat b) { return narrow(multiply(widen(a), widen(b))); }

Vec3 rotate(Quat q, Vec3 v) {
    // v' = v + 2w (u x v) + 2 u x (u x v), with u the vector part of the unit quaternion.
    const double ux = q.x, uy = q.y, uz = q.z, w = q.w;
    const double vx = v.x, vy = v.y, vz = v.z;
    const double tx = 2.0 * (uy * vz - uz * vy);
    const double ty = 2.0 * (uz * vx - ux * vz);
    const double tz = 2.0 * (ux * vy - uy * vx);
    return {
        static_cast<float>(vx + w * tx + (uy * tz - uz * ty)),
        static_cast<float>(vy + w * ty + (uz * tx - ux * tz)),
        static_cast<float>(vz + w * tz + (ux * ty - uy * tx)),
    };
}

Quat inverse(Quat q) {
    const QuatD d = widen(q);
    const double n2 = norm_squared(d);
    if (!(n2 > 0.0) || !std::isfinite(n2)) return {};
    return narrow({-d.x / n2, -d.y / n2, -d.z / n2, d.w / n2});
}

Quat normalized(Quat q) {
    const QuatD d = widen(q);
    const double n2 = norm_squared(d);
    if (!(n2 > 0.0) || !std::isfinite(n2)) return {};
    const double inv = 1.0 / std::sqrt(n2);
    return narrow({d.x * inv, d.y * inv, d.z * inv, d.w * inv});
}

float angle_between(Quat a, Quat b) {
    // The turn from a to b is conj(a) * b; its angle from atan2 stays exact for small turns,
    // where acos of a dot product near 1 would read 0. Either sign of q is the same turn.
    const QuatD ca = widen(a);
    const QuatD r = multiply({-ca.x, -ca.y, -ca.z, ca.w}, widen(b));
    const double vector_length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return static_cast<float>(2.0 * std::atan2(vector_length, std::abs(r.w)) * kRadiansToDegrees);
}

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat slerp_unclamped(Quat a, Quat b, float t) {
    const QuatD qa = widen(a);
    QuatD qb = widen(b);
    double cosine = qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w;
    if (cosine < 0.0) {  // q and -q are the same turn: take the shorter way round
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
        cosine = -cosine;
    }
    double wa = 1.0 - t;
    double wb = t;
    // Nearly equal rotations: sin(theta) is too small to divide by, and a straight blend is exact enough.
    if (cosine < 0.9999) {
        const double theta = std::acos(std::min(cosine, 1.0));
        const double sine = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sine;
        wb = std::sin(t * theta) / sine;
    }
    return normalized(
        Quat{static_cast<float>(wa * qa.x + wb * qb.x), static_cast<float>(wa * qa.y + wb * qb.y),
             static_cast<float>(wa * qa.z + wb * qb.z), static_cast<float>(wa * qa.w + wb * qb.w)});
}

}  // namespace hero_city
