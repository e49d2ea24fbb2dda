// Places a large banner over a layout rectangle: shown once one is loaded while the rectangle's object
// is active, at an anchor or at the rectangle's own place on screen, and hidden when it goes inactive.
#pragma once
#include "ads/ad_records.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/image.h"

namespace hero_city::Quorvane {

/// Sits on a placeholder object of a layout drawn in screen space: the object's position is the
/// rectangle's pivot in screen pixels from the bottom-left corner, and its image is the placeholder
/// that the author draws (made fully transparent while the script is active). Banner units are the
/// SDK's density-independent units; 160 dots per inch make one unit per pixel, and a screen that
/// reports 0 dots per inch or fewer is taken as 160.
class CustomBannerScript final : public Component {
public:
    BannerAdType selectedBannerType = BannerAdType::MEDIUM_RECTANGLE;  ///< authored; a large type
    BannerAdPosition selectBannerPosition =
        BannerAdPosition::BOTTOM_CENTER;  ///< authored; or CUSTOM_POSITION
    WeakRef<SceneObject> rt;  ///< the screen rectangle, looked up each time the object becomes active
    /// The placed banner's size in banner units, worked out each time the object becomes active; for
    /// the strip types, the strip's own size on this screen (320 × 50 for the standard banner).
    AdExtent adSize;
    bool isAvailable = false;  ///< a loaded banner of the type existed at the last check
    bool isShown = false;      ///< the banner has been shown during this activation

    template <class V>
    void visit_fields(V& v) {
        v(selectedBannerType, "selectedBannerType");
        v(selectBannerPosition, "selectBannerPosition");
    }

    /// Works out the point and asks the ad manager to show the banner there.
    void ShowAd();
    /// Where the banner's top-left corner goes, in banner units from the screen's top-left corner.
    AdPoint SetBannerPosition(BannerAdPosition pos, AdExtent _adSize) const;
    /// Screen pixels to banner units, to the nearest unit with ties to even.
    int pixelsToBannerSize(int px) const;
    /// Banner units to screen pixels, by the density's whole multiple of 160 (ties to even).
    int bannerSizeToPixels(int dp) const;

protected:
    void on_enable() override;
    void update() override;
    void on_disable() override;

private:
    float screen_dpi() const;
    /// The rectangle's pivot as fractions of the screen's width and height from the bottom-left corner.
    Vec3 pivot_on_screen() const;
};

}  // namespace hero_city::Quorvane
