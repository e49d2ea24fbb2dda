// What the window draws over the scene and its widgets: the minimap, the touch controls and the ads,
// and where the mouse's presses go among them.
#pragma once
#include "backends/desktop/ad_painter.h"
#include "backends/desktop/minimap_painter.h"
#include "backends/desktop/overlay_presses.h"
#include "backends/desktop/pointer_event.h"
#include "backends/desktop/touch_controls_painter.h"

namespace hero_city {

class WidgetPainter;
class World;

/// Needs a current ImGui frame to paint. Main thread only.
class OverlayPainter {
public:
    /// The minimap and the touch controls: painted before the widgets, so a panel opened over the level
    /// (its backdrop, a dialogue) covers them as it covers the HUD.
    void paint_controls(const World& world, int width, int height);
    /// The ads, over everything: painted after the widgets.
    void paint_ads(const World& world, int width, int height);
    /// An ad on screen sees a press first (a full-screen one takes them all), then the widgets (a press
    /// on a button or under a backdrop is not taken, so it is theirs), then the touch controls.
    bool pointer(const World& world, const PointerEvent& event, const WidgetPainter& widgets);
    /// Where the presses that `pointer` takes go from now on; none: they act at once. `presses` outlives
    /// its use here.
    void send_presses_to(OverlayPresses* presses) { presses_ = presses; }

    const MinimapPainter& minimap() const { return minimap_; }
    const TouchControlsPainter& touch_controls() const { return touch_controls_; }
    const AdPainter& ads() const { return ads_; }

private:
    MinimapPainter minimap_;
    TouchControlsPainter touch_controls_;
    AdPainter ads_;
    bool ad_holds_pointer_ = false;  // the last press went to an ad, so its drag and lift do too
    OverlayPresses at_once_;
    OverlayPresses* presses_ = nullptr;
};

}  // namespace hero_city
