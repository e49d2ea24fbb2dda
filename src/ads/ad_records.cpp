// Sizes and anchors of the banner vocabulary.
#include "ads/ad_records.h"

#include <cmath>
#include <limits>

namespace hero_city::Quorvane {

// Turns the banner types and positions of ad calls into SDK sizes and anchors, and narrows
// computed coordinates to int. The functions keep no state and may be called in any order. Both
// switches list every enumerator and have no default, so a number outside the enum falls past the
// switch to the return below it.
int truncate_toward_zero(double value) {
    if (std::isnan(value)) return 0;
    // Both ends are tested before the cast, because casting a double outside int's range is
    // undefined. For example, 3e9 gives 2147483647, while -2.7 reaches the cast and gives -2.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

AdSize ad_size_of(BannerAdType type) {
    switch (type) {
        case BannerAdType::SMARTBANNER:
            return kSmartBannerSize;
        case BannerAdType::ADOPTIVEBANNER:
            return kFullWidthAdaptiveBannerSize;
        case BannerAdType::MEDIUM_RECTANGLE:
            return kMediumRectangleSize;
        case BannerAdType::LEADERBOARD:
            return kLeaderboardSize;
        case BannerAdType::BANNER:
            break;
    }
    return kStandardBannerSize;
}

AdPosition anchor_of(BannerAdPosition position) {
    switch (position) {
        case BannerAdPosition::TOP_LEFT:
            return AdPosition::TopLeft;
        case BannerAdPosition::TOP_RIGHT:
            return AdPosition::TopRight;
        case BannerAdPosition::BOTTOM_LEFT:
            return AdPosition::BottomLeft;
        case BannerAdPosition::BOTTOM_CENTER:
            return AdPosition::Bottom;
        case BannerAdPosition::BOTTOM_RIGHT:
            return AdPosition::BottomRight;
        case BannerAdPosition::TOP_CENTER:
        case BannerAdPosition::CUSTOM_POSITION:
            break;
    }
    return AdPosition::Top;
}

// The two families are disjoint and together cover the five types; a type added to the enum
// belongs to neither until it is listed here.
bool is_strip_family(BannerAdType type) {
    return type == BannerAdType::BANNER || type == BannerAdType::SMARTBANNER ||
           type == BannerAdType::ADOPTIVEBANNER;
}

bool is_large_family(BannerAdType type) {
    return type == BannerAdType::MEDIUM_RECTANGLE || type == BannerAdType::LEADERBOARD;
}

}  // namespace hero_city::Quorvane
