// Which of the game's keys an SDL key or mouse button is.
#pragma once
#include <SDL_keycode.h>
#include <SDL_stdinc.h>

#include <optional>

#include "platform/core/input.h"

namespace hero_city {

/// The game's key for a key on the keyboard (by its meaning, so a French keyboard's A is A); none for
/// a key the game does not read.
std::optional<Key> game_key(SDL_Keycode code);
/// Left is the fire button (Mouse0), right melee (Mouse1); none for any other button.
std::optional<Key> game_button(Uint8 button);

}  // namespace hero_city
