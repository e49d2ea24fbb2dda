// A 4x4 matrix for the GPU: column-major floats, as GL takes them with no transpose.
#pragma once
#include <array>

#include "platform/core/math.h"

namespace hero_city {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    /// Scales by `scale`, then turns by `rotation`, then moves to `position` (world units).
    static Mat4 pose(Vec3 position, Quat rotation, Vec3 scale);
    /// The view from `eye` along `forward` with `up` above, taking the game's x-right, y-up, z-forward
    /// world to GL's camera space (looking down -z).
    static Mat4 look_along(Vec3 eye, Vec3 forward, Vec3 up);
    /// Perspective of `fov_y_degrees` vertical field, depth from `near_plane` to `far_plane` metres.
    static Mat4 perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane);
};

}  // namespace hero_city
