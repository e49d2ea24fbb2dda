#include "icon/game_icon.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace hero_city {

namespace {

// The picture lives on a unit square, u to the right and v downwards, so every size draws the same
// shapes; the numbers below are fractions of the icon's side.
constexpr float kShieldTop = 0.06f;
constexpr float kShieldBend = 0.46f;  // where the straight sides start to close in towards the point
constexpr float kShieldPoint = 0.95f;
constexpr float kShieldHalfWidth = 0.38f;
constexpr float kRim = 0.05f;
constexpr float kStarX = 0.5f;
constexpr float kStarY = 0.47f;
constexpr float kStarOuter = 0.25f;
constexpr float kStarInner = 0.10f;
// Samples per pixel along each axis: enough to smooth the edges at the smallest size.
constexpr int kSamples = 4;

struct Colour {
    float r = 0;
    float g = 0;
    float b = 0;
};

constexpr Colour kRimGold{242, 190, 40};
constexpr Colour kStarWhite{250, 250, 245};
constexpr Colour kFieldTop{40, 90, 200};
constexpr Colour kFieldBottom{20, 45, 130};

/// Inside the shield shrunk by `inset` on every side (the point recedes further, as a rim drawn
/// along a sharp corner does).
bool inside_shield(float u, float v, float inset) {
    const float top = kShieldTop + inset;
    const float point = kShieldPoint - inset * 1.8f;
    const float half_width = kShieldHalfWidth - inset;
    if (v < top || v > point) return false;
    float width = half_width;
    if (v > kShieldBend) {
        const float t = (v - kShieldBend) / (point - kShieldBend);
        width = half_width * (1.0f - t * t);
    }
    return std::abs(u - 0.5f) <= width;
}

using Star = std::array<std::array<float, 2>, 10>;

/// The star's corners, outer and inner in turn, the first pointing straight up.
Star star_corners() {
    Star corners{};
    for (int k = 0; k < 10; ++k) {
        const float angle =
            -std::numbers::pi_v<float> / 2 + static_cast<float>(k) * std::numbers::pi_v<float> / 5;
        const float radius = k % 2 == 0 ? kStarOuter : kStarInner;
        corners[k] = {kStarX + radius * std::cos(angle), kStarY + radius * std::sin(angle)};
    }
    return corners;
}

/// Crossing test: the star's outline never crosses itself, so odd crossings mean inside.
bool inside_star(const Star& star, float u, float v) {
    bool inside = false;
    for (std::size_t i = 0, j = star.size() - 1; i < star.size(); j = i++) {
        const float ui = star[i][0], vi = star[i][1], uj = star[j][0], vj = star[j][1];
        if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui) inside = !inside;
    }
    return inside;
}

/// The colour at one sample, or none outside the shield.
bool colour_at(const Star& star, float u, float v, Colour& out) {
    if (!inside_shield(u, v, 0.0f)) return false;
    if (!inside_shield(u, v, kRim)) {
        out = kRimGold;
    } else if (inside_star(star, u, v)) {
        out = kStarWhite;
    } else {
        const float t = (v - kShieldTop) / (kShieldPoint - kShieldTop);
        out = Colour{kFieldTop.r + (kFieldBottom.r - kFieldTop.r) * t,
                     kFieldTop.g + (kFieldBottom.g - kFieldTop.g) * t,
                     kFieldTop.b + (kFieldBottom.b - kFieldTop.b) * t};
    }
    return true;
}

std::uint8_t to_byte(float value) { return static_cast<std::uint8_t>(std::lround(std::fmin(value, 255.0f))); }

}  // namespace

Result<std::vector<std::uint8_t>> GameIcon::draw(int size) {
    if (size < kMinSize || size > kMaxSize) {
        return Result<std::vector<std::uint8_t>>::failure("icon size " + std::to_string(size) +
                                                          " is not between " + std::to_string(kMinSize) +
                                                          " and " + std::to_string(kMaxSize) + " pixels");
    }
    const Star star = star_corners();
    const auto side = static_cast<std::size_t>(size);
    std::vector<std::uint8_t> pixels(side * side * 4, 0);
    constexpr float kSampleCount = kSamples * kSamples;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Colour sum;
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u =
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / size;
                    const float v =
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / size;
                    Colour c;
                    if (!colour_at(star, u, v, c)) continue;
                    sum = Colour{sum.r + c.r, sum.g + c.g, sum.b + c.b};
                    ++covered;
                }
            }
            if (covered == 0) continue;
            std::uint8_t* pixel =
                &pixels[(static_cast<std::size_t>(y) * side + static_cast<std::size_t>(x)) * 4];
            const auto n = static_cast<float>(covered);
            pixel[0] = to_byte(sum.r / n);
            pixel[1] = to_byte(sum.g / n);
            pixel[2] = to_byte(sum.b / n);
            pixel[3] = to_byte(255.0f * n / kSampleCount);
        }
    }
    return Result<std::vector<std::uint8_t>>::success(std::move(pixels));
}

}  // namespace hero_city
