// The banner vocabulary of every ad call: banner types and positions, the banner slot record, a
// custom point, and the sizes and anchors they stand for.
#pragma once
#include <string>

#include "platform/ads_sdk/ad_size.h"
#include "platform/ads_sdk/ad_types.h"

namespace hero_city::Quorvane {

/// Which banner a slot or a call means. Any other value selects the standard banner.
enum class BannerAdType : int {
    BANNER = 0,            ///< standard banner, 320 × 50 units
    SMARTBANNER = 1,       ///< the SDK's smart banner: full width, height chosen by the SDK
    ADOPTIVEBANNER = 2,    ///< the SDK's anchored adaptive banner at full width
    MEDIUM_RECTANGLE = 3,  ///< 300 × 250 units
    LEADERBOARD = 4,       ///< 728 × 90 units
};

/// Where a banner goes. `CUSTOM_POSITION` is not an anchor; where an anchor is needed it becomes
/// top, centred (as does any other value).
enum class BannerAdPosition : int {
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    BOTTOM_LEFT = 3,
    BOTTOM_CENTER = 4,
    BOTTOM_RIGHT = 5,
    CUSTOM_POSITION = 6,
};

/// One banner slot of the ad manager's configuration, filled in by the scene's author.
struct BannerData {
    BannerAdType bannerAdType = BannerAdType::BANNER;
    std::string bannerId;  ///< the ad-unit id

    template <class V>
    void visit_fields(V& v) {
        v(bannerAdType, "bannerAdType");
        v(bannerId, "bannerId");
    }
};

/// A point in banner units (the SDK's density-independent units) from the screen's top-left corner.
struct AdPoint {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const AdPoint&, const AdPoint&) = default;
};

/// `value` truncated toward zero; NaN gives 0 and values past the int range its nearest end, so no
/// coordinate or size turns into undefined behaviour.
int truncate_toward_zero(double value);

/// The banner size `type` selects.
AdSize ad_size_of(BannerAdType type);
/// The SDK anchor `position` maps to.
AdPosition anchor_of(BannerAdPosition position);
/// `BANNER`, `SMARTBANNER` and `ADOPTIVEBANNER`.
bool is_strip_family(BannerAdType type);
/// `MEDIUM_RECTANGLE` and `LEADERBOARD`.
bool is_large_family(BannerAdType type);

}  // namespace hero_city::Quorvane
