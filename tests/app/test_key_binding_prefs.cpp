// The player's keys in the preference file: each key kept as a number that never changes, bad
// numbers falling back to the slot's default with a warning, and a file holding only what was chosen.
#include "app/key_binding_prefs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/services/preference_store.h"
#include "support/test_services.h"

namespace hero_city {
namespace {

// Walks every key by its index and checks both directions: no two keys share a number, and each
// number leads back to the key it came from. Without the first, one binding could come back as
// another.
TEST(KeyBindingPrefs, EveryKeyIsKeptAsItsOwnNumberAndComesBack) {
    std::set<int> codes;
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        const Key key = static_cast<Key>(k);
        SCOPED_TRACE(key_name(key));
        const int code = stored_key_code(key);
        // insert reports false in second when the number is already in the set, which is how a
        // duplicate is noticed.
        EXPECT_TRUE(codes.insert(code).second) << "two keys kept as " << code;
        EXPECT_EQ(key_from_stored_code(code), key);
    }
}

TEST(KeyBindingPrefs, KeysWithACharacterAreKeptAsThatCharacter) {
    // These numbers are in players' preference files, so changing one would make an old file bind
    // a different key. Keys without a character get numbers from 256 up, above the range of a
    // byte.
    const struct {
        Key key;
        int code;
    } keys[] = {{Key::A, 'A'},         {Key::H, 'H'},     {Key::Z, 'Z'},       {Key::Alpha0, '0'},
                {Key::Alpha9, '9'},    {Key::Space, ' '}, {Key::Return, '\r'}, {Key::Escape, 27},
                {Key::LeftShift, 256}, {Key::Mouse1, 262}};
    for (const auto& k : keys) {
        SCOPED_TRACE(key_name(k.key));
        EXPECT_EQ(stored_key_code(k.key), k.code);
    }
    // The invalid numbers include near misses: lower-case 'a' although 'A' is a key, 255 just
    // below Left Shift's 256, and 263 just above the right mouse button's 262.
    for (const int no_key : {0, -1, int{'a'}, 255, 263, 100000})
        EXPECT_FALSE(key_from_stored_code(no_key)) << no_key;
}

TEST(KeyBindingPrefs, ThePanelNamesKeysAsAPlayerKnowsThem) {
    const struct {
        Key key;
        const char* label;
    } keys[] = {{Key::H, "H"},
                {Key::Alpha1, "1"},
                {Key::Alpha9, "9"},
                {Key::Space, "Space"},
                {Key::UpArrow, "Up"},
                {Key::LeftShift, "Left Shift"},
                {Key::Mouse0, "Left mouse button"},
                {Key::Mouse1, "Right mouse button"}};
    for (const auto& k : keys)
        EXPECT_EQ(key_label(k.key), k.label) << key_name(k.key);
}

TEST(KeyBindingPrefs, SlotsNameEveryActionAndDirectionOnce) {
    std::set<std::string> keys;
    for (const BindingSlot& slot : binding_slots()) {
        EXPECT_FALSE(slot.label.empty());
        // 12 is the length of "Desktop.Key.", the prefix that keeps these entries apart from
        // others such as "Coins" in the same file.
        EXPECT_EQ(slot.pref_key.substr(0, 12), "Desktop.Key.") << "clear of the game's own keys";
        EXPECT_TRUE(keys.insert(std::string(slot.pref_key)).second) << slot.pref_key;
    }
    KeyBindings b;
    // A slot number is the action's own value for the actions, and the directions follow from
    // kActionCount on.
    EXPECT_EQ(bound_key(b, static_cast<std::size_t>(Action::Beam)), Key::H);
    EXPECT_EQ(bound_key(b, static_cast<std::size_t>(Action::Web)), Key::L);
    EXPECT_EQ(bound_key(b, kActionCount), Key::W) << "move forward follows the actions";
    EXPECT_EQ(bound_key(b, kBindingSlotCount - 1), Key::DownArrow) << "look down is last";
    // bound_key hands out a reference, so assigning to it changes the bindings themselves. Three
    // places after forward is right, as the next check confirms.
    bound_key(b, kActionCount + 3) = Key::K;
    EXPECT_EQ(b.right, Key::K);
}

TEST(KeyBindingPrefs, StoredKeysAreReadBackAndBadOnesKeepTheirDefault) {
    TestServiceOptions options;
    // 75 is 'K' and 73 is 'I'. The other entries go wrong in different ways: 9999 and -4 are
    // integers that match no key, and "Up" is no integer at all.
    options.files = {{test_preference_path(), R"({
    "Coins": 400,
    "Desktop.Key.Beam": 75,
    "Desktop.Key.Fire": 261,
    "Desktop.Key.Web": 9999,
    "Desktop.Key.Jump": -4,
    "Desktop.Key.Forward": "Up",
    "Desktop.Key.LookUp": 73
})"}};
    TestContext t(options);
    const KeyBindings keys = load_key_bindings(t.prefs(), t.log());
    EXPECT_EQ(keys.buttons[static_cast<std::size_t>(Action::Beam)], Key::K);
    EXPECT_EQ(keys.buttons[static_cast<std::size_t>(Action::Fire)], Key::Mouse0);
    EXPECT_EQ(keys.look_up, Key::I);
    EXPECT_EQ(keys.buttons[static_cast<std::size_t>(Action::Web)], Key::L) << "9999 is no key";
    EXPECT_EQ(keys.buttons[static_cast<std::size_t>(Action::Jump)], Key::Space) << "-4 is no key";
    EXPECT_EQ(keys.forward, Key::W) << "a text is dropped by the store";
    EXPECT_EQ(keys.buttons[static_cast<std::size_t>(Action::Melee)], Key::Mouse1) << "absent";
    const std::vector<std::string> warnings = t.log().texts(LogLevel::Warning);
    // The store complains first, about the text entry and the copy it kept, and then the loader
    // about the numbers that are no key. Jump is named before Web although the file has them the
    // other way round, so the order does not follow the file. The absent Melee key gives no
    // warning.
    const std::vector<std::string> expected = {
        "Preference \"Desktop.Key.Forward\" in /data/Preferences.json is a string, not an integer; dropped "
        "it",
        "Preference file /data/Preferences.json had entries that were dropped; kept a copy as "
        "/data/Preferences.json.bad",
        "Key binding \"Desktop.Key.Jump\" is -4, which is no key; Jump / fly up stays on Space",
        "Key binding \"Desktop.Key.Web\" is 9999, which is no key; Web stays on L",
    };
    EXPECT_EQ(warnings, expected);
}

TEST(KeyBindingPrefs, TheFileHoldsOnlyKeysOffTheirDefault) {
    TestContext t;
    // An older choice for Web is already stored. The bindings saved below have Web on its default,
    // so saving must delete this entry and not just leave it out.
    t.prefs().set_int("Desktop.Key.Web", 'W');
    KeyBindings keys;
    keys.buttons[static_cast<std::size_t>(Action::Beam)] = Key::K;
    keys.left = Key::Q;
    store_key_bindings(t.prefs(), keys);
    // No key is stored as -1, so getting it back as the fallback means the entry is absent.
    EXPECT_EQ(t.prefs().get_int("Desktop.Key.Beam", -1), 'K');
    EXPECT_EQ(t.prefs().get_int("Desktop.Key.Left", -1), 'Q');
    EXPECT_EQ(t.prefs().get_int("Desktop.Key.Web", -1), -1) << "back on its default: removed";
    EXPECT_EQ(t.prefs().get_int("Desktop.Key.Fire", -1), -1);
    EXPECT_EQ(load_key_bindings(t.prefs(), t.log()).left, Key::Q);
}

// The result lists the other slots on the same key in rising order and leaves out the slot that
// was asked about.
TEST(KeyBindingPrefs, ConflictsAreTheOtherSlotsOnTheSameKey) {
    KeyBindings keys;
    EXPECT_TRUE(binding_conflicts(keys, 0).empty()) << "the defaults share no key";
    const std::size_t beam = static_cast<std::size_t>(Action::Beam);
    keys.buttons[beam] = Key::W;
    keys.look_up = Key::W;
    // Beam and look up are moved onto W, where forward already is. Asking about Beam gives forward
    // (kActionCount) and look up (kActionCount + 6); asking about forward gives Beam and look up.
    EXPECT_EQ(binding_conflicts(keys, beam), (std::vector<std::size_t>{kActionCount, kActionCount + 6}));
    EXPECT_EQ(binding_conflicts(keys, kActionCount), (std::vector<std::size_t>{beam, kActionCount + 6}));
    EXPECT_TRUE(binding_conflicts(keys, static_cast<std::size_t>(Action::Web)).empty());
}

}  // namespace
}  // namespace hero_city
