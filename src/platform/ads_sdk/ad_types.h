// The ads SDK's small vocabulary: kinds of ad, banner anchors, and handles of live ad objects.
#pragma once
#include <cstdint>

namespace hero_city {

enum class AdKind : std::uint8_t { Banner, Interstitial, Rewarded };

/// Where a banner view is anchored on screen.
enum class AdPosition : std::uint8_t { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// Names one ad object of an SDK: its slot and the slot's generation when the object was made. Once
/// the object is destroyed its slot moves to the next generation, so an event that still carries the
/// old one finds nothing. Events handed over from other threads carry this, never a pointer.
struct AdHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    friend bool operator==(const AdHandle&, const AdHandle&) = default;
};

const char* to_string(AdKind kind);
const char* to_string(AdPosition position);

}  // namespace hero_city
