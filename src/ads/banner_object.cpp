// Banner unit: requests, shows, hides, and the handlers of its view's events.
#include "ads/banner_object.h"

#include "ads/ad_manager.h"
#include "ads/ad_unit_common.h"
#include "platform/ads_sdk/ads_sdk.h"

namespace hero_city::Quorvane {

// Runs one banner slot through a cycle of request, load event, show, hide and renewed request.
// RequestBanner replaces the view and wires its events back to this object; the handlers then keep
// the loaded and shown flags that the Show and Hide calls test. A show acts only on a view whose
// load event has arrived, so a request must come first. Failed loads go to the retry helper, and a
// closed banner is replaced by a new request.
void BannerObject::SetAdvertisementIDTo(std::string id, BannerAdType bannerAdType) {
    advertisementID = std::move(id);
    ChangeBannerAdType(bannerAdType);
}

void BannerObject::ChangeBannerAdType(BannerAdType type) { selectedAdSize = ad_size_of(type); }

void BannerObject::ChangeBannerAdPosition(BannerAdPosition position) {
    selectedBannerAdPosition = anchor_of(position);
}

AdRequest BannerObject::CreateAdRequest() const { return make_consent_aware_request(); }

void BannerObject::RequestBanner() {
    if (bannerView) {
        bannerView->destroy();
        bannerView.reset();
    }
    // Cleared before the SDK check, so a request that ends without a view also leaves the unit
    // neither loaded nor shown.
    isBannerLoaded = false;
    isBannerShown = false;
    AdsSdk* sdk = AdsSdk::current();
    if (sdk == nullptr) {
        AdManager::debug_log("No ads SDK to request banner ", advertisementID, " from");
        return;
    }
    // The top anchor is only a starting place, since each show sets the position again.
    bannerView = sdk->create_banner_view(advertisementID, selectedAdSize, AdPosition::Top);
    AdEvents events;
    events.loaded = [this] { HandleAdLoaded(); };
    events.failed_to_load = [this](const LoadAdError& error) { HandleAdFailedToLoad(error); };
    events.closed = [this] { HandleAdClosed(); };
    // The handlers are attached before the load starts so that no event is missed. They capture
    // this object, which therefore must not move or die while the view can still report.
    bannerView->set_events(std::move(events));
    bannerView->load(CreateAdRequest());
    // A new view shows its ad as soon as it has one; the game shows banners only when it asks to.
    bannerView->hide();
}

bool BannerObject::IsLoaded() const { return bannerView && isBannerLoaded; }

bool BannerObject::IsShowing() const { return bannerView && isBannerShown; }

bool BannerObject::ready_to_show() const {
    if (IsLoaded()) return true;
    AdManager::debug_log("Banner ", advertisementID, " is not loaded yet; nothing shown");
    return false;
}

void BannerObject::Show(BannerAdPosition position) {
    if (!ready_to_show()) return;
    selectedBannerAdPosition = anchor_of(position);
    // The position is set before the view becomes visible, so the banner does not first appear at
    // its previous place.
    bannerView->set_position(selectedBannerAdPosition);
    bannerView->show();
    isBannerShown = true;
}

void BannerObject::Show(BannerAdType type, BannerAdPosition position) {
    ChangeBannerAdType(type);
    RequestBanner();
    Show(position);
}

void BannerObject::Show(AdPoint point) {
    if (!ready_to_show()) return;
    bannerView->set_position(truncate_toward_zero(point.x), truncate_toward_zero(point.y));
    bannerView->show();
    isBannerShown = true;
}

void BannerObject::Show(BannerAdType type, AdPoint point) {
    ChangeBannerAdType(type);
    RequestBanner();
    Show(point);
}

void BannerObject::Show(AdSize size, AdPoint point) {
    // With an equal size the loaded view is kept and merely moved to the point. With 320 × 50
    // selected, asking for 300 × 250 starts a new request, and that banner needs a later show once
    // it has loaded.
    if (size != selectedAdSize) {
        selectedAdSize = size;
        RequestBanner();
    }
    Show(point);
}

void BannerObject::Hide() {
    // Repeated or early calls do nothing. The loaded flag stays set, so a hidden banner can be
    // shown again without a new request.
    if (!IsShowing()) return;
    bannerView->hide();
    isBannerShown = false;
}

void BannerObject::HandleAdLoaded() {
    bannerAdCounter = 0;
    // A retry still pending would call RequestBanner and destroy the view that has just loaded.
    retry_.cancel();
    isBannerLoaded = true;
    AdManager::debug_log("HandleAdLoaded event received");
}

void BannerObject::HandleAdFailedToLoad(const LoadAdError& error) {
    log_failed_load("HandleFailedToReceiveAd event received with message: ", error);
    // RequestBanner leaves the counter alone, so failures add up across retries until a load
    // succeeds.
    retry_.after_failure(bannerAdCounter, bannerAdMaxCount, [this] { RequestBanner(); });
}

void BannerObject::HandleAdClosed() {
    AdManager::debug_log("HandleAdClosed event received");
    isBannerLoaded = false;
    isBannerShown = false;
    RequestBanner();
}

}  // namespace hero_city::Quorvane
