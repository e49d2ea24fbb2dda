#include "icon/game_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <locale>
#include <numbers>
#include <sstream>
#include <string>

namespace hero_city {

namespace {

// The picture lives on a unit square, u to the right and v downwards, so every size draws the same
// shapes; the numbers below are fractions of the icon's side.
struct Layout {
    float shield_top = 0;
    float shield_bend = 0;  // where the straight sides start to close in towards the point
    float shield_point = 0;
    float shield_half_width = 0;
    float rim = 0;
    float star_x = 0;
    float star_y = 0;
    float star_outer = 0;
    float star_inner = 0;
};

// The picture a launcher shows large. A scaled-down copy of it turns to mud at list sizes: its rim
// falls below a pixel and blends with the field, its star's arms melt into a blob.
constexpr Layout kLargeLayout{.shield_top = 0.06f,
                              .shield_bend = 0.46f,
                              .shield_point = 0.95f,
                              .shield_half_width = 0.38f,
                              .rim = 0.05f,
                              .star_x = 0.5f,
                              .star_y = 0.47f,
                              .star_outer = 0.25f,
                              .star_inner = 0.10f};
// The same picture for a menu or a panel: the shield fills the square and the star is larger and
// fuller, so at 16 pixels it still reads as a star on a shield.
constexpr Layout kSmallLayout{.shield_top = 0.04f,
                              .shield_bend = 0.44f,
                              .shield_point = 0.97f,
                              .shield_half_width = 0.44f,
                              .rim = 0.05f,
                              .star_x = 0.5f,
                              .star_y = 0.46f,
                              .star_outer = 0.31f,
                              .star_inner = 0.145f};
// The sizes between which the picture turns from the small form to the large one, in pixels.
constexpr float kSmallUpTo = 16.0f;
constexpr float kLargeFrom = 48.0f;
// Samples per pixel along each axis: enough to smooth the edges at the smallest size.
constexpr int kSamples = 4;

float mix(float from, float to, float t) { return from + (to - from) * t; }

/// Whole pixels, never fewer than `least`, as a fraction of the side.
float snapped(float fraction, int size, float least = 0.0f) {
    const auto side = static_cast<float>(size);
    return std::fmax(std::round(fraction * side), least) / side;
}

/// The layout drawn at `size` pixels: blended from the small form to the large one, with the
/// shield's straight edges and its rim on whole pixels, so they stay crisp instead of half-covered.
Layout layout_for(int size) {
    const float t =
        std::clamp((static_cast<float>(size) - kSmallUpTo) / (kLargeFrom - kSmallUpTo), 0.0f, 1.0f);
    const Layout& a = kSmallLayout;
    const Layout& b = kLargeLayout;
    return Layout{
        .shield_top = snapped(mix(a.shield_top, b.shield_top, t), size),
        .shield_bend = mix(a.shield_bend, b.shield_bend, t),
        .shield_point = mix(a.shield_point, b.shield_point, t),
        // The left edge sits on a pixel boundary and the right one mirrors it, at odd sizes too.
        .shield_half_width = 0.5f - snapped(0.5f - mix(a.shield_half_width, b.shield_half_width, t), size),
        .rim = snapped(mix(a.rim, b.rim, t), size, 1.0f),
        .star_x = 0.5f,
        .star_y = mix(a.star_y, b.star_y, t),
        .star_outer = mix(a.star_outer, b.star_outer, t),
        .star_inner = mix(a.star_inner, b.star_inner, t)};
}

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
bool inside_shield(const Layout& layout, float u, float v, float inset) {
    const float top = layout.shield_top + inset;
    const float point = layout.shield_point - inset * 1.8f;
    const float half_width = layout.shield_half_width - inset;
    if (v < top || v > point) return false;
    float width = half_width;
    if (v > layout.shield_bend) {
        const float t = (v - layout.shield_bend) / (point - layout.shield_bend);
        width = half_width * (1.0f - t * t);
    }
    return std::abs(u - 0.5f) <= width;
}

using Star = std::array<std::array<float, 2>, 10>;

/// The star's corners, outer and inner in turn, the first pointing straight up.
Star star_corners(const Layout& layout) {
    Star corners{};
    for (int k = 0; k < 10; ++k) {
        const float angle =
            -std::numbers::pi_v<float> / 2 + static_cast<float>(k) * std::numbers::pi_v<float> / 5;
        const float radius = k % 2 == 0 ? layout.star_outer : layout.star_inner;
        corners[k] = {layout.star_x + radius * std::cos(angle), layout.star_y + radius * std::sin(angle)};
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
bool colour_at(const Layout& layout, const Star& star, float u, float v, Colour& out) {
    if (!inside_shield(layout, u, v, 0.0f)) return false;
    if (!inside_shield(layout, u, v, layout.rim)) {
        out = kRimGold;
    } else if (inside_star(star, u, v)) {
        out = kStarWhite;
    } else {
        const float t = (v - layout.shield_top) / (layout.shield_point - layout.shield_top);
        out = Colour{kFieldTop.r + (kFieldBottom.r - kFieldTop.r) * t,
                     kFieldTop.g + (kFieldBottom.g - kFieldTop.g) * t,
                     kFieldTop.b + (kFieldBottom.b - kFieldTop.b) * t};
    }
    return true;
}

std::uint8_t to_byte(float value) { return static_cast<std::uint8_t>(std::lround(std::fmin(value, 255.0f))); }

// The side of the scalable icon's canvas, in its own units.
constexpr float kSvgSide = 256.0f;

/// Writes SVG coordinates: fractions of the side in canvas units, whatever the process's locale.
class SvgWriter {
public:
    SvgWriter() {
        out_.imbue(std::locale::classic());
        out_.setf(std::ios::fixed);
        out_.precision(2);
    }
    SvgWriter& text(const char* piece) {
        out_ << piece;
        return *this;
    }
    SvgWriter& point(float u, float v) {
        out_ << u * kSvgSide << ',' << v * kSvgSide << ' ';
        return *this;
    }
    SvgWriter& number(float fraction) {
        out_ << fraction * kSvgSide;
        return *this;
    }
    SvgWriter& colour(const Colour& c) {
        out_ << "rgb(" << std::lround(c.r) << ',' << std::lround(c.g) << ',' << std::lround(c.b) << ')';
        return *this;
    }
    std::string str() const { return out_.str(); }

private:
    std::ostringstream out_;
};

/// The outline inside_shield() tests: straight sides down to the bend, then a parabola closing in
/// on the point, which is exactly one quadratic Bezier curve per side.
void shield_path(SvgWriter& svg, const Layout& layout, float inset) {
    const float top = layout.shield_top + inset;
    const float point = layout.shield_point - inset * 1.8f;
    const float half_width = layout.shield_half_width - inset;
    const float left = 0.5f - half_width;
    const float right = 0.5f + half_width;
    const float control = (layout.shield_bend + point) / 2;
    svg.text("M ").point(left, top).text("L ").point(right, top).text("L ").point(right, layout.shield_bend);
    svg.text("Q ").point(right, control).point(0.5f, point).text("Q ").point(left, control);
    svg.point(left, layout.shield_bend).text("Z");
}

}  // namespace

std::string GameIcon::svg() {
    const Layout& layout = kLargeLayout;
    SvgWriter svg;
    svg.text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
        .text(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 "
            "256\">\n")
        .text("  <defs>\n    <linearGradient id=\"field\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"")
        .number(layout.shield_top)
        .text("\" x2=\"0\" y2=\"")
        .number(layout.shield_point)
        .text("\">\n      <stop offset=\"0\" stop-color=\"")
        .colour(kFieldTop)
        .text("\"/>\n      <stop offset=\"1\" stop-color=\"")
        .colour(kFieldBottom)
        .text("\"/>\n    </linearGradient>\n  </defs>\n  <path fill=\"")
        .colour(kRimGold)
        .text("\" d=\"");
    shield_path(svg, layout, 0.0f);
    svg.text("\"/>\n  <path fill=\"url(#field)\" d=\"");
    shield_path(svg, layout, layout.rim);
    svg.text("\"/>\n  <polygon fill=\"").colour(kStarWhite).text("\" points=\"");
    for (const auto& [u, v] : star_corners(layout))
        svg.point(u, v);
    svg.text("\"/>\n</svg>\n");
    return svg.str();
}

Result<std::vector<std::uint8_t>> GameIcon::draw(int size) {
    if (size < kMinSize || size > kMaxSize) {
        return Result<std::vector<std::uint8_t>>::failure("icon size " + std::to_string(size) +
                                                          " is not between " + std::to_string(kMinSize) +
                                                          " and " + std::to_string(kMaxSize) + " pixels");
    }
    const Layout layout = layout_for(size);
    const Star star = star_corners(layout);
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
                    if (!colour_at(layout, star, u, v, c)) continue;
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
