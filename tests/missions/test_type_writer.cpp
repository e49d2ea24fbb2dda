// The level briefing: letter by letter in game time with a letter sound, each level's text, hiding
// the panel mid-way, and panels that lack a label or an audio source.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "level/game_manager.h"
#include "missions/type_writer.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/text_label.h"
#include "support/test_world.h"

namespace hero_city {
namespace {

// Plays level briefings in a one-panel scene, stepping whole frames and reading the typed text,
// the letter sounds and the log back from the world. load_briefing sets the level before it loads
// the scene, because the briefing starts in the first frame. That frame has already run when a
// test begins, so letter 1 is on the label and step counts start from there. Each further letter
// takes one frame plus the pause: 16 frames at 0.25 s, 2 at a pause of 0. The log line "call"
// marks a briefing typed to its end, which tells a finished run from a halted one.
const char* const kSoundName = "Key Click";

// The defaults describe a complete panel for level 1; a test names just what differs, often a part
// to leave out.
struct BriefingPanel {
    int level = 1;
    float letter_pause = 0.25f;  ///< 15 frames at 1/60 s, so one letter every 16 frames
    bool pause_authored = true;  ///< false keeps the value a new script has
    bool sound = true;
    bool audio_source = true;
    bool label = true;
};

/// A scene holding "Briefing": a label, an audio source and a TypeWriter, for `panel.level`. The scene
/// is loaded and its first frame, in which the briefing starts, has run.
TypeWriter& load_briefing(TestWorld& w, const BriefingPanel& panel) {
    // The GameManager instance outlives a single test, so the level is set on every load, and
    // before it, since the first frame already types.
    GameManager::Instance().CurrentLevel = panel.level;
    TypeWriter* writer = nullptr;
    w.load_scene("Briefing", [&](SceneBuilder& b) {
        SceneObject& o = b.object("Briefing");
        // The placeholder shows that typing starts from an empty label: the first letter would
        // otherwise read "Authored placeholderY", and a level without a briefing would keep the
        // old text.
        if (panel.label) o.add_component<TextLabel>().text = "Authored placeholder";
        if (panel.audio_source) o.add_component<AudioSource>();
        writer = &o.add_component<TypeWriter>();
        if (panel.pause_authored) writer->letterPause = panel.letter_pause;
        if (panel.sound) writer->sound = std::make_shared<const AudioClip>(AudioClip{kSoundName, 0.1f});
    });
    return *writer;
}

std::string shown_text(TestWorld& w) {
    SceneObject* o = w.find_any("Briefing");
    TextLabel* label = o != nullptr ? o->get_component<TextLabel>() : nullptr;
    return label != nullptr ? label->text : "<no label>";
}

int letter_sounds(TestWorld& w) { return w.audio().count(AudioEventKind::OneShot, kSoundName); }

long call_lines(TestWorld& w) {
    const auto texts = w.log_texts(LogLevel::Info);
    return std::count(texts.begin(), texts.end(), "call");
}

TEST(TypeWriter, TypesOneLetterPerFrameAndPauseWithALetterSoundEach) {
    TestWorld w;
    load_briefing(w, {});
    EXPECT_EQ(shown_text(w), "Y") << "the first letter shows in the frame the briefing starts";
    EXPECT_EQ(letter_sounds(w), 1);
    // Letter 1 shows in frame 1 and letter 2 in frame 17, after 15 frames of pause and one more.
    // These 15 steps end at frame 16, one short.
    w.step_frames(15);
    EXPECT_EQ(shown_text(w), "Y");
    w.step_frames(1);
    EXPECT_EQ(shown_text(w), "Yo");
    EXPECT_EQ(letter_sounds(w), 2);
    w.step_frames(16);
    EXPECT_EQ(shown_text(w), "You");
    EXPECT_EQ(letter_sounds(w), 3);
    EXPECT_EQ(call_lines(w), 0);
}

TEST(TypeWriter, TimeScaleZeroHaltsTypingAfterTheCurrentLetter) {
    TestWorld w;
    load_briefing(w, {});
    w.context().time_scale = 0.0f;
    w.step_frames(300);
    EXPECT_EQ(shown_text(w), "Y");
    EXPECT_EQ(letter_sounds(w), 1);
    w.context().time_scale = 1.0f;
    // Letter 2 now needs 15 frames instead of 16: the one frame of the wait that needs no game
    // time passed during the freeze, while the 0.25 s pause still has all its 15 frames to run.
    w.step_frames(14);
    EXPECT_EQ(shown_text(w), "Y") << "the frozen frames counted nothing towards the pause";
    w.step_frames(1);
    EXPECT_EQ(shown_text(w), "Yo");
}

TEST(TypeWriter, LevelFourAtTheNewScriptsPauseTakes41SecondsAnd41Frames) {
    TestWorld w;
    const TypeWriter& writer = load_briefing(w, {.level = 4, .pause_authored = false});
    EXPECT_EQ(writer.letterPause, 1.0f);
    // Letter k shows in frame 1 + 61 (k - 1): one frame and 60 frames of pause per letter.
    w.step_frames(61 * 40 - 1);
    // Letter 41 is due in frame 1 + 61 * 40 = 2441. Loading ran frame 1 and 2439 more were
    // stepped, so frame 2440 still shows 40 letters.
    EXPECT_EQ(shown_text(w), "Alien Block the Road traffic go and kill");
    w.step_frames(1);
    EXPECT_EQ(shown_text(w), "Alien Block the Road traffic go and kills");
    EXPECT_EQ(letter_sounds(w), 41);
    w.step_frames(60);
    EXPECT_EQ(call_lines(w), 0) << "the last letter's pause is still running";
    // The end follows the last letter at the distance of one more letter, 61 frames, so "call"
    // comes in frame 2502.
    w.step_frames(1);
    EXPECT_EQ(call_lines(w), 1);
}

struct BriefingCase {
    int level;
    const char* text;  ///< empty: nothing is typed
};

TEST(TypeWriter, EachLevelTypesItsOwnBriefingToTheEnd) {
    const BriefingCase cases[] = {
        {1, "You got power to free your super hero fellows. Free them from the evil force"},
        {2,
         "An emergency situation being reported. Enemies surrounded important buildings. Free those "
         "buildings"},
        {3,
         "An external force landed in the nearby town. Inhabitants need your help. Save them from "
         "aliens!!!"},
        {4, "Alien Block the Road traffic go and kills"},
        {5,
         "some enemies being seen to abduct the airplanes and other air crafts airplane or helicopter "
         "being abducted and seen surrounded by flying enemies free the crafts at top roof sides of "
         "buildings by attacking those enemies"},
        {6,
         "Enemies delivering evil cards to aliens, find the vehicles carrying cards and destroy the rides"},
        {7,
         "External powers are trying to take your fellows, Stop the spaceship and destroy it after "
         "getting free your fellow."},
        {8, "  Free Citzen from the evil force they are taking them in the Sea"},
        {9, "Naja!! Some gangster landed in the nearby town. Inhabitants need your help"},
        {10, " Pick the people and drop them at safe point thire are Enemies in the city."},
        {11, " Some Gangster are walking On the Road freely go and shoot them"},
        {12, " Alien SpaceShip flying Over the City and go and shoot down the Alien spaceship "},
        {0, ""},
        {13, ""},
        {-1, ""},
    };
    for (const BriefingCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        TestWorld w;
        load_briefing(w, {.level = c.level, .letter_pause = 0.0f});
        const int letters = static_cast<int>(std::string(c.text).size());
        // A pause of 0 is one frame, so each letter takes two frames.
        w.step_frames(std::max(2 * letters, 5));
        // With n letters the last shows in frame 2n - 1 and "call" follows in frame 2n + 1, just
        // where loading plus 2n steps ends: frames 81 and 83 for level 4's 41 letters. Levels
        // without a text still run 5 frames, and must clear the placeholder without a sound or a
        // "call".
        EXPECT_EQ(shown_text(w), c.text);
        EXPECT_EQ(letter_sounds(w), letters);
        EXPECT_EQ(call_lines(w), letters > 0 ? 1 : 0);
    }
}

TEST(TypeWriter, AfterEachLetterTheLabelShowsTheMessageUpToThatLetter) {
    TestWorld w;
    load_briefing(w, {.level = 5, .letter_pause = 0.0f});
    const std::string message =
        "some enemies being seen to abduct the airplanes and other air crafts airplane or helicopter "
        "being abducted and seen surrounded by flying enemies free the crafts at top roof sides of "
        "buildings by attacking those enemies";
    const TextLabel& label = *w.find("Briefing")->get_component<TextLabel>();
    // The checks come before the step because loading has already typed letter 1. The last pass
    // steps beyond the final letter, so the check after the loop covers the end of typing.
    for (std::size_t letters = 1; letters <= message.size(); ++letters) {
        ASSERT_EQ(shown_text(w), message.substr(0, letters)) << "after letter " << letters;
        // What the window lays the label out for, so the typed lines keep their place.
        ASSERT_EQ(label.layout_text, message) << "after letter " << letters;
        w.step_frames(2);
    }
    EXPECT_EQ(shown_text(w), message);
}

TEST(TypeWriter, LevelEightsTwoLeadingBlanksComeFirst) {
    TestWorld w;
    load_briefing(w, {.level = 8, .letter_pause = 0.0f});
    EXPECT_EQ(shown_text(w), " ");
    w.step_frames(2);
    EXPECT_EQ(shown_text(w), "  ");
    w.step_frames(2);
    EXPECT_EQ(shown_text(w), "  F");
    EXPECT_EQ(letter_sounds(w), 3) << "a blank is a letter like any other";
}

TEST(TypeWriter, HidingThePanelStopsTypingForGoodAndShowingItAgainDoesNotRetype) {
    TestWorld w;
    load_briefing(w, {});
    w.step_frames(16);
    ASSERT_EQ(shown_text(w), "Yo");
    w.find("Briefing")->set_active(false);
    w.step_frames(100);
    w.find_any("Briefing")->set_active(true);
    // At 16 frames a letter, 100 frames would bring six more letters if typing went on, so the
    // unchanged "Yo" shows that it did not.
    w.step_frames(100);
    EXPECT_EQ(shown_text(w), "Yo");
    EXPECT_EQ(letter_sounds(w), 2);
    EXPECT_EQ(call_lines(w), 0);
}

TEST(TypeWriter, LettersFollowWhatOtherCodeWroteAndTheMessageIsReadOnce) {
    TestWorld w;
    TypeWriter& writer = load_briefing(w, {});
    EXPECT_EQ(writer.message, "You got power to free your super hero fellows. Free them from the evil force");
    // A letter is added to whatever the label holds at that moment: "o" after "Z" gives "Zo",
    // where rewriting the typed part would give "Yo".
    w.find("Briefing")->get_component<TextLabel>()->text = "Z";
    writer.message = "Something else";
    w.step_frames(16);
    EXPECT_EQ(shown_text(w), "Zo");
}

TEST(TypeWriter, PanelWithoutALabelIsLoggedAndTypesNothing) {
    TestWorld w;
    load_briefing(w, {.label = false});
    w.step_frames(100);
    // One error in 100 frames: without a label the briefing ends at its start, so no letter sounds
    // although the sound and its source are both there.
    EXPECT_EQ(w.log_texts(LogLevel::Error),
              std::vector<std::string>{"No text label has been found on Briefing for TypeWriter !"});
    EXPECT_EQ(letter_sounds(w), 0);
    EXPECT_EQ(call_lines(w), 0);
}

TEST(TypeWriter, SoundWithoutAnAudioSourceIsLoggedOnceAndTheBriefingTypesSilently) {
    TestWorld w;
    load_briefing(w, {.level = 4, .letter_pause = 0.0f, .audio_source = false});
    w.step_frames(2 * 41);
    EXPECT_EQ(shown_text(w), "Alien Block the Road traffic go and kills");
    // The one-element list means one error for all 41 letters, not one for each; the missing
    // source costs the sound but not the text.
    EXPECT_EQ(
        w.log_texts(LogLevel::Error),
        std::vector<std::string>{"No audio source has been found on Briefing for the sound of TypeWriter !"});
    EXPECT_EQ(call_lines(w), 1);
}

TEST(TypeWriter, NoSoundMeansSilentTypingAndNoComplaint) {
    TestWorld w;
    // The audio source is missing here too, so its absence is an error only when there is a sound
    // to play.
    load_briefing(w, {.level = 4, .letter_pause = 0.0f, .sound = false, .audio_source = false});
    w.step_frames(2 * 41);
    EXPECT_EQ(shown_text(w), "Alien Block the Road traffic go and kills");
    EXPECT_TRUE(w.audio().events().empty());
    EXPECT_TRUE(w.log_texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace hero_city
