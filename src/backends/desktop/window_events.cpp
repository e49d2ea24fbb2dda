// The meaning of each SDL event in the window.
#include "backends/desktop/window_events.h"

#include "backends/desktop/sdl_keys.h"

namespace hero_city {

namespace {

// One-time flags are set on the first press only, since SDL repeats the key-down event while a key
// is held. The window's own keys are reported whatever the routing says; routing decides only
// whether a press becomes held in the game's input.
void translate_key(const SDL_KeyboardEvent& key, const EventRouting& routing, InputState& input,
                   WindowEvents& out) {
    const bool down = key.type == SDL_KEYDOWN;
    const bool first_press = down && key.repeat == 0;
    if (first_press) {
        switch (key.keysym.sym) {
            case SDLK_ESCAPE:
                out.escape_pressed = true;
                break;
            case SDLK_F1:
                out.settings_key = true;
                break;
            case SDLK_F3:
                out.frame_rate_key = true;
                break;
            case SDLK_F11:
                out.fullscreen_key = true;
                break;
            default:
                break;
        }
    }
    const std::optional<Key> game = game_key(key.keysym.sym);
    if (!game) return;
    if (first_press) out.key_pressed = *game;
    // A release goes through even when keys are not the game's; otherwise a key pressed in play
    // and let go after the routing changed would stay held.
    if (!down || routing.keys_to_game) input.set_held(*game, down);
}

void translate_button(const SDL_MouseButtonEvent& button, const EventRouting& routing, InputState& input,
                      WindowEvents& out) {
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    const std::optional<Key> game = game_button(button.button);
    // Releases are handled before the routing is looked at, so a button pressed while the pointer
    // was captured does not stay held once it is free.
    if (!down) {
        if (game) input.set_held(*game, false);
        return;
    }
    // Reported for captured and free pointers alike, unlike the held state below.
    if (game) out.button_pressed = *game;
    if (routing.pointer_captured) {
        if (game) input.set_held(*game, true);
        return;
    }
    // A free pointer's press belongs to the widget under it, or asks for mouse look; it fires nothing.
    if (!routing.pointer_on_widget && button.button == SDL_BUTTON_LEFT) out.view_clicked = true;
}

void translate_window(const SDL_WindowEvent& window, WindowEvents& out) {
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            out.close = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.focus_lost = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.resized = true;
            break;
        default:
            break;
    }
}

}  // namespace

// Flags in `out` are only ever set here, so several events can gather in one WindowEvents, and the
// caller has to start from a fresh one to tell new events from old.
void translate_event(const SDL_Event& event, const EventRouting& routing, InputState& input,
                     WindowEvents& out) {
    switch (event.type) {
        case SDL_QUIT:
            out.close = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            translate_key(event.key, routing, input, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            translate_button(event.button, routing, input, out);
            break;
        case SDL_MOUSEMOTION:
            // Relative motion counts only while the pointer is captured. SDL's y grows downwards,
            // so it is negated and moving the mouse up gives a positive value.
            if (routing.pointer_captured)
                input.move_pointer(static_cast<float>(event.motion.xrel),
                                   static_cast<float>(-event.motion.yrel));
            break;
        case SDL_WINDOWEVENT:
            translate_window(event.window, out);
            break;
        default:
            break;
    }
}

}  // namespace hero_city
