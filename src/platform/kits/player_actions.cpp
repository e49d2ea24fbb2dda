// The frame's actions and where scripts find them.
#include "platform/kits/player_actions.h"

#include <memory>

#include "platform/core/process_context.h"
#include "platform/core/world.h"

namespace hero_city {

namespace {

constexpr std::array<std::string_view, kActionCount> kActionNames = {
    "Jump", "Descend", "Sprint", "Fire", "Melee", "Beam", "Web", "Back", "Fly",
};

/// The slot's key: its address. The slot holds a pointer it does not own, so the installer's
/// lifetime decides.
constexpr char kSlotKey = 0;

std::shared_ptr<void>& slot(const World& world) { return world.context().static_slot(&kSlotKey); }

}  // namespace

std::string_view action_name(Action action) {
    const auto i = static_cast<std::size_t>(action);
    return i < kActionCount ? kActionNames[i] : std::string_view("None");
}

PlayerActions* PlayerActions::of(const World& world) {
    return static_cast<PlayerActions*>(slot(world).get());
}

void PlayerActions::install(World& world) {
    // An aliasing pointer with no owner: the slot reads this object and never deletes it.
    slot(world) = std::shared_ptr<void>(std::shared_ptr<void>(), this);
}

void PlayerActions::uninstall(World& world) {
    std::shared_ptr<void>& s = slot(world);
    if (s.get() == this) s.reset();
}

void PlayerActions::set_frame(const std::array<bool, kActionCount>& held, ActionAxes move, ActionAxes look) {
    for (std::size_t i = 0; i < kActionCount; ++i) {
        pressed_[i] = held[i] && !held_[i];
        released_[i] = !held[i] && held_[i];
    }
    held_ = held;
    move_ = move;
    look_ = look;
}

}  // namespace hero_city
