// The settings a desktop player changes in the window: keys (pick an action, press its new key),
// volume and fullscreen. Every change is kept in the preference file at once.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "app/desktop_prefs.h"

namespace hero_city {

class Log;
class PreferenceStore;

/// Main thread only. Holds references to `prefs` and `log`, which must outlive it.
class DesktopSettings {
public:
    /// Reads the player's settings from `prefs` (bad values: defaults, with a warning on `log`).
    DesktopSettings(PreferenceStore& prefs, Log& log);

    const DesktopPrefs& prefs() const { return prefs_; }

    bool is_open() const { return open_; }
    void open() { open_ = true; }
    /// Closes the panel; a rebinding waiting for its key is given up.
    void close();

    /// The row the keyboard is on (Up and Down move it, Return rebinds it), so the keys can be set
    /// without a mouse.
    std::size_t selected_slot() const { return selected_; }
    /// Moves the selection `steps` rows down (up when negative), round the ends.
    void move_selection(int steps);
    /// The next key offered binds `slot`; a slot out of range does nothing.
    void begin_rebind(std::size_t slot);
    /// The slot waiting for its new key; none when no rebinding waits.
    std::optional<std::size_t> waiting_slot() const { return waiting_; }
    /// A key the player pressed while the panel is open: true when it was taken as the waiting slot's
    /// new key. Escape gives the rebinding up (and takes no slot).
    bool offer_key(Key key);
    /// Every key back on its default, and the file holding none of them.
    void reset_keys();
    /// The other slots on the same key as `slot`, by their labels ("Fire, Beam"); empty when none.
    std::string conflicts_of(std::size_t slot) const;

    /// 0 to 100; values past either end count as that end.
    void set_volume(int percent);
    void set_fullscreen(bool fullscreen);
    /// What the player left the window at, to be opened at next time.
    void set_window_size(int width, int height);

private:
    PreferenceStore& store_;
    DesktopPrefs prefs_;
    bool open_ = false;
    std::optional<std::size_t> waiting_;
    std::size_t selected_ = 0;
};

}  // namespace hero_city
