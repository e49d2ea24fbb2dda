// The on-screen controls each hero's control group carries: a move stick, a look stick, and a touch
// button for every action that hero uses, so a phone can play every level.
#pragma once
#include <span>
#include <string_view>

#include "platform/core/scene_builder.h"
#include "platform/kits/player_actions.h"

namespace hero_city {

/// The heroes' control sets: hero 1's flight and beam, the shooters' gun and melee (heroes 2 and 3,
/// both control groups), the web heroes' web and climb (heroes 4 and 5).
enum class HeroControlSet : unsigned char { IronMan, Shooter, Spider };

/// One touch button of a set: its action, where it sits and what it shows.
struct TouchButtonLayout {
    Action action = Action::Jump;
    ActionAxes place;  ///< the middle, fractions of the screen from bottom-left
    ActionAxes size;   ///< full width and height, fractions of the screen
    std::string_view label;
};

/// Where the sticks sit on every set: the move stick bottom left, the look stick bottom right. Radii
/// are fractions of the screen's height.
inline constexpr ActionAxes kMoveStickPlace{0.15f, 0.25f};
inline constexpr float kMoveStickRadius = 0.18f;
inline constexpr ActionAxes kLookStickPlace{0.85f, 0.22f};
inline constexpr float kLookStickRadius = 0.15f;

/// The buttons of `set`, in the order they are built.
std::span<const TouchButtonLayout> touch_buttons_of(HeroControlSet set);

/// Builds the set under `group` (the hero's control group object): "Move Stick", "Look Stick", and a
/// "<label> Button" with its `Button` and `TouchButton` for each button of the set.
void add_hero_touch_controls(SceneBuilder& b, SceneObject& group, HeroControlSet set);

}  // namespace hero_city
