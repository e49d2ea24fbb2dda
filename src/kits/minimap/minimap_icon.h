// The minimap kit's marker: a state the map reads each time it draws.
#pragma once
#include "platform/kits/minimap_marker.h"

namespace hero_city {

/// Shown until hidden. A scene's author hides a marker that waits for its moment while building.
class MinimapIcon final : public MinimapMarker {
public:
    void show() override;
    void hide() override;
    void remove() override { removed_ = true; }
    bool shown() const override { return !removed_ && !hidden_; }
    bool removed() const override { return removed_; }

    template <class V>
    void visit_fields(V& v) {
        v(hidden_, "hidden");
        v(removed_, "removed");
    }

private:
    bool hidden_ = false;
    bool removed_ = false;
};

}  // namespace hero_city
