// What a desktop player set up around the game, kept in the preference file beside the game's keys:
// the window's size, fullscreen, the volume and the keys.
#pragma once
#include "kits/input/action_map.h"

namespace hero_city {

class Log;
class PreferenceStore;

/// The desktop's own preferences. Every value read is checked: one the game could not use (a window
/// no screen has, a volume past 100) is replaced by its default with a warning, and the file keeps
/// what it had until the player changes that setting.
struct DesktopPrefs {
    int window_width = 1280;  ///< pixels of the window when it is not fullscreen
    int window_height = 720;
    bool fullscreen = false;
    int volume_percent = 100;  ///< the master volume, 0 to 100, over the game's own sound on or off
    KeyBindings keys;

    static DesktopPrefs load(const PreferenceStore& prefs, Log& log);
    /// Writes the window's size and fullscreen.
    void store_window(PreferenceStore& prefs) const;
    void store_volume(PreferenceStore& prefs) const;
    void store_keys(PreferenceStore& prefs) const;
};

}  // namespace hero_city
