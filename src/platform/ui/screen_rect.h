// Where a widget sits on screen: a rectangle in fractions of the screen, so one layout fits any size.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// A rectangle on screen in fractions of the screen's width and height (0..1), measured from the
/// bottom-left corner, as the touch buttons place themselves.
struct ScreenArea {
    float x = 0.5f;       ///< middle, fraction of the width from the left edge
    float y = 0.5f;       ///< middle, fraction of the height from the bottom edge
    float width = 0.2f;   ///< full width, fraction of the screen's width
    float height = 0.1f;  ///< full height, fraction of the screen's height

    friend bool operator==(const ScreenArea&, const ScreenArea&) = default;

    template <class V>
    void visit_fields(V& v) {
        v(x, "x");
        v(y, "y");
        v(width, "width");
        v(height, "height");
    }
};

/// Sits beside a widget (button, label, image, slider) on the same object; the drawing backend lays
/// the widget out in `area`. A widget without one has no place of its own (drawn over the screen).
class ScreenRect final : public Component {
public:
    ScreenArea area;  ///< authored

    template <class V>
    void visit_fields(V& v) {
        v(area, "area");
    }
};

}  // namespace hero_city
