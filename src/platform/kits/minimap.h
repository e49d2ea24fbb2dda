// The minimap, as the game's scripts see it: it centres on one of its targets, the chosen hero.
#pragma once
#include <span>
#include <string>

#include "platform/core/component.h"
#include "platform/core/scene_types.h"

namespace hero_city {

/// One marker as the map shows it this frame, for whatever draws the map.
struct MinimapBlip {
    float x = 0.0f;        ///< minimap units right of the map's centre (the target)
    float y = 0.0f;        ///< minimap units above the centre: ahead of the target when the map turns with it
    std::string icon;      ///< the marker's picture, as its author named it
    bool on_edge = false;  ///< a pinned marker beyond the map's reach, held on the edge in its direction
};

/// The kit keeps a list of candidate targets (one per hero); the game picks the one to follow.
class Minimap : public Component {
public:
    /// Follows element `index` of the kit's targets from now on (hero k is element k - 1). An index
    /// outside the list logs an error and leaves the map with no target.
    virtual void choose_target(int index) = 0;
    /// The object the map follows; nullptr when none is chosen or it has been destroyed.
    virtual SceneObject* target() const = 0;
    /// The markers shown this frame, placed around the target; empty without a target. Valid until
    /// the map's next frame.
    virtual std::span<const MinimapBlip> blips() const = 0;
};

}  // namespace hero_city
