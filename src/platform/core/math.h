// Vectors, rotations and the engine's Euler convention (degrees, Z then X then Y, left-handed, +Y up).
#pragma once

namespace hero_city {

/// A position, direction or scale in world units.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend bool operator==(const Vec3&, const Vec3&) = default;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a);
Vec3 operator*(Vec3 a, float s);
Vec3 operator*(float s, Vec3 a);
/// Component-wise product (scales).
Vec3 scale(Vec3 a, Vec3 b);
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
float length(Vec3 a);
/// The unit vector along `a`; the zero vector stays zero.
Vec3 normalized(Vec3 a);
float distance(Vec3 a, Vec3 b);

/// A rotation as a unit quaternion; identity by default.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    friend bool operator==(const Quat&, const Quat&) = default;
};

/// Rotation by `angle_degrees` about `axis` (need not be unit length).
Quat angle_axis(float angle_degrees, Vec3 axis);
/// Rotation that applies Z (roll), then X (pitch), then Y (yaw); angles in degrees.
Quat euler(float x_degrees, float y_degrees, float z_degrees);
inline Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
/// Euler angles of `q` in the same order, each in [0, 360); X from the -90..90 branch, Z = 0 at X = +-90.
Vec3 euler_angles(Quat q);
/// `a` applied after `b`.
Quat operator*(Quat a, Quat b);
Vec3 rotate(Quat q, Vec3 v);
Quat inverse(Quat q);
Quat normalized(Quat q);
/// Angle between two rotations in degrees, 0..180.
float angle_between(Quat a, Quat b);
/// The four-component dot product; its absolute value is the cosine of half the angle between them.
float dot(Quat a, Quat b);
/// Spherical interpolation along the shorter arc from `a` (t = 0) to `b` (t = 1); `t` outside 0..1
/// goes on along the same great circle.
Quat slerp_unclamped(Quat a, Quat b, float t);

}  // namespace hero_city
