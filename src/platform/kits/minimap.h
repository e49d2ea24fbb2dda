// The minimap, as the game's scripts see it: it centres on one of its targets, the chosen hero.
#pragma once
#include "platform/core/component.h"
#include "platform/core/scene_types.h"

namespace hero_city {

/// The kit keeps a list of candidate targets (one per hero); the game picks the one to follow.
class Minimap : public Component {
public:
    /// Follows element `index` of the kit's targets from now on (hero k is element k - 1). An index
    /// outside the list logs an error and leaves the map with no target.
    virtual void choose_target(int index) = 0;
    /// The object the map follows; nullptr when none is chosen or it has been destroyed.
    virtual SceneObject* target() const = 0;
};

}  // namespace hero_city
