// Key names and per-frame key transitions.
#include "platform/core/input.h"

namespace hero_city {

namespace {
// Indexed by the numeric value of Key, so the order must match the enum exactly: "Space" is entry
// 36, as is Key::Space. Too few names would still compile and leave empty ones at the end.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "A",       "B",         "C",         "D",          "E",      "F",      "G",      "H",
    "I",       "J",         "K",         "L",          "M",      "N",      "O",      "P",
    "Q",       "R",         "S",         "T",          "U",      "V",      "W",      "X",
    "Y",       "Z",         "Alpha0",    "Alpha1",     "Alpha2", "Alpha3", "Alpha4", "Alpha5",
    "Alpha6",  "Alpha7",    "Alpha8",    "Alpha9",     "Space",  "Return", "Escape", "LeftShift",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Mouse0", "Mouse1",
};
}  // namespace

// The match is exact, case included; `out` stays untouched when nothing matches.
bool key_from_name(std::string_view name, Key& out) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (kKeyNames[i] == name) {
            out = static_cast<Key>(i);
            return true;
        }
    }
    return false;
}

std::string_view key_name(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyCount ? kKeyNames[i] : std::string_view("None");
}

void InputState::advance() {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        // An ignored key reads as up through the step that sees its release, so that release gives
        // no key_up; a press counts again from the following step.
        if (ignored_[i]) {
            ignored_[i] = requested_[i];
            down_[i] = false;
            up_[i] = false;
            held_[i] = false;
            continue;
        }
        // Both transitions compare the request with the previous frame's held_, so held_ must be
        // overwritten last.
        down_[i] = requested_[i] && !held_[i];
        up_[i] = !requested_[i] && held_[i];
        held_[i] = requested_[i];
    }
    motion_x_ = requested_motion_x_;
    motion_y_ = requested_motion_y_;
    requested_motion_x_ = 0.0f;
    requested_motion_y_ = 0.0f;
}

void InputState::ignore_hold_until_released(Key key) {
    const std::size_t i = index(key);
    // A key that is up gets no flag, so its next press counts normally.
    ignored_[i] = requested_[i] || held_[i];
    held_[i] = false;
    down_[i] = false;
    up_[i] = false;
}

}  // namespace hero_city
