// The minimap kit's map: its object hovers above the chosen target, following it every frame, and
// it places the markers in play around the target for whatever draws the map.
#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/weak_ref.h"
#include "platform/kits/minimap.h"

namespace hero_city {

/// Moves its own object (the map's viewpoint) to the target's world position raised by `height`,
/// after every script has moved the target for the frame, then lays out the markers: each shown
/// marker within `world_radius` of the target, seen from above, scaled so that radius is
/// `map_radius` minimap units, and turned with the target's heading when `turn_with_target` is set
/// (the target then always faces up). A pinned marker farther away sits on the edge in its
/// direction; the others are left off. No target chosen: the map stays where it is and shows nothing.
class MinimapView final : public Minimap {
public:
    std::vector<WeakRef<SceneObject>> targets;  ///< authored: one per hero, hero k at k - 1
    float height = 50.0f;                       ///< authored: world units above the target
    float world_radius = 100.0f;                ///< authored: world units from the target to the edge
    float map_radius = 100.0f;                  ///< authored: minimap units from the centre to the edge
    bool turn_with_target = true;               ///< authored: the target's heading points up
    bool round = true;                          ///< authored: a disc on screen; false: a square

    void choose_target(int index) override;
    SceneObject* target() const override { return target_.get(); }
    std::span<const MinimapBlip> blips() const override { return {blips_.data(), shown_}; }
    /// Degrees the map is turned this frame: the target's heading about the vertical axis, clockwise
    /// seen from above; 0 when the map does not turn.
    float heading_degrees() const { return heading_degrees_; }

    template <class V>
    void visit_fields(V& v) {
        v(targets, "targets");
        v(height, "height");
        v(world_radius, "world_radius");
        v(map_radius, "map_radius");
        v(turn_with_target, "turn_with_target");
        v(round, "round");
    }

protected:
    void late_update() override;

private:
    void place_markers(const SceneObject& centre);
    /// The next blip to fill; the list only grows, so a steady frame reuses its blips and their texts.
    MinimapBlip& next_blip();

    WeakRef<SceneObject> target_;
    std::vector<MinimapBlip> blips_;
    std::size_t shown_ = 0;  ///< blips of this frame, at the front of `blips_`
    float heading_degrees_ = 0.0f;
    bool bad_radius_reported_ = false;
};

}  // namespace hero_city
