// Banner views: each call goes to the SDK by handle, so a destroyed view's calls do nothing.
#include "platform/ads_sdk/banner_view.h"

#include <utility>

#include "platform/ads_sdk/ads_sdk.h"

namespace hero_city {

BannerView::BannerView(std::shared_ptr<AdsSdk> sdk, AdHandle handle)
    : sdk_(std::move(sdk)), handle_(handle) {}

BannerView::~BannerView() { destroy(); }

void BannerView::set_events(AdEvents events) {
    if (sdk_) sdk_->set_events(handle_, std::move(events));
}

void BannerView::load(const AdRequest& request) {
    if (sdk_) sdk_->load(handle_, request);
}

void BannerView::show() {
    if (sdk_) sdk_->show(handle_);
}

void BannerView::hide() {
    if (sdk_) sdk_->hide(handle_);
}

void BannerView::set_position(AdPosition anchor) {
    if (sdk_) sdk_->move(handle_, anchor);
}

void BannerView::set_position(int x, int y) {
    if (sdk_) sdk_->move(handle_, x, y);
}

void BannerView::destroy() {
    if (!sdk_) return;
    sdk_->destroy(handle_);
    sdk_.reset();
}

}  // namespace hero_city
