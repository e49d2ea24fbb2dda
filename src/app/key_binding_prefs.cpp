// Key bindings to and from the preference file.
#include "app/key_binding_prefs.h"

#include <climits>

#include "platform/core/log.h"
#include "platform/services/preference_store.h"

namespace hero_city {

namespace {

/// Read for a slot the file does not hold; no key is kept as this number.
constexpr int kAbsent = INT_MIN;
/// The first number of the keys that have no character of their own.
constexpr int kFirstNamedKeyCode = 256;

// A row's position is its slot number. The first `kActionCount` rows stand in for `buttons` by
// index and the last eight for the cases of `slot_key`, so moving a row here alone would show one
// label and store another slot's key.
constexpr std::array<BindingSlot, kBindingSlotCount> kSlots = {{
    {"Jump / fly up", "Desktop.Key.Jump"},
    {"Fly down", "Desktop.Key.Descend"},
    {"Sprint", "Desktop.Key.Sprint"},
    {"Fire", "Desktop.Key.Fire"},
    {"Melee", "Desktop.Key.Melee"},
    {"Beam", "Desktop.Key.Beam"},
    {"Web", "Desktop.Key.Web"},
    {"Back", "Desktop.Key.Back"},
    {"Take off / land", "Desktop.Key.Fly"},
    {"Move forward", "Desktop.Key.Forward"},
    {"Move back", "Desktop.Key.Backward"},
    {"Move left", "Desktop.Key.Left"},
    {"Move right", "Desktop.Key.Right"},
    {"Look left", "Desktop.Key.LookLeft"},
    {"Look right", "Desktop.Key.LookRight"},
    {"Look up", "Desktop.Key.LookUp"},
    {"Look down", "Desktop.Key.LookDown"},
}};

/// The keys without a character, in the order of their numbers from `kFirstNamedKeyCode`; new keys go
/// at the end.
constexpr Key kNamedKeys[] = {Key::LeftShift,  Key::UpArrow, Key::DownArrow, Key::LeftArrow,
                              Key::RightArrow, Key::Mouse0,  Key::Mouse1};

// Being a template, it serves const and mutable bindings with one mapping: the returned reference
// is const when `b` is. The slot is not range checked; anything past the last row lands on
// `look_down`.
template <class Bindings>
auto& slot_key(Bindings& b, std::size_t slot) {
    if (slot < kActionCount) return b.buttons[slot];
    // Directions count from 0 after the actions: slot `kActionCount + 3` is case 3, `right`, the
    // row labelled "Move right".
    switch (slot - kActionCount) {
        case 0:
            return b.forward;
        case 1:
            return b.backward;
        case 2:
            return b.left;
        case 3:
            return b.right;
        case 4:
            return b.look_left;
        case 5:
            return b.look_right;
        case 6:
            return b.look_up;
        default:
            return b.look_down;
    }
}

}  // namespace

const std::array<BindingSlot, kBindingSlotCount>& binding_slots() { return kSlots; }

// Refers into the caller's `bindings`, so assigning to the result rebinds the slot.
Key& bound_key(KeyBindings& bindings, std::size_t slot) { return slot_key(bindings, slot); }

Key bound_key(const KeyBindings& bindings, std::size_t slot) { return slot_key(bindings, slot); }

int stored_key_code(Key key) {
    const int k = static_cast<int>(key);
    // Counts from the first letter rather than using the enum's own value, so `Key::C` gives 'A' +
    // 2 = 67 wherever the letters sit in `Key`. This needs A to Z to be consecutive there.
    if (key >= Key::A && key <= Key::Z) return 'A' + (k - static_cast<int>(Key::A));
    if (key >= Key::Alpha0 && key <= Key::Alpha9) return '0' + (k - static_cast<int>(Key::Alpha0));
    switch (key) {
        case Key::Space:
            return ' ';
        case Key::Return:
            return '\r';
        case Key::Escape:
            return 27;
        default:
            break;
    }
    // The number is the key's place in `kNamedKeys`: `DownArrow`, at index 2, gives 258. Inserting
    // a key before it would change what files already hold.
    for (std::size_t i = 0; i < std::size(kNamedKeys); ++i)
        if (kNamedKeys[i] == key) return kFirstNamedKeyCode + static_cast<int>(i);
    // A key with no number gives the same value that loading takes for a missing slot.
    return kAbsent;
}

// Undoes `stored_key_code` range by range: 67 gives back `Key::C`. A key added to one function
// must be added to the other, or it will not survive a save and load.
std::optional<Key> key_from_stored_code(int code) {
    if (code >= 'A' && code <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (code - 'A'));
    if (code >= '0' && code <= '9') return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - '0'));
    if (code == ' ') return Key::Space;
    if (code == '\r') return Key::Return;
    if (code == 27) return Key::Escape;
    // The lower bound is tested first, so the subtraction cannot overflow for a very negative
    // code. With seven named keys 256 to 262 are accepted, and 263 is no key.
    if (code >= kFirstNamedKeyCode && code - kFirstNamedKeyCode < static_cast<int>(std::size(kNamedKeys)))
        return kNamedKeys[code - kFirstNamedKeyCode];
    return std::nullopt;
}

