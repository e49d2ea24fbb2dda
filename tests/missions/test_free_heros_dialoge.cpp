// The hero-freed dialog's praise line: chosen by "Counts" when the dialog first shows, typed once,
// silently.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "missions/free_heros_dialoge.h"
#include "platform/audio/audio_source.h"
#include "platform/services/preference_store.h"
#include "platform/ui/text_label.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

const char* const kPraise = "Good Job!!! Fly towards next position, help other fellows";
// Counted by hand, spaces and punctuation included, so it must change together with kPraise. The
// tests wait 2 * 57 = 114 frames, enough to type the whole line.
constexpr int kPraiseLetters = 57;

/// A scene holding the dialog "Hero Freed": label, audio source and the script with a sound and a
/// pause of 0 (two frames per letter). `shown` false makes the dialog start hidden.
void load_dialog(TestWorld& w, bool shown) {
    w.load_scene("Dialogs", [shown](SceneBuilder& b) {
        SceneObject& o = b.object("Hero Freed");
        o.set_active(shown);
        o.add_component<TextLabel>();
        o.add_component<AudioSource>();
        auto& dialog = o.add_component<FreeHerosDialoge>();
        dialog.letterPause = 0.0f;
        // A clip is assigned so that the empty audio log means something: without one, silence
        // would prove nothing.
        dialog.sound = std::make_shared<const AudioClip>(AudioClip{"Key Click", 0.1f});
    });
}

std::string shown_text(TestWorld& w) { return w.find_any("Hero Freed")->get_component<TextLabel>()->text; }

long call_lines(TestWorld& w) {
    const auto texts = w.log_texts(LogLevel::Info);
    return std::count(texts.begin(), texts.end(), "call");
}

TEST(FreeHerosDialoge, PraisesOnlyAtThreeSixAndNineAndPlaysNothing) {
    struct CountsCase {
        int counts;
        bool praise;
    };
    // 4 lies just past a praised count, and 12 and 15 show that the rule is not simply every
    // multiple of three.
    const CountsCase cases[] = {{0, false}, {3, true},   {4, false},  {6, true},
                                {9, true},  {12, false}, {15, false}, {-3, false}};
    for (const CountsCase& c : cases) {
        SCOPED_TRACE("Counts " + std::to_string(c.counts));
        TestWorld w;
        // Has to come before the scene loads, because the dialog picks its line when it first
        // shows.
        w.prefs().set_int("Counts", c.counts);
        load_dialog(w, true);
        w.step_frames(2 * kPraiseLetters);
        EXPECT_EQ(shown_text(w), c.praise ? kPraise : "");
        EXPECT_EQ(call_lines(w), c.praise ? 1 : 0);
        EXPECT_TRUE(w.audio().events().empty()) << "the dialog has a sound and never plays it";
    }
}

TEST(FreeHerosDialoge, ReadsCountsWhenFirstShownAndTypesOnlyOnce) {
    TestWorld w;
    load_dialog(w, false);
    // Written while the dialog is still hidden, so the praise for 6 must come from a read made at
    // the first showing, not at scene load.
    w.prefs().set_int("Counts", 6);
    w.find_any("Hero Freed")->set_active(true);
    // The first letter arrives on the very first frame, ahead of the two-frame rhythm.
    w.step_frames(1);
    EXPECT_EQ(shown_text(w), "G");
    w.step_frames(2 * kPraiseLetters);
    EXPECT_EQ(shown_text(w), kPraise);

    w.find("Hero Freed")->set_active(false);
    // 4 earns no praise, so the full line still standing afterwards shows that a second showing
    // leaves the text alone.
    w.prefs().set_int("Counts", 4);
    w.find_any("Hero Freed")->set_active(true);
    w.step_frames(2 * kPraiseLetters);
    EXPECT_EQ(shown_text(w), kPraise) << "shown again, the dialog neither clears nor retypes";
    EXPECT_EQ(call_lines(w), 1);
}

}  // namespace
}  // namespace hero_city
