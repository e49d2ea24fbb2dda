// The desktop settings panel drawn with Dear ImGui over the game: each action with its key (press a
// new key to bind it, conflicts shown), reset to defaults, volume and fullscreen.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace hero_city {

/// Draws what it is given and reports what the player did; the settings themselves are kept by the
/// caller. Main thread, between the window's `begin_frame` and `draw_widgets`.
class SettingsPanel {
public:
    struct Row {
        std::string_view label;  ///< the action ("Beam")
        std::string_view key;    ///< its key's name ("H")
        bool waiting = false;    ///< waiting for the new key
        bool selected = false;   ///< the row the keyboard is on
        std::string conflicts;   ///< the other actions on the same key; empty when none
    };
    struct Choice {
        int rebind = -1;  ///< the row the player asked to rebind; -1: none
        bool reset = false;
        bool close = false;
        bool volume_changed = false;
        bool fullscreen_changed = false;
    };

    /// The panel in the middle of a `width` x `height` screen. `volume_percent` and `fullscreen` are
    /// changed in place when the player moves them.
    static Choice draw(std::span<const Row> rows, int& volume_percent, bool& fullscreen, int width,
                       int height);
    /// A button that opens the panel, under the game's pause menu on a `width` x `height` screen; true
    /// when pressed.
    static bool draw_opener(int width, int height);
};

}  // namespace hero_city
