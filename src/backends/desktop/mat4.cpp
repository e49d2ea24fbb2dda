/*
 * Builds matrices for column vectors, with the translation in column 3, so in a product the
 * right-hand factor acts first: perspective * view * pose takes a model's point to clip space.
 */
#include "backends/desktop/mat4.h"

#include <cmath>

namespace hero_city {

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.at(r, k) * b.at(k, c);
            out.at(r, c) = sum;
        }
    return out;
}

// Each of the first three columns is a scaled axis after turning; the bottom row stays the
// identity's.
Mat4 Mat4::pose(Vec3 position, Quat rotation, Vec3 scale) {
    const Vec3 axes[3] = {rotate(rotation, Vec3{scale.x, 0, 0}), rotate(rotation, Vec3{0, scale.y, 0}),
                          rotate(rotation, Vec3{0, 0, scale.z})};
    Mat4 out;
    for (int c = 0; c < 3; ++c) {
        out.at(0, c) = axes[c].x;
        out.at(1, c) = axes[c].y;
        out.at(2, c) = axes[c].z;
    }
    out.at(0, 3) = position.x;
    out.at(1, 3) = position.y;
    out.at(2, 3) = position.z;
    return out;
}

Mat4 Mat4::look_along(Vec3 eye, Vec3 forward, Vec3 up) {
    // The game's world is left-handed (x right, y up, z forward); the camera space GL expects looks
    // down -z with x right, so the rows are right, up and back.
    const Vec3 f = normalized(forward);
    // Up (0,1,0) crossed with forward (0,0,1) gives right (1,0,0); parallel inputs give a zero
    // vector and no view.
    const Vec3 r = normalized(cross(up, f));
    const Vec3 u = cross(f, r);
    Mat4 out;
    const Vec3 rows[3] = {r, u, -f};
    for (int row = 0; row < 3; ++row) {
        out.at(row, 0) = rows[row].x;
        out.at(row, 1) = rows[row].y;
        out.at(row, 2) = rows[row].z;
        // Moves `eye` to the origin of camera space.
        out.at(row, 3) = -dot(rows[row], eye);
    }
    return out;
}

Mat4 Mat4::perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane) {
    // Dividing by 360 halves the angle as it turns to radians: 90 degrees give a factor of 1.
    const float f = 1.0f / std::tan(fov_y_degrees * 3.14159265f / 360.0f);
    Mat4 out;
    out.m.fill(0.0f);
    out.at(0, 0) = f / aspect;
    out.at(1, 1) = f;
    // After the divide by w, the near plane lands at depth -1 and the far plane at 1.
    out.at(2, 2) = (far_plane + near_plane) / (near_plane - far_plane);
    out.at(2, 3) = 2.0f * far_plane * near_plane / (near_plane - far_plane);
    out.at(3, 2) = -1.0f;
    return out;
}

}  // namespace hero_city
