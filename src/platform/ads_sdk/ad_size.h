// Banner sizes of the ads SDK, in its density-independent units (160 units to the inch).
#pragma once
#include <cstdint>

namespace hero_city {

/// A banner size as the game asks for it. Fixed sizes are what they say; smart and anchored adaptive
/// banners span a width (`kFullWidth`: the screen's) and leave the height to the SDK.
struct AdSize {
    enum class Kind : std::uint8_t { Fixed, Smart, AnchoredAdaptive };
    static constexpr int kFullWidth = -1;

    Kind kind = Kind::Fixed;
    int width = 320;  ///< units, or kFullWidth
    int height = 50;  ///< units; 0 for the kinds whose height the SDK chooses

    friend bool operator==(const AdSize&, const AdSize&) = default;
};

inline constexpr AdSize kStandardBannerSize{AdSize::Kind::Fixed, 320, 50};
inline constexpr AdSize kMediumRectangleSize{AdSize::Kind::Fixed, 300, 250};
inline constexpr AdSize kLeaderboardSize{AdSize::Kind::Fixed, 728, 90};
inline constexpr AdSize kSmartBannerSize{AdSize::Kind::Smart, AdSize::kFullWidth, 0};
/// The anchored adaptive banner for the current orientation, at the screen's full width.
inline constexpr AdSize kFullWidthAdaptiveBannerSize{AdSize::Kind::AnchoredAdaptive, AdSize::kFullWidth, 0};

/// Width and height in units that an ad takes on screen.
struct AdExtent {
    int width = 0;
    int height = 0;
    friend bool operator==(const AdExtent&, const AdExtent&) = default;
};

/// The extent of `size` on a screen of the given size in units. Smart banners are 32 units high on
/// screens up to 400 units high, 50 up to 720 and 90 above; adaptive banners take 50 units of height
/// per 320 of width, kept within 50..90. Negative screen sizes count as 0.
AdExtent resolve_ad_size(AdSize size, int screen_width_units, int screen_height_units);

}  // namespace hero_city
