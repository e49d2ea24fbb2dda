// A banner view of the ads SDK: one ad-unit id, one size, shown at an anchor or at a point.
#pragma once
#include <memory>

#include "platform/ads_sdk/ad_events.h"
#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/ad_types.h"

namespace hero_city {

class AdsSdk;

/// Made by `AdsSdk::create_banner_view` and owned by whoever asked for it; it keeps its SDK alive.
/// A new view is visible (it shows its ad as soon as it has one) until hidden. After `destroy` (or
/// the view's destruction) every call does nothing and no further event reaches its handlers.
/// Main thread only.
class BannerView {
public:
    BannerView(std::shared_ptr<AdsSdk> sdk, AdHandle handle);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    /// Replaces the handlers; events already on their way reach the new ones.
    void set_events(AdEvents events);
    void load(const AdRequest& request);
    void show();
    void hide();
    void set_position(AdPosition anchor);
    /// Top-left corner at (x, y) units from the screen's top-left corner.
    void set_position(int x, int y);
    void destroy();

    AdHandle handle() const { return handle_; }
    bool destroyed() const { return sdk_ == nullptr; }

private:
    std::shared_ptr<AdsSdk> sdk_;  // none once destroyed
    AdHandle handle_;
};

}  // namespace hero_city
