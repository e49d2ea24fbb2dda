// Blends the sky, the light and the effects ease along.
#pragma once
#include <algorithm>

namespace hero_city {

/// `a` at `t` 0, `b` at 1, in a straight line.
inline float mix(float a, float b, float t) { return a + (b - a) * t; }

/// 0 up to `edge0`, 1 from `edge1`, easing in and out between them.
inline float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace hero_city
