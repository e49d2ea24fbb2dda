// One banner ad unit: its view of a chosen size, loaded and shown state, reloads and retries.
#pragma once
#include <memory>
#include <string>

#include "ads/ad_records.h"
#include "ads/load_retry.h"
#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/banner_view.h"

namespace hero_city::Quorvane {

/// Owned by the ad manager's pool for the life of the process; owns its current banner view and
/// destroys it before making the next, so events of an old view never reach it. Main thread only.
class BannerObject {
public:
    static constexpr int bannerAdMaxCount = 5;  ///< a retry is scheduled while the counter is at most this

    std::string advertisementID;  ///< the ad-unit id
    std::unique_ptr<BannerView>
        bannerView;                  ///< the current view, replaced on every request; none before the first
    bool isBannerLoaded = false;     ///< the current view has loaded an ad
    bool isBannerShown = false;      ///< the current view was shown and not hidden since
    bool isBannerRequested = false;  ///< kept for the scene's authors; nothing reads or writes it
    AdSize selectedAdSize = kStandardBannerSize;            ///< size of the next request
    AdPosition selectedBannerAdPosition = AdPosition::Top;  ///< the last anchor a show used
    int bannerAdCounter = 0;  ///< consecutive failed loads for which a retry was scheduled

    BannerObject() = default;
    BannerObject(const BannerObject&) = delete;
    BannerObject& operator=(const BannerObject&) = delete;

    void SetAdvertisementIDTo(std::string id, BannerAdType bannerAdType);
    /// Takes the size of `type` for the next request; no reload.
    void ChangeBannerAdType(BannerAdType type);
    /// Takes the anchor of `position` for the next show; the view does not move.
    void ChangeBannerAdPosition(BannerAdPosition position);
    AdRequest CreateAdRequest() const;
    /// Replaces the view with a new hidden one at the top centre and loads it. Without an ads SDK
    /// there is no view.
    void RequestBanner();
    bool IsLoaded() const;
    bool IsShowing() const;

    /// At an anchor, if loaded; otherwise nothing (a debug line).
    void Show(BannerAdPosition position);
    /// A fresh request of `type`, then `Show(position)`, which finds it not yet loaded.
    void Show(BannerAdType type, BannerAdPosition position);
    /// At `point` (each coordinate truncated toward zero), if loaded; otherwise nothing.
    void Show(AdPoint point);
    void Show(BannerAdType type, AdPoint point);
    /// Takes `size` and reloads only when it differs from the selected one; then `Show(point)`.
    void Show(AdSize size, AdPoint point);
    void Hide();

    // The view's event handlers.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const LoadAdError& error);
    void HandleAdClosed();

private:
    /// Loaded; otherwise the debug line of a show that cannot happen.
    bool ready_to_show() const;

    LoadRetry retry_;
};

}  // namespace hero_city::Quorvane
