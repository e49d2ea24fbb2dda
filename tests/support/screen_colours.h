// The colours a screenshot of the game is checked for: the sky, the hero, the widgets' faces and bars.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <ostream>

namespace hero_city {

/// A pixel, each channel 0..255.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    /// "r,g,b", for a failed check's message.
    friend std::ostream& operator<<(std::ostream& out, Rgb c) {
        return out << c.r << "," << c.g << "," << c.b;
    }
};

/// The sky's clear colour.
inline constexpr Rgb kSky{135, 184, 235};

inline bool near_sky(Rgb c) {
    return std::abs(c.r - kSky.r) <= 3 && std::abs(c.g - kSky.g) <= 3 && std::abs(c.b - kSky.b) <= 3;
}
inline bool not_sky(Rgb c) { return !near_sky(c); }
/// The hero's blue, also where a dialogue's backdrop darkens it: blue well above red and green.
inline bool is_hero_blue(Rgb c) { return c.b >= 40 && c.b > 2 * c.r && c.b > 2 * c.g; }
/// A button that can be pressed: a strong blue face.
inline bool is_button_blue(Rgb c) { return c.b > 170 && c.r < 90 && c.g < 140; }
/// Padlocks, coins, the countdown ring and the logo's star.
inline bool is_gold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; }
/// A statistic bar's filled part.
inline bool is_bar_green(Rgb c) { return c.g > 170 && c.r < 120 && c.b < 130; }
/// The unfilled part of a bar: its dark track over the sky.
inline bool is_dark_track(Rgb c) { return c.r < 70 && c.g < 80 && c.b < 100; }
/// The health bar, the logo's badge, a test's red square.
inline bool is_red(Rgb c) { return c.r > 180 && c.g < 80 && c.b < 80; }
/// Text and the crosshair.
inline bool is_white(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
/// Asphalt: a dark grey, no channel far from the others.
inline bool is_street_grey(Rgb c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) <= 12 && c.r < 140;
}
/// The test ads' placeholder face.
inline bool is_ad_box(Rgb c) { return c.r >= 240 && c.g >= 240 && c.b >= 220 && c.b <= 245; }
inline bool not_ad_box(Rgb c) { return !is_ad_box(c); }
/// The minimap's dark ground, over the sky or the city.
inline bool is_map_ground(Rgb c) { return c.r < 90 && c.g < 90 && c.b < 110; }
/// Each channel at most `share` of what it was (within 2), as under a dark backdrop.
inline bool darkened(Rgb was, Rgb is, float share) {
    const auto at_most = [share](int before, int after) {
        return after <= static_cast<int>(static_cast<float>(before) * share) + 2;
    };
    return at_most(was.r, is.r) && at_most(was.g, is.g) && at_most(was.b, is.b);
}

}  // namespace hero_city
