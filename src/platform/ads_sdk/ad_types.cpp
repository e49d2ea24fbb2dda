// Names of the ads SDK's kinds, anchors and events, for printed accounts and test messages.
#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/ad_events.h"

namespace hero_city {

// Maps enum values to fixed English names. The results point to string literals, so they stay
// valid for the whole run and callers must not free them. No switch has a default, which lets a
// compiler warn when a new enumerator has no name here.
const char* to_string(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
    }
    return "unknown";
}

const char* to_string(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top left";
        case AdPosition::TopRight:
            return "top right";
        case AdPosition::BottomLeft:
            return "bottom left";
        case AdPosition::BottomRight:
            return "bottom right";
        case AdPosition::Center:
            return "center";
    }
    return "unknown";
}

// Declared in ad_events.h, unlike the two overloads above.
const char* to_string(AdEvent::Kind kind) {
    switch (kind) {
        case AdEvent::Kind::Loaded:
            return "loaded";
        case AdEvent::Kind::FailedToLoad:
            return "failed to load";
        case AdEvent::Kind::Closed:
            return "closed";
        case AdEvent::Kind::FailedToShow:
            return "failed to show";
        case AdEvent::Kind::EarnedReward:
            return "earned reward";
    }
    // Reached only by a value cast from outside the enumerators; without it such a call would run
    // off the end, which is undefined.
    return "unknown";
}

}  // namespace hero_city
