// A scene's loading panel: fills its bar over a fixed time, then switches panels or loads a scene, and
// may show an interstitial two seconds before the end.
#pragma once
#include "frontend/all_scen.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/ui/slider.h"

namespace hero_city {

/// Starts over each time its object becomes active; times are game seconds.
class loadingManager final : public Component {
public:
    float LoadingTime = 3.0f;                ///< authored; seconds of the fill; 0 or below finishes at once
    float CurrentTime = 0.0f;                ///< elapsed fill time
    WeakRef<Slider> loadingSlider;           ///< authored; none = no bar to fill
    all_Scen NextScen = all_Scen::MainMenu;  ///< authored; loaded at the end unless `IsNextPanel`
    bool IsNextPanel = false;                ///< authored; at the end switch panels instead
    WeakRef<SceneObject> NextPanal;          ///< authored; made active at the end when `IsNextPanel`
    WeakRef<SceneObject> PreviousPanal;      ///< authored; made inactive at the end when `IsNextPanel`
    bool showAd_int = false;                 ///< authored; interstitial two seconds before the end
    bool showAd_MitRect = false;             ///< authored; not read by the panel
    bool isLoading = false;                  ///< the end has been handled

    template <class V>
    void visit_fields(V& v) {
        v(LoadingTime, "LoadingTime");
        v(CurrentTime, "CurrentTime");
        v(loadingSlider, "loadingSlider");
        v(NextScen, "NextScen");
        v(IsNextPanel, "IsNextPanel");
        v(NextPanal, "NextPanal");
        v(PreviousPanal, "PreviousPanal");
        v(showAd_int, "showAd_int");
        v(showAd_MitRect, "showAd_MitRect");
        v(isLoading, "isLoading");
    }

    /// Waits until two seconds before the end, then shows an interstitial when `showAd_int`.
    Routine ShowInterstial();

protected:
    void on_enable() override;
    void update() override;

private:
    void finish();
    void switch_panels();

    double elapsed_ = 0.0;  // game seconds since the panel opened
};

}  // namespace hero_city
