/*
 * Translates SDL's key codes and mouse buttons into the game's own through fixed mappings that
 * hold no state; whatever has no counterpart gives nullopt.
 */
#include "backends/desktop/sdl_keys.h"

#include <SDL_mouse.h>

namespace hero_city {

std::optional<Key> game_key(SDL_Keycode code) {
    // SDL's letters and digits are consecutive codes, so an offset is enough: SDLK_c becomes
    // Key::A + 2. Key must keep A to Z and Alpha0 to Alpha9 in unbroken order.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        default:
            return std::nullopt;
    }
}

std::optional<Key> game_button(Uint8 button) {
    if (button == SDL_BUTTON_LEFT) return Key::Mouse0;
    if (button == SDL_BUTTON_RIGHT) return Key::Mouse1;
    return std::nullopt;
}

}  // namespace hero_city
