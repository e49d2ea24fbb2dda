// The recording file: what a run's input becomes as text, that it reads back the same, and that a bad
// file is refused with the line and the reason instead of being played.
#include "app/input_recording.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace hero_city {
namespace {

namespace fs = std::filesystem;

// Marks each given action as held at its enum index; movement, turn, clicks and touches stay at
// their defaults, so a caller adds just what its frame needs.
FrameInput holding(std::initializer_list<Action> actions) {
    FrameInput input;
    for (Action a : actions)
        input.held[static_cast<std::size_t>(a)] = true;
    return input;
}

/// Four frames of nothing, three frames of walking forward with Fire held, a frame that turns and
/// clicks a button whose name needs escaping, then nothing to the end.
InputRecording sample() {
    InputRecording r;
    r.seed = 42;
    r.start_level = 7;
    // An empty frame gets no line in the text. It moves the frame count on, which is why the first
    // line written for this recording starts at frame 4.
    for (int i = 0; i < 4; ++i)
        r.append({});
    FrameInput walk = holding({Action::Fire});
    walk.move = {0.0f, 1.0f};
    // Three equal frames in a row are joined into one stretch, written as start x length: frames
    // 4, 5 and 6 become "4x3".
    for (int i = 0; i < 3; ++i)
        r.append(walk);
    FrameInput turn_and_click = holding({Action::Beam, Action::Fly});
    turn_and_click.turn = {0.1f, -2.5f};
    turn_and_click.clicks = {"Menu Canvas/Play Button", "Odd \"name\"\\\x1b"};
    r.append(turn_and_click);
    // Trailing empty frames show up only in the "frames" line: 4 + 3 + 1 + 2 gives 10. Without
    // that line a replay could not tell that the run went on after frame 7.
    r.append({});
    r.append({});
    return r;
}

TEST(InputRecording, WritesAReadableVersionedTextThatReadsBackTheSame) {
    const InputRecording r = sample();
    EXPECT_EQ(r.frames, 10u);
    const std::string text = r.to_text();
    // The whole text is compared, so a change to the order of words, the number format or the head
    // breaks this test. Recordings already on disk depend on the same layout.
    EXPECT_EQ(text,
              "hero-city input recording 1\n"
              "seed 42\n"
              "start level 7\n"
              "frames 10\n"
              "4x3 hold Fire move 0 1\n"
              "7 hold Beam Fly turn 0.1 -2.5 click \"Menu Canvas/Play Button\" click \"Odd "
              "\\\"name\\\"\\\\\\x1b\"\n"
              "end\n");
    const Result<InputRecording> back = InputRecording::parse(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), r);
    // Runs two frames past the 10 recorded ones, so asking for input after the end must also give
    // the same answer before and after the round trip.
    for (std::uint64_t frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(back.value().input_at(frame), r.input_at(frame));
    }
    // Frame 5 lies inside the stretch 4 to 6 and has no line of its own, so the lookup has to find
    // the stretch that covers it. Frames 3 and 8 border on written lines and must still be empty.
    EXPECT_EQ(r.input_at(5).move.y, 1.0f);
    EXPECT_EQ(r.input_at(7).clicks.size(), 2u);
    EXPECT_EQ(r.input_at(8), FrameInput{});
    EXPECT_EQ(r.input_at(3), FrameInput{});
}

// Two equal frames would normally be joined, but a stretch repeats its input on every frame it
// covers. The writer therefore gives each frame with a click its own line, even when the next one
// is identical.
TEST(InputRecording, ClicksAreNeverStretchedOverSeveralFrames) {
    InputRecording r;
    FrameInput click;
    click.clicks = {"Play Button"};
    r.append(click);
    r.append(click);
    // "0x2" is how a joined stretch of two frames from frame 0 would begin.
    EXPECT_EQ(r.to_text().find("0x2"), std::string::npos);
    EXPECT_NE(r.to_text().find("\n0 click \"Play Button\"\n1 click \"Play Button\"\n"), std::string::npos);
}