// Gives names of its own to digits, arrows, left shift and the mouse buttons; the other keys fall
// through to `key_name`.
std::string_view key_label(Key key) {
    static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    if (key >= Key::Alpha0 && key <= Key::Alpha9)
        return kDigits[static_cast<int>(key) - static_cast<int>(Key::Alpha0)];
    switch (key) {
        case Key::LeftShift:
            return "Left Shift";
        case Key::UpArrow:
            return "Up";
        case Key::DownArrow:
            return "Down";
        case Key::LeftArrow:
            return "Left";
        case Key::RightArrow:
            return "Right";
        case Key::Mouse0:
            return "Left mouse button";
        case Key::Mouse1:
            return "Right mouse button";
        default:
            return key_name(key);
    }
}

KeyBindings load_key_bindings(const PreferenceStore& prefs, Log& log) {
    KeyBindings bindings;
    for (std::size_t slot = 0; slot < kBindingSlotCount; ++slot) {
        const BindingSlot& s = kSlots[slot];
        // `kAbsent` as the fallback tells a missing slot, which is skipped silently, from a stored
        // number that is no key, which is logged.
        const int code = prefs.get_int(s.pref_key, kAbsent);
        if (code == kAbsent) continue;
        Key& key = bound_key(bindings, slot);
        if (const std::optional<Key> stored = key_from_stored_code(code)) {
            key = *stored;
        } else {
            // `key` has not been written yet, so the name logged is the default that stays in
            // force.
            log.warning("Key binding \"", s.pref_key, "\" is ", code, ", which is no key; ", s.label,
                        " stays on ", key_name(key));
        }
    }
    return bindings;
}

void store_key_bindings(PreferenceStore& prefs, const KeyBindings& bindings) {
    const KeyBindings defaults;
    for (std::size_t slot = 0; slot < kBindingSlotCount; ++slot) {
        const Key key = bound_key(bindings, slot);
        // Going back to the default must delete the entry: merely skipping the write would leave
        // the earlier choice in the file, and the next load would bring it back.
        if (key == bound_key(defaults, slot)) {
            prefs.delete_key(kSlots[slot].pref_key);
        } else {
            prefs.set_int(kSlots[slot].pref_key, stored_key_code(key));
        }
    }
}

// With three slots on one key, asking about any of them returns the other two; the result is empty
// when the key is bound once.
std::vector<std::size_t> binding_conflicts(const KeyBindings& bindings, std::size_t slot) {
    std::vector<std::size_t> others;
    const Key key = bound_key(bindings, slot);
    for (std::size_t other = 0; other < kBindingSlotCount; ++other)
        if (other != slot && bound_key(bindings, other) == key) others.push_back(other);
    return others;
}

}  // namespace hero_city
