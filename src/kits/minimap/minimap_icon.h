// The minimap kit's marker: a state and a picture the map reads each time it places its markers.
#pragma once
#include <cstddef>
#include <limits>
#include <span>
#include <string>

#include "platform/kits/minimap_marker.h"

namespace hero_city {

/// Shown until hidden. A scene's author hides a marker that waits for its moment while building.
/// Only a marker whose object is active (and that is enabled) is in play for the map.
class MinimapIcon final : public MinimapMarker {
public:
    std::string icon = "marker";  ///< authored: the picture the map draws for it
    bool pinned = false;          ///< authored: beyond the map's reach it stays on the edge, not off the map

    void show() override;
    void hide() override;
    void remove() override { removed_ = true; }
    bool shown() const override { return !removed_ && !hidden_; }
    bool removed() const override { return removed_; }

    /// Every marker of the process that is in play, in no fixed order. Markers join when enabled
    /// and leave when disabled, deactivated or destroyed, so the map never visits the rest.
    static std::span<MinimapIcon* const> in_play();

    template <class V>
    void visit_fields(V& v) {
        v(icon, "icon");
        v(pinned, "pinned");
        v(hidden_, "hidden");
        v(removed_, "removed");
    }

protected:
    void on_enable() override;
    void on_disable() override;

private:
    static constexpr std::size_t kNotInPlay = std::numeric_limits<std::size_t>::max();

    bool hidden_ = false;
    bool removed_ = false;
    std::size_t slot_ = kNotInPlay;  ///< this marker's place in the in-play list
};

}  // namespace hero_city
