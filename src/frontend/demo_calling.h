// A demonstration panel for the advertising layer: one button per ad operation, a toggle and a
// scene button.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace hero_city {

/// Each operation is bound to one button of the panel by the scene's author.
class DemoCalling final : public Component {
public:
    WeakRef<SceneObject> toggleObject;  ///< authored; flipped by `ToggleObject`
    std::string sceneToLoad;            ///< authored; the scene the scene button loads

    template <class V>
    void visit_fields(V& v) {
        v(toggleObject, "toggleObject");
        v(sceneToLoad, "sceneToLoad");
    }

    /// Standard, smart and adaptive banners at the top centre.
    void ShowBanner();
    void ShowSmartBanner();
    void ShowAdaptiveBanner();
    void HideAllBanners();
    void ShowInterstitial();
    /// A rewarded ad whose reward logs "Rewarded Complete.".
    void ShowRewardedVideo();
    void ToggleObject();
    /// `sceneToLoad` through the loading screen.
    void LoadScene();
};

}  // namespace hero_city