TEST(InputRecording, TouchesAreKeptInTheirOrderAsVersionTwoAndNeverStretched) {
    using Kind = TouchEvent::Kind;
    InputRecording r;
    // The count can be raised directly instead of appending empty frames; the next append then
    // lands on frame 3, as the expected text shows.
    r.frames = 3;  // frames 0 to 2 had nothing
    FrameInput press;
    // A plain press carries no position, so its point stays at the default and no numbers are
    // written for it. A stick press writes the two numbers of its knob after the path.
    press.touches = {{Kind::Press, "Canvas/Iron Man Controls/Beam Button", {}},
                     {Kind::StickPress, "Canvas/Iron Man Controls/Move Stick", {0.25f, -1.0f / 3.0f}}};
    r.append(press);
    FrameInput slide;
    slide.move = {0.0f, 1.0f};
    // The float just above 1.5 is written as 1.5000001 and 2e-7 in exponent form. Both are short
    // decimals that still read back as the same float.
    slide.touches = {
        {Kind::Slide, "Canvas/Iron Man Controls/Move Stick", {std::nextafter(1.5f, 2.0f), 2e-7f}}};
    r.append(slide);
    r.append(slide);
    FrameInput close;
    // A frame may hold clicks and touches together. The click is written first, then the touches
    // in the order they were added: here closing the ad, then the lift, then the release.
    close.clicks = {"Canvas/Pause Button"};
    close.touches = {{Kind::CloseAd, "", {}},
                     {Kind::Lift, "Canvas/Iron Man Controls/Move Stick", {}},
                     {Kind::Release, "Canvas/Iron Man Controls/Beam Button", {}}};
    r.append(close);
    const std::string text = r.to_text();
    // Having touches is what raises the head to version 2. The seed and the start were not set, so
    // the defaults "seed 1" and "start splash" are written.
    EXPECT_EQ(
        text,
        "hero-city input recording 2\n"
        "seed 1\n"
        "start splash\n"
        "frames 7\n"
        "3 press \"Canvas/Iron Man Controls/Beam Button\" stick \"Canvas/Iron Man Controls/Move Stick\" "
        "0.25 -0.33333334\n"
        "4 move 0 1 slide \"Canvas/Iron Man Controls/Move Stick\" 1.5000001 2e-07\n"
        "5 move 0 1 slide \"Canvas/Iron Man Controls/Move Stick\" 1.5000001 2e-07\n"
        "6 click \"Canvas/Pause Button\" close-ad lift \"Canvas/Iron Man Controls/Move Stick\" release "
        "\"Canvas/Iron Man Controls/Beam Button\"\n"
        "end\n");
    const Result<InputRecording> back = InputRecording::parse(text);
    ASSERT_TRUE(back.ok()) << back.error();
    // Parsing can succeed and still leave lines out, so success alone does not show that
    // everything was read.
    EXPECT_TRUE(back.value().skipped_lines().empty());
    EXPECT_EQ(back.value(), r);
    EXPECT_EQ(back.value().input_at(4), slide);
    EXPECT_EQ(back.value().input_at(6).touches, close.touches);

    // The same words read in a version 1 text too, and a run without touches stays version 1.
    const std::string version_two = "hero-city input recording 2\n";
    // The next check cuts this head off by its length and puts a version 1 head in its place,
    // which works only if the text really begins with it.
    ASSERT_EQ(text.substr(0, version_two.size()), version_two);
    EXPECT_EQ(
        InputRecording::parse("hero-city input recording 1\n" + text.substr(version_two.size())).value(), r);
    InputRecording keys_only;
    FrameInput walk;
    walk.move = {0.0f, 1.0f};
    keys_only.append(walk);
    // 28 is the length of the version 1 head line with its line break, so the version number is
    // part of what is compared.
    EXPECT_EQ(keys_only.to_text().substr(0, 28), "hero-city input recording 1\n");
}

TEST(InputRecording, FloatsComeBackBitForBit) {
    InputRecording r;
    FrameInput odd;
    // Hard cases for decimal text: the neighbour of 0.7, a negative number below the smallest
    // normal float, a third, and a large number with a fraction. Writing too few digits would
    // change at least one of them.
    odd.move = {std::nextafter(0.7f, 1.0f), -1e-38f};
    odd.turn = {1.0f / 3.0f, 123456.789f};
    r.append(odd);
    const Result<InputRecording> back = InputRecording::parse(r.to_text());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().input_at(0), odd);
}

