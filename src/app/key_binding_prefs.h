// The player's own keys for the action map, kept in the preference file beside the game's keys.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "kits/input/action_map.h"

namespace hero_city {

class Log;
class PreferenceStore;

/// One row of the key settings: an action of the action map, or one direction of the move or look keys.
struct BindingSlot {
    std::string_view label;     ///< what the settings panel shows
    std::string_view pref_key;  ///< the preference key it is kept under; none of the game's own
};

/// Every action of the action map, then the move and the look keys.
inline constexpr std::size_t kBindingSlotCount = kActionCount + 8;

const std::array<BindingSlot, kBindingSlotCount>& binding_slots();
Key& bound_key(KeyBindings& bindings, std::size_t slot);
Key bound_key(const KeyBindings& bindings, std::size_t slot);

/// The number a key is kept as in the preference file: its character for letters, digits, space,
/// return and escape, and numbers from 256 up for the others. Never changes, whatever the order of
/// `Key`, so a file written by one version of the game binds the same keys in the next.
int stored_key_code(Key key);
/// The key kept as `code`; none when no key is kept as that number.
std::optional<Key> key_from_stored_code(int code);

/// What the settings panel calls `key`: "Left mouse button", "1", "Up", "H".
std::string_view key_label(Key key);

/// The bindings in `prefs`: each slot absent from the file keeps its default; a slot whose number is no
/// key keeps its default too, with a warning on `log` naming the slot.
KeyBindings load_key_bindings(const PreferenceStore& prefs, Log& log);
/// Keeps `bindings` in `prefs`: a slot on its default key is removed from the file, so the file holds
/// only what the player chose.
void store_key_bindings(PreferenceStore& prefs, const KeyBindings& bindings);
/// The other slots bound to the key of `slot`, in slot order.
std::vector<std::size_t> binding_conflicts(const KeyBindings& bindings, std::size_t slot);

}  // namespace hero_city
