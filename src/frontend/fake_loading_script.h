// The loading screen other scripts call to change scene: a made-up timed bar over a random
// background, a medium-rectangle ad while it fills, an interstitial on every second screen, then the
// real load.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/services/assets.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace hero_city {

/// One per scene that leaves through it, on an object that starts active so that it registers (and
/// hides itself) when the scene loads. The last one registered is the one `LoadScene` shows. Times are
/// game seconds, so a frozen time scale freezes the bar.
class FakeLoadingScript final : public Component {
public:
    float maxLoadingTime = 4.0f;           ///< authored; length of the fake load; 0 or below finishes at once
    float remainingTime = 0.0f;            ///< counts down from `maxLoadingTime` while showing
    WeakRef<Image> bgImage;                ///< authored; shows the background picture; none = left as it is
    std::vector<PictureRef> arrayOfBg;     ///< authored; candidate backgrounds, may be empty
    WeakRef<Slider> loadingSlider;         ///< authored; the bar, 0 to 1
    WeakRef<SceneObject> mr_bannerObject;  ///< authored; placeholder standing for the ad; may be none
    bool stop = false;                     ///< the countdown of this showing is over
    bool adStop = false;                   ///< the three-quarter ad point of this showing has been handled

    template <class V>
    void visit_fields(V& v) {
        v(maxLoadingTime, "maxLoadingTime");
        v(remainingTime, "remainingTime");
        v(bgImage, "bgImage");
        v(arrayOfBg, "arrayOfBg");
        v(loadingSlider, "loadingSlider");
        v(mr_bannerObject, "mr_bannerObject");
        v(stop, "stop");
        v(adStop, "adStop");
    }

    // Process-wide state ----------------------------------------------------------------------
    /// The loading screen of the current scene; none once it has gone with its scene.
    static FakeLoadingScript* instance();
    /// The scene to load when the bar is full; empty means none. Cleared whenever a screen hides.
    static std::string& sceneNameToLoad();
    /// Loading screens that reached three quarters of their bar since the process started.
    static int& adCount();

    /// Shows the current scene's loading screen and loads `sceneName` when its bar is full; a second
    /// call while it shows only changes the target. A name the scene registry does not know is refused
    /// with a warning and nothing is shown; with no loading screen in the scene the scene loads at
    /// once, with a warning.
    static void LoadScene(std::string sceneName);

protected:
    void awake() override;
    void on_enable() override;
    void update() override;
    void on_disable() override;

private:
    /// Part of the bar filled, 0 to 1; a screen with no length is full at once.
    float filled_fraction() const;
    void show_interstitial_on_even_screens();
    void hide_placeholder_or_banner();

    double elapsed_ = 0.0;  // game seconds of this showing
    bool shown_ = false;    // on_enable ran for a showing, so the next on_disable is a hiding
};

}  // namespace hero_city
