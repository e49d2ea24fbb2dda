// What an SDL event means to the game in a window: a key or button of the game held or let go, mouse
// look, or news for the window itself (closed, focus lost, resized, its own keys).
#pragma once
#include <SDL_events.h>

#include <functional>
#include <optional>

#include "platform/core/input.h"

namespace hero_city {

/// What the window learnt from one poll's events, beside what it handed the game's keys.
struct WindowEvents {
    bool close = false;       ///< the close button, or the desktop session ending
    bool focus_lost = false;  ///< the window no longer has the keyboard
    bool resized = false;
    bool view_clicked = false;  ///< a press on the view, off every widget, while the pointer was free
    bool escape_pressed = false;
    bool settings_key = false;       ///< F1: the settings panel
    bool frame_rate_key = false;     ///< F3: the frame-rate counter
    bool fullscreen_key = false;     ///< F11
    std::optional<Key> key_pressed;  ///< the last key of the game that went down (repeats left out)
    /// The last mouse button of the game that went down, wherever the pointer was.
    std::optional<Key> button_pressed;
};

/// Where this poll's events go.
struct EventRouting {
    /// False while a panel of the window takes the keys: presses stay off the game, releases still
    /// reach it, so no key stays held behind the panel.
    bool keys_to_game = true;
    /// Mouse look: pointer travel turns the view and the buttons are the game's fire and melee.
    bool pointer_captured = false;
    /// The free pointer is over a widget, whose press it is.
    bool pointer_on_widget = false;
    /// Whether the game's widgets take a press at `x`, `y` (the drawable's pixels from the top-left), as
    /// they would take a finger on a phone: a picture or a dialogue's backdrop as well as a button. The
    /// window asks it of each press of a free pointer; none: only ImGui's own items take presses.
    std::function<bool(float x, float y)> widgets_catch;
};

/// Applies `event` to `input` as `routing` says and notes the window's news in `out`.
void translate_event(const SDL_Event& event, const EventRouting& routing, InputState& input,
                     WindowEvents& out);

}  // namespace hero_city