TEST(InputRecording, ATextWithABadHeadOrEndIsRefusedWithItsLineAndWhy) {
    const std::string head = "hero-city input recording 1\nseed 1\nstart splash\nframes 10\n";
    const struct {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"empty", "",
         "line 1: not a hero-city input recording (it should begin with \"hero-city input recording 1\")"},
        {"a save file", "{\n    \"Level\": 1\n}\n",
         "line 1: not a hero-city input recording (it should begin with \"hero-city input recording 1\")"},
        {"a later version", "hero-city input recording 3\nseed 1\n",
         "line 1: recording format version \"3\" is not one this game reads (1 or 2)"},
        {"no seed", "hero-city input recording 1\nstart splash\n", "line 2: \"seed ...\" expected"},
        {"a negative seed", "hero-city input recording 1\nseed -1\n",
         "line 2: the seed is no whole number from 0 to 18446744073709551615"},
        {"level 13", "hero-city input recording 1\nseed 1\nstart level 13\n",
         "line 3: start is neither \"splash\" nor \"level 1\" to \"level 12\""},
        {"too many frames", "hero-city input recording 1\nseed 1\nstart splash\nframes 99999999999999\n",
         "line 4: frames is no whole number from 0 to 51840000"},
        {"cut off", head + "3 hold Fire\n",
         "line 6: the recording ends without its closing \"end\" line: it was cut off"},
        {"cut off in a line", head + "3 hold Fi",
         "line 6: the recording ends without its closing \"end\" line: it was cut off"},
        {"text after the end", head + "end\nmore\n", "line 6: text after the closing \"end\""},
        {"Windows line ends", "hero-city input recording 1\r\nseed 1\r\n",
         "line 1: recording format version \"1\\x0d\" is not one this game reads (1 or 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<InputRecording> parsed = InputRecording::parse(c.text);
        ASSERT_FALSE(parsed.ok());
        // The full message is compared, since it is all a player is told about why the file was
        // not played. Unprintable bytes must appear escaped in it: the carriage return of a
        // Windows line end shows as \x0d.
        EXPECT_EQ(parsed.error(), c.error);
    }
}

