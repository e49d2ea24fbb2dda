// What the ads SDK reports: its start, and the events of its ad objects with their handlers.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/ads_sdk/ad_errors.h"
#include "platform/ads_sdk/ad_types.h"

namespace hero_city {

/// What a rewarded ad grants: a type chosen by the network and an amount.
struct Reward {
    std::string type;
    double amount = 0.0;
};

/// The handlers an ad object's owner subscribes. Banner views report loaded, failed to load and
/// closed; interstitials the same; rewarded ads also failed to show and earned reward. A rewarded ad
/// that grants its reward reports it before it reports closed. Handlers run on the main thread, at
/// the hand-over step of a frame, never inside the call that caused them; an empty one is skipped.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const LoadAdError&)> failed_to_load;
    std::function<void()> closed;
    std::function<void(const AdError&)> failed_to_show;
    std::function<void(const Reward&)> earned_reward;
};

/// One event on its way to an ad object; only the payload of its kind is read.
struct AdEvent {
    enum class Kind : std::uint8_t { Loaded, FailedToLoad, Closed, FailedToShow, EarnedReward };

    AdHandle ad;
    Kind kind = Kind::Loaded;
    /// Closed and EarnedReward of a full-screen ad: the showing they end (its `AdState::showings` when
    /// shown); one that arrives after that showing ended is dropped. 0: whichever is on screen.
    std::uint32_t showing = 0;
    LoadAdError load_error;
    AdError show_error;
    Reward reward;
};

const char* to_string(AdEvent::Kind kind);

/// The state of one mediation adapter when the SDK finished starting.
struct AdapterStatus {
    enum class State : std::uint8_t { NotReady, Ready };
    State state = State::NotReady;
    std::string description;
};

/// What the SDK's start reports: every mediation adapter by name.
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

}  // namespace hero_city
