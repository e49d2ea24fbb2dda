// A full-screen ad of the ads SDK for one ad-unit id: an interstitial or a rewarded ad.
#pragma once
#include <memory>

#include "platform/ads_sdk/ad_events.h"
#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/ad_types.h"

namespace hero_city {

class AdsSdk;

/// Made by `AdsSdk::create_interstitial` or `create_rewarded` and owned by whoever asked for it; it
/// keeps its SDK alive. A loaded ad is used up by showing it. A shown rewarded ad reports its reward
/// (when the player earned it) before it reports closed. After `destroy` (or destruction) every call
/// does nothing and no further event reaches its handlers. Main thread only.
class FullScreenAd {
public:
    FullScreenAd(std::shared_ptr<AdsSdk> sdk, AdHandle handle);
    ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    /// Replaces the handlers; events already on their way reach the new ones.
    void set_events(AdEvents events);
    void load(const AdRequest& request);
    /// An ad has loaded and has not been shown yet.
    bool is_loaded() const;
    /// Shows the loaded ad; without one it does nothing.
    void show();
    void destroy();

    AdHandle handle() const { return handle_; }

private:
    std::shared_ptr<AdsSdk> sdk_;  // none once destroyed
    AdHandle handle_;
};

}  // namespace hero_city