TEST(InputRecording, AFrameLineThatCannotBeReadIsSkippedWithItsLineAndWhyAndTheRestIsKept) {
    // Around the bad line, a good one before it and one after it, which must both be kept as they are.
    const std::string head = "hero-city input recording 2\nseed 1\nstart splash\nframes 10\n1 hold Jump\n";
    // Frame 8 comes after every case's line. For "9x2" this also shows that a skipped line does
    // not move the reading position: had it done so, frame 8 would be out of order and lost.
    const std::string tail = "8 hold Sprint\nend\n";
    // The reference is the same text without the bad line. Each case must end up equal to it.
    const Result<InputRecording> clean = InputRecording::parse(head + tail);
    ASSERT_TRUE(clean.ok()) << clean.error();
    EXPECT_TRUE(clean.value().skipped_lines().empty());
    // The run has frames 0 to 9 and the head has already used frame 1. So "9x2" would reach frame
    // 10 and is past the run, "1" overlaps, "0" goes backwards, and 2 is the first free frame,
    // which is why the cases about words use it.
    const struct {
        const char* what;
        std::string line;
        const char* why;
    } cases[] = {
        {"past the run", "9x2 hold Fire", "frames from 9 lie past the run's 10 frames"},
        {"out of order", "0 hold Fire", "frame 0 comes out of order"},
        {"overlapping", "1 hold Fire", "frame 1 comes out of order"},
        {"no frame", "hold Fire", "\"hold\" is no frame or frame stretch"},
        {"a stretch of none", "2x0 hold Fire", "\"2x0\" is no frame or frame stretch"},
        {"an unknown action", "2 hold Fly Dance", "unknown word \"Dance\""},
        {"a word of a later game", "2 hold Fly wave \"Hand\"", "unknown word \"wave\""},
        {"hold of nothing", "2 hold", "hold names no action"},
        {"held twice", "2 hold Fire Fire", "action Fire held twice"},
        {"not a number", "2 move 0 x", "move needs two finite numbers"},
        {"not finite", "2 turn inf 0", "turn needs two finite numbers"},
        {"NaN", "2 turn nan 0", "turn needs two finite numbers"},
        {"one number", "2 move 1", "move needs two numbers"},
        {"a bare click", "2 click Play", "click needs a button's path in double quotes"},
        {"an open quote", "2 click \"Play", "a quoted text that is not closed"},
        {"a bad escape", "2 click \"P\\q\"", "an unknown escape in a quoted text"},
        {"an empty path", "2 click \"\"", "click with an empty path"},
        {"a clicking stretch", "2x2 click \"Play\"",
         "a stretch of frames with clicks (a click belongs to one frame)"},
        {"a line of nothing", "2", "a frame line with no input"},
        {"a bare press", "2 press Jump", "press needs a touch control's path in double quotes"},
        {"a release of nothing", "2 release \"\"", "release with an empty path"},
        {"a stick with no knob", "2 stick \"Move Stick\"", "stick needs two numbers"},
        {"a slide off the screen", "2 slide \"Move Stick\" 0 nan", "slide needs two finite numbers"},
        {"a lift with a number", "2 lift \"Move Stick\" 1", "unknown word \"1\""},
        {"a touching stretch", "2x2 close-ad",
         "a stretch of frames with touches (a touch belongs to one frame)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<InputRecording> parsed = InputRecording::parse(head + c.line + "\n" + tail);
        // A bad frame line must not turn the result into an error; it is reported through the
        // skipped lines alone.
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        EXPECT_EQ(parsed.value().skipped_lines(), std::vector<std::string>{std::string("line 6: ") + c.why});
        // The two recordings compare equal although one has a skipped line and the other has none,
        // so the comparison covers the input and leaves the list of skipped lines out.
        EXPECT_EQ(parsed.value(), clean.value()) << "nothing of the bad line, everything of the others";
    }
}

// Limits how much a badly damaged file can put into the list: the first ten reasons are kept and
// one closing entry counts the rest.
TEST(InputRecording, ManySkippedLinesAreSaidUpToTenAndThenCounted) {
    std::string text = "hero-city input recording 1\nseed 1\nstart splash\nframes 100\n";
    for (int i = 0; i < 25; ++i)
        text += std::to_string(i) + " dance\n";
    const Result<InputRecording> parsed = InputRecording::parse(text + "end\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const std::vector<std::string>& said = parsed.value().skipped_lines();
    ASSERT_EQ(said.size(), InputRecording::kMostSkippedLinesSaid + 1);
    EXPECT_EQ(said.front(), "line 5: unknown word \"dance\"");
    EXPECT_EQ(said[9], "line 14: unknown word \"dance\"");
    EXPECT_EQ(said.back(), "and 15 more lines");
}

class RecordingFile : public ::testing::Test {
protected:
    // Must be declared before the reference below, which is bound to the path this object owns;
    // members are initialised in the order of their declaration.
    TemporaryFolder temporary_{"recording"};
    const std::string& folder_ = temporary_.path();
};

TEST_F(RecordingFile, LoadsAWholeFileAndRefusesWhatIsNoRegularFileWithoutFollowingOrBlocking) {
    const std::string path = folder_ + "/run.txt";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path, std::ios::binary) << sample().to_text();
    const Result<InputRecording> loaded = InputRecording::load(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value(), sample());

    // A readable regular file for the link to point at, so the link case is refused for being a
    // link and not for a missing target.
    std::ofstream(folder_ + "/notes.txt") << "the player's own notes";
    const struct {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so the path and the folder
        // are passed in as arguments.
        void (*make)(const std::string& at, const std::string& folder);
        std::string error;
    } cases[] = {
        {"missing", [](const std::string&, const std::string&) {}, "there is no such file"},
        {"a folder", [](const std::string& at, const std::string&) { fs::create_directory(at); },
         "it is a folder, not a regular file"},
        {"a named pipe",
         [](const std::string& at, const std::string&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "it is a named pipe, not a regular file"},
        {"a link",
         [](const std::string& at, const std::string& folder) {
             fs::create_symlink(folder + "/notes.txt", at);
         },
         "it is a symbolic link, which is not followed"},
        {"too long",
         [](const std::string& at, const std::string&) {
             // Extending an empty file with ftruncate gives it the wanted length, one byte over
             // the limit, without writing 64 MiB of data.
             const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kMaxRecordingBytes) + 1), 0);
             ::close(fd);
         },
         "it is 67108865 bytes long, more than the 67108864 a file may have"},
    };
    ::alarm(20);  // a load that blocks ends the test program instead of hanging the suite
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's name doubles as the file name, so the cases do not get in each other's way in
        // the shared folder.
        const std::string at = folder_ + "/" + c.what;
        c.make(at, folder_);
        const Result<InputRecording> refused = InputRecording::load(at);
        ASSERT_FALSE(refused.ok());
        // A file that cannot be taken at all is reported as path and reason. One that was read but
        // not understood says "is refused" and adds the parser's line, as checked below.
        EXPECT_EQ(refused.error(), "recording \"" + at + "\": " + c.error);
    }
    ::alarm(0);

    const std::string garbage = folder_ + "/garbage.txt";
    // The length is given because the text begins with a zero byte; built from the bare literal,
    // the string would be empty.
    std::ofstream(garbage, std::ios::binary) << std::string("\x00\xff junk", 7);
    EXPECT_EQ(
        InputRecording::load(garbage).error(),
        "recording \"" + garbage +
            "\" is refused: line 1: not a hero-city input recording (it should begin with \"hero-city input "
            "recording 1\")");
}

}  // namespace
}  // namespace hero_city
