// Changing the desktop's settings and keeping them.
#include "app/desktop_settings.h"

#include <algorithm>

#include "app/command_line.h"
#include "app/key_binding_prefs.h"

namespace hero_city {

// Applies the player's changes to a copy of the preferences loaded once at construction, and
// writes the changed group to the store in the same call. Rebinding spans two calls: begin_rebind
// notes the waiting slot and offer_key uses it up with the next key, while close and reset_keys
// drop it.
DesktopSettings::DesktopSettings(PreferenceStore& prefs, Log& log)
    : store_(prefs), prefs_(DesktopPrefs::load(prefs, log)) {}

void DesktopSettings::close() {
    open_ = false;
    waiting_.reset();
}

void DesktopSettings::move_selection(int steps) {
    const int count = static_cast<int>(kBindingSlotCount);
    // The remainder of a negative number is negative in C++, so count is added and the remainder
    // taken again: with 10 rows, one step up from row 0 gives -1, then 9.
    selected_ = static_cast<std::size_t>(((static_cast<int>(selected_) + steps) % count + count) % count);
}

void DesktopSettings::begin_rebind(std::size_t slot) {
    if (slot >= kBindingSlotCount) return;
    waiting_ = slot;
    selected_ = slot;
}

bool DesktopSettings::offer_key(Key key) {
    if (!waiting_) return false;
    const std::size_t slot = *waiting_;
    // Cleared before the Escape test, so one key ends the wait whether it is bound or not.
    waiting_.reset();
    if (key == Key::Escape) return false;
    bound_key(prefs_.keys, slot) = key;
    prefs_.store_keys(store_);
    return true;
}

void DesktopSettings::reset_keys() {
    waiting_.reset();
    prefs_.keys = KeyBindings{};
    prefs_.store_keys(store_);
}

std::string DesktopSettings::conflicts_of(std::size_t slot) const {
    std::string text;
    if (slot >= kBindingSlotCount) return text;
    for (const std::size_t other : binding_conflicts(prefs_.keys, slot)) {
        if (!text.empty()) text += ", ";
        text += binding_slots()[other].label;
    }
    return text;
}

void DesktopSettings::set_volume(int percent) {
    prefs_.volume_percent = std::clamp(percent, 0, 100);
    prefs_.store_volume(store_);
}

void DesktopSettings::set_fullscreen(bool fullscreen) {
    prefs_.fullscreen = fullscreen;
    prefs_.store_window(store_);
}

void DesktopSettings::set_window_size(int width, int height) {
    // A refused size changes neither the copy nor the store, so the last good pair stays.
    if (!is_window_size(width, height)) return;
    prefs_.window_width = width;
    prefs_.window_height = height;
    prefs_.store_window(store_);
}

}  // namespace hero_city
