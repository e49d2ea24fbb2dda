// Banner extents: the heights the SDK chooses for smart and adaptive banners.
#include "platform/ads_sdk/ad_size.h"

#include <algorithm>

namespace hero_city {

namespace {

// Turns a requested banner size and the screen's size into a concrete extent, its height stepped
// by screen height, scaled from width or taken as given, depending on the kind.
int smart_banner_height(int screen_height_units) {
    if (screen_height_units <= 400) return 32;
    if (screen_height_units <= 720) return 50;
    return 90;
}

int adaptive_banner_height(int width_units) {
    constexpr int kMinHeight = 50;
    constexpr int kMaxHeight = 90;
    // Multiplied in 64 bits so a huge width cannot overflow, then truncated: 412 units give 20600
    // / 320 = 64, while 728 give 113, cut to 90.
    return std::clamp(static_cast<int>(static_cast<long long>(width_units) * 50 / 320), kMinHeight,
                      kMaxHeight);
}

}  // namespace

AdExtent resolve_ad_size(AdSize size, int screen_width_units, int screen_height_units) {
    screen_width_units = std::max(screen_width_units, 0);
    screen_height_units = std::max(screen_height_units, 0);
    // kFullWidth is itself negative, so it is tested before other negative widths become 0.
    const int width = size.width == AdSize::kFullWidth ? screen_width_units : std::max(size.width, 0);
    switch (size.kind) {
        case AdSize::Kind::Smart:
            return AdExtent{width, smart_banner_height(screen_height_units)};
        case AdSize::Kind::AnchoredAdaptive:
            return AdExtent{width, adaptive_banner_height(width)};
        case AdSize::Kind::Fixed:
            break;
    }
    return AdExtent{width, std::max(size.height, 0)};
}

}  // namespace hero_city
