// The settings panel's part that is not drawing: rebinding a key (pick the slot, press the key),
// giving a rebinding up, reset to defaults, conflicts, and every change kept in the preference file.
#include "app/desktop_settings.h"

#include <gtest/gtest.h>

#include "app/key_binding_prefs.h"
#include "platform/services/preference_store.h"
#include "support/test_services.h"

namespace hero_city {
namespace {

// An action's number serves both as its index in the key table and as its slot in the panel. Slots
// from kActionCount on lie past the actions; the first of them is Move forward.
constexpr std::size_t kBeam = static_cast<std::size_t>(Action::Beam);
constexpr std::size_t kFire = static_cast<std::size_t>(Action::Fire);

// offer_key answers true only when a slot was waiting and took the key. Taking it ends the wait,
// so the J offered afterwards changes nothing.
TEST(DesktopSettings, APressedKeyBindsTheWaitingSlotAndIsKept) {
    TestContext t;
    DesktopSettings settings(t.prefs(), t.log());
    EXPECT_FALSE(settings.offer_key(Key::K)) << "nothing waits";
    settings.begin_rebind(kBeam);
    EXPECT_EQ(settings.waiting_slot(), kBeam);
    EXPECT_TRUE(settings.offer_key(Key::K));
    EXPECT_FALSE(settings.waiting_slot());
    EXPECT_EQ(settings.prefs().keys.buttons[kBeam], Key::K);
    // The -1 is what get_int returns for an absent entry. Reading 'K' shows that the binding
    // reached the store as the letter's character code, with no separate save call.
    EXPECT_EQ(t.prefs().get_int("Desktop.Key.Beam", -1), 'K');
    EXPECT_FALSE(settings.offer_key(Key::J)) << "one key per rebinding";
    EXPECT_EQ(settings.prefs().keys.buttons[kBeam], Key::K);
}

// Beam's H and Fire's left mouse button are the default keys, so finding them afterwards shows
// that neither way out altered a binding.
TEST(DesktopSettings, EscapeOrClosingGivesTheRebindingUp) {
    TestContext t;
    DesktopSettings settings(t.prefs(), t.log());
    settings.open();
    settings.begin_rebind(kBeam);
    EXPECT_FALSE(settings.offer_key(Key::Escape));
    EXPECT_FALSE(settings.waiting_slot());
    EXPECT_EQ(settings.prefs().keys.buttons[kBeam], Key::H);
    settings.begin_rebind(kFire);
    settings.close();
    EXPECT_FALSE(settings.is_open());
    EXPECT_FALSE(settings.offer_key(Key::K));
    EXPECT_EQ(settings.prefs().keys.buttons[kFire], Key::Mouse0);
    // Slots run from 0 to kBindingSlotCount - 1, so the count itself is the first number out of
    // range, and asking for it must leave nothing waiting.
    settings.begin_rebind(kBindingSlotCount);
    EXPECT_FALSE(settings.waiting_slot()) << "no such slot";
}

TEST(DesktopSettings, ConflictsNameTheOtherActionsAndResetClearsThem) {
    TestContext t;
    DesktopSettings settings(t.prefs(), t.log());
    settings.begin_rebind(kBeam);
    settings.offer_key(Key::W);
    settings.begin_rebind(kFire);
    settings.offer_key(Key::W);
    // Three slots now share W, as Move forward holds it by default. The slot asked about is left
    // out of its own list, and Fire comes before Beam below although Beam was rebound first, so
    // the order is not that of the rebinding.
    EXPECT_EQ(settings.conflicts_of(kBeam), "Fire, Move forward");
    EXPECT_EQ(settings.conflicts_of(kActionCount), "Fire, Beam");
    EXPECT_EQ(settings.conflicts_of(static_cast<std::size_t>(Action::Web)), "");
    settings.reset_keys();
    EXPECT_EQ(settings.conflicts_of(kBeam), "");
    EXPECT_EQ(settings.prefs().keys.buttons[kBeam], Key::H);
    // Reset removes the stored entries instead of writing the default keys over them, hence the -1
    // fallback.
    EXPECT_EQ(t.prefs().get_int("Desktop.Key.Beam", -1), -1);
    EXPECT_EQ(t.prefs().get_int("Desktop.Key.Fire", -1), -1);
}

// The selection wraps at both ends: one step back from 0 gives the last slot, and two steps on
// from there pass 0 and reach 1. Starting a rebinding moves the selection to that slot as well.
TEST(DesktopSettings, TheKeyboardMovesRoundTheRows) {
    TestContext t;
    DesktopSettings settings(t.prefs(), t.log());
    EXPECT_EQ(settings.selected_slot(), 0u);
    settings.move_selection(-1);
    EXPECT_EQ(settings.selected_slot(), kBindingSlotCount - 1);
    settings.move_selection(2);
    EXPECT_EQ(settings.selected_slot(), 1u);
    settings.begin_rebind(kBeam);
    EXPECT_EQ(settings.selected_slot(), kBeam);
}

// Volume is clamped, 140 to 100 and -5 to 0, whereas a window size out of bounds is refused whole
// and the last good one stays.
TEST(DesktopSettings, VolumeFullscreenAndWindowSizeAreKeptWithinBounds) {
    TestContext t;
    DesktopSettings settings(t.prefs(), t.log());
    settings.set_volume(140);
    EXPECT_EQ(t.prefs().get_int("Desktop.Volume", -1), 100);
    settings.set_volume(-5);
    EXPECT_EQ(settings.prefs().volume_percent, 0);
    settings.set_window_size(1000, 700);
    settings.set_window_size(100, 700);
    EXPECT_EQ(t.prefs().get_int("Desktop.WindowWidth", -1), 1000) << "no screen has a window 100 wide";
    EXPECT_EQ(t.prefs().get_int("Desktop.WindowHeight", -1), 700);
    settings.set_fullscreen(true);
    EXPECT_EQ(t.prefs().get_int("Desktop.Fullscreen", -1), 1);
    EXPECT_TRUE(settings.prefs().fullscreen);
}

}  // namespace
}  // namespace hero_city
