// An object's item on the minimap, as the game's scripts see it: shown, hidden, or removed for good.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// Sits on the object it marks. The minimap kit decides how a shown marker is drawn.
class MinimapMarker : public Component {
public:
    /// Shows the marker again after `hide`; a removed marker stays gone (a warning, nothing else).
    virtual void show() = 0;
    virtual void hide() = 0;
    /// Takes the marker off the map at once and for good.
    virtual void remove() = 0;
    /// On the map: not hidden and not removed.
    virtual bool shown() const = 0;
    virtual bool removed() const = 0;
};

}  // namespace hero_city
