// Custom banner placement: the per-activation wait, the point worked out in banner units, the hide.
#include "ads/custom_banner_script.h"

#include <cmath>
#include <cstdint>

#include "ads/ad_manager.h"
#include "platform/core/world.h"
#include "platform/services/device.h"
#include "platform/ui/camera.h"

namespace hero_city::Quorvane {

namespace {

// Places one banner over a layout object each time that object becomes active. Enabling resets the
// flags and works out the banner's size; each update then polls the ad manager until a banner of
// the type is loaded, and shows it once. Disabling hides it again. Screen pixels are converted to
// banner units first, and positions are computed in those units from the top-left corner.
constexpr float kUnitsPerInch = 160.0f;

}  // namespace

void CustomBannerScript::on_enable() {
    rt = WeakRef<SceneObject>(object());
    isAvailable = false;
    isShown = false;
    const int screen_width = pixelsToBannerSize(world().context().device().screen_width());
    const int screen_height = pixelsToBannerSize(world().context().device().screen_height());
    // The size is resolved against the screen in banner units, not pixels, and must be known
    // before ShowAd places the banner by its right or bottom edge.
    adSize = resolve_ad_size(ad_size_of(selectedBannerType), screen_width, screen_height);
    if (Image* placeholder = object().get_component<Image>())
        placeholder->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
}

void CustomBannerScript::update() {
    if (!AdManager::IsInitialized()) return;
    isAvailable = AdManager::IsBannerAvailable(selectedBannerType);
    if (isAvailable && !isShown) {
        // The flag limits the show to one per activation; without it every frame with a loaded
        // banner would show it again.
        isShown = true;
        ShowAd();
    }
}

void CustomBannerScript::on_disable() {
    // A started SDK is enough: the banner must not stay up because the network dropped meanwhile.
    if (AdManager::isAdInit()) AdManager::HideBanner(selectedBannerType);
}

void CustomBannerScript::ShowAd() {
    AdManager::ShowBanner(selectedBannerType, SetBannerPosition(selectBannerPosition, adSize));
}

AdPoint CustomBannerScript::SetBannerPosition(BannerAdPosition pos, AdExtent _adSize) const {
    const Device& device = world().context().device();
    // The 64-bit values keep the subtractions below from overflowing. A 1080 × 1920 screen at 320
    // dpi gives W = 540 and H = 960, so a 300 × 250 banner at the bottom centre goes to x = 270 -
    // 150 = 120 and y = 960 - 250 = 710.
    const std::int64_t W = pixelsToBannerSize(device.screen_width());
    const std::int64_t H = pixelsToBannerSize(device.screen_height());
    const std::int64_t w = _adSize.width;
    const std::int64_t h = _adSize.height;
    const auto point = [](std::int64_t x, std::int64_t y) {
        return AdPoint{static_cast<float>(x), static_cast<float>(y)};
    };
    switch (pos) {
        case BannerAdPosition::TOP_LEFT:
            return point(0, 0);
        case BannerAdPosition::TOP_RIGHT:
            return point(W - w, 0);
        case BannerAdPosition::BOTTOM_LEFT:
            return point(0, H - h);
        case BannerAdPosition::BOTTOM_CENTER:
            return point(W / 2 - w / 2, H - h);
        case BannerAdPosition::BOTTOM_RIGHT:
            return point(W - w, H - h);
        case BannerAdPosition::CUSTOM_POSITION: {
            const Vec3 pivot = pivot_on_screen();
            // The pivot's height is a fraction from the bottom, while banner points count from the
            // top, hence the flip: 0.25 with H = 960 gives y = 720. The banner's top-left corner
            // lands on the pivot, whatever its size.
            return point(truncate_toward_zero(pivot.x * static_cast<float>(W)),
                         truncate_toward_zero((1.0f - pivot.y) * static_cast<float>(H)));
        }
        case BannerAdPosition::TOP_CENTER:
            break;
    }
    return point(W / 2 - w / 2, 0);
}

int CustomBannerScript::pixelsToBannerSize(int px) const {
    // The product is a 32-bit one, wrapping as such; the division is in single precision.
    const auto product = static_cast<std::int32_t>(static_cast<std::int64_t>(px) * 160);
    // For 1080 pixels at 420 dpi this is 172800 / 420 = 411.43, which rounds to 411 units.
    const float units = static_cast<float>(product) / screen_dpi();
    return truncate_toward_zero(std::nearbyint(static_cast<double>(units)));
}

int CustomBannerScript::bannerSizeToPixels(int dp) const {
    // The scale is rounded before multiplying, so this is not an exact inverse of
    // pixelsToBannerSize: 420 dpi gives 2.625, hence 3, and 50 units become 150 pixels.
    const int scale = truncate_toward_zero(std::nearbyint(screen_dpi() / kUnitsPerInch));
    return static_cast<std::int32_t>(static_cast<std::int64_t>(dp) * scale);
}

float CustomBannerScript::screen_dpi() const {
    const float dpi = world().context().device().screen_dpi();
    // The result is always above zero, which the division in pixelsToBannerSize relies on.
    return dpi > 0.0f ? dpi : kUnitsPerInch;
}

Vec3 CustomBannerScript::pivot_on_screen() const {
    // Falls back to this component's own object while the weak reference is unset or its target is
    // gone.
    const Vec3 pixels = rt ? rt->position() : object().position();
    if (Camera* camera = Camera::main(world())) return camera->screen_to_viewport(pixels);
    // Without a main camera the conversion is the same one: pixels over the screen's size.
    const Device& device = world().context().device();
    const float width = static_cast<float>(device.screen_width());
    const float height = static_cast<float>(device.screen_height());
    // A screen without an area would mean dividing by zero, so the pivot becomes the bottom-left
    // corner.
    if (width <= 0.0f || height <= 0.0f) return Vec3{0.0f, 0.0f, pixels.z};
    return Vec3{pixels.x / width, pixels.y / height, pixels.z};
}

}  // namespace hero_city::Quorvane
