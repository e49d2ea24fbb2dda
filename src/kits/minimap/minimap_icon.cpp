// Showing and hiding a minimap marker; a removed one stays gone. The markers in play, kept as they
// come and go rather than searched for every frame.
#include "kits/minimap/minimap_icon.h"

#include <memory>
#include <vector>

#include "platform/core/process_static.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

namespace {

struct InPlay {
    std::vector<MinimapIcon*> icons;
};

ProcessStatic<InPlay> in_play_icons;

}  // namespace

void MinimapIcon::show() {
    if (removed_) {
        world().log().warning("Minimap marker of '", object().name(), "' was removed; it is not shown again");
        return;
    }
    hidden_ = false;
}

void MinimapIcon::hide() { hidden_ = true; }

std::span<MinimapIcon* const> MinimapIcon::in_play() {
    if (!in_play_icons) return {};
    return in_play_icons->icons;
}

void MinimapIcon::on_enable() {
    if (!in_play_icons) in_play_icons = std::make_shared<InPlay>();
    std::vector<MinimapIcon*>& icons = in_play_icons->icons;
    slot_ = icons.size();
    icons.push_back(this);
}

void MinimapIcon::on_disable() {
    if (slot_ == kNotInPlay || !in_play_icons) return;
    // The last marker takes this one's place, so leaving costs the same however many are in play.
    std::vector<MinimapIcon*>& icons = in_play_icons->icons;
    icons[slot_] = icons.back();
    icons[slot_]->slot_ = slot_;
    icons.pop_back();
    slot_ = kNotInPlay;
}

}  // namespace hero_city
