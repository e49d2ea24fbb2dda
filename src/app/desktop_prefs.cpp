// The desktop's preferences to and from the preference file.
#include "app/desktop_prefs.h"

#include <climits>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/key_binding_prefs.h"
#include "platform/core/log.h"
#include "platform/services/preference_store.h"

namespace hero_city {

namespace {

// Moves the desktop's settings between a DesktopPrefs value and the preference store. Loading
// starts from the struct's defaults and overwrites a field only with a stored value that passes
// its check, so a bad entry costs a warning and the stored number stays as it was. Window, volume
// and keys are written by separate calls, so saving one group leaves the other two untouched in
// the store.
constexpr std::string_view kWidthKey = "Desktop.WindowWidth";
constexpr std::string_view kHeightKey = "Desktop.WindowHeight";
constexpr std::string_view kFullscreenKey = "Desktop.Fullscreen";
constexpr std::string_view kVolumeKey = "Desktop.Volume";
// Passed as the fallback of get_int to tell a missing entry from a stored one; 0 would not do,
// being a legal value for both fullscreen and volume.
constexpr int kAbsent = INT_MIN;

/// A stored number as a warning shows it; "none" for one the file lacks.
std::string stored_text(int value) { return value == kAbsent ? "none" : std::to_string(value); }

}  // namespace

DesktopPrefs DesktopPrefs::load(const PreferenceStore& prefs, Log& log) {
    DesktopPrefs out;
    const int width = prefs.get_int(kWidthKey, kAbsent);
    const int height = prefs.get_int(kHeightKey, kAbsent);
    // One half present is enough to enter the check: a stored width of 1600 with no height is
    // tested as a pair with kAbsent, and the warning then shows "1600xnone". With both missing the
    // defaults stand without a warning.
    if (width != kAbsent || height != kAbsent) {
        // A size is one pair: half of one kept with half of the default would be a window nobody chose.
        if (is_window_size(width, height)) {
            out.window_width = width;
            out.window_height = height;
        } else {
            log.warning("Window size ", stored_text(width), "x", stored_text(height),
                        " in the preferences is no size from 320x240 to 7680x4320; the window opens at ",
                        out.window_width, "x", out.window_height);
        }
    }
    if (const int fullscreen = prefs.get_int(kFullscreenKey, kAbsent); fullscreen != kAbsent) {
        // Other numbers are not read as true: a stored 2 leaves the default and warns.
        if (fullscreen == 0 || fullscreen == 1) {
            out.fullscreen = fullscreen == 1;
        } else {
            log.warning("Fullscreen ", fullscreen,
                        " in the preferences is neither 0 nor 1; the window opens windowed");
        }
    }
    if (const int volume = prefs.get_int(kVolumeKey, kAbsent); volume != kAbsent) {
        if (volume >= 0 && volume <= 100) {
            out.volume_percent = volume;
        } else {
            log.warning("Volume ", volume, " in the preferences is not from 0 to 100; the volume is ",
                        out.volume_percent);
        }
    }
    out.keys = load_key_bindings(prefs, log);
    return out;
}

void DesktopPrefs::store_window(PreferenceStore& prefs) const {
    prefs.set_int(kWidthKey, window_width);
    prefs.set_int(kHeightKey, window_height);
    prefs.set_int(kFullscreenKey, fullscreen ? 1 : 0);
}

void DesktopPrefs::store_volume(PreferenceStore& prefs) const { prefs.set_int(kVolumeKey, volume_percent); }

void DesktopPrefs::store_keys(PreferenceStore& prefs) const { store_key_bindings(prefs, keys); }

}  // namespace hero_city
