// Full-screen ads: each call goes to the SDK by handle, so a destroyed ad's calls do nothing.
#include "platform/ads_sdk/full_screen_ad.h"

#include <utility>

#include "platform/ads_sdk/ads_sdk.h"

namespace hero_city {

FullScreenAd::FullScreenAd(std::shared_ptr<AdsSdk> sdk, AdHandle handle)
    : sdk_(std::move(sdk)), handle_(handle) {}

FullScreenAd::~FullScreenAd() { destroy(); }

void FullScreenAd::set_events(AdEvents events) {
    if (sdk_) sdk_->set_events(handle_, std::move(events));
}

void FullScreenAd::load(const AdRequest& request) {
    if (sdk_) sdk_->load(handle_, request);
}

bool FullScreenAd::is_loaded() const { return sdk_ && sdk_->is_loaded(handle_); }

void FullScreenAd::show() {
    if (sdk_) sdk_->show(handle_);
}

void FullScreenAd::destroy() {
    if (!sdk_) return;
    sdk_->destroy(handle_);
    sdk_.reset();
}

}  // namespace hero_city
