// Choosing the minimap's target, following it, and placing the markers around it.
#include "kits/minimap/minimap_view.h"

#include <cmath>

#include "kits/minimap/minimap_icon.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

}  // namespace

void MinimapView::choose_target(int index) {
    if (index < 0 || index >= static_cast<int>(targets.size())) {
        world().log().error("Minimap '", object().name(), "' has no target ", index, " (", targets.size(),
                            " targets)");
        target_.reset();
        return;
    }
    target_ = targets[static_cast<std::size_t>(index)];
    if (target_.is_none())
        world().log().error("Minimap '", object().name(), "' target ", index, " is not set");
}

void MinimapView::late_update() {
    shown_ = 0;
    heading_degrees_ = 0.0f;
    const SceneObject* followed = target_.get();
    if (followed == nullptr) return;
    object().set_position(followed->position() + Vec3{0.0f, height, 0.0f});
    place_markers(*followed);
}

void MinimapView::place_markers(const SceneObject& centre) {
    if (!(world_radius > 0.0f) || !(map_radius > 0.0f)) {
        if (!bad_radius_reported_)
            world().log().error("Minimap '", object().name(),
                                "' needs a world_radius and a map_radius above 0 in the inspector !");
        bad_radius_reported_ = true;
        return;
    }
    // The heading is the turn of the target's forward about the vertical axis; +Z is north.
    const Vec3 forward = rotate(centre.rotation(), Vec3{0.0f, 0.0f, 1.0f});
    const float heading = turn_with_target ? std::atan2(forward.x, forward.z) : 0.0f;
    heading_degrees_ = heading * kDegreesPerRadian;
    const float c = std::cos(heading);
    const float s = std::sin(heading);
    const float scale = map_radius / world_radius;
    const Vec3 at = centre.position();
    const World* own_world = &world();
    // Room for every marker in play, so the hero walking into a crowd grows no list mid-level.
    blips_.reserve(MinimapIcon::in_play().size());
    for (const MinimapIcon* icon : MinimapIcon::in_play()) {
        if (!icon->shown()) continue;
        const SceneObject& marked = icon->object();
        if (&marked.world() != own_world || marked.doomed()) continue;
        const Vec3 offset = marked.position() - at;
        // Into the target's frame: its right is +x on the map, its forward +y.
        float x = (offset.x * c - offset.z * s) * scale;
        float y = (offset.x * s + offset.z * c) * scale;
        const float reach = std::sqrt(x * x + y * y);
        const bool beyond = reach > map_radius;
        if (beyond && !icon->pinned) continue;
        if (beyond) {
            x *= map_radius / reach;
            y *= map_radius / reach;
        }
        MinimapBlip& blip = next_blip();
        blip.x = x;
        blip.y = y;
        blip.icon = icon->icon;
        blip.on_edge = beyond;
    }
}

MinimapBlip& MinimapView::next_blip() {
    if (shown_ == blips_.size()) blips_.emplace_back();
    return blips_[shown_++];
}

}  // namespace hero_city
