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

#include "support/temporary_folder.h"

namespace hero_city {
namespace {

namespace fs = std::filesystem;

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
    for (int i = 0; i < 4; ++i)
        r.append({});
    FrameInput walk = holding({Action::Fire});
    walk.move = {0.0f, 1.0f};
    for (int i = 0; i < 3; ++i)
        r.append(walk);
    FrameInput turn_and_click = holding({Action::Beam, Action::Fly});
    turn_and_click.turn = {0.1f, -2.5f};
    turn_and_click.clicks = {"Menu Canvas/Play Button", "Odd \"name\"\\\x1b"};
    r.append(turn_and_click);
    r.append({});
    r.append({});
    return r;
}

TEST(InputRecording, WritesAReadableVersionedTextThatReadsBackTheSame) {
    const InputRecording r = sample();
    EXPECT_EQ(r.frames, 10u);
    const std::string text = r.to_text();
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
    for (std::uint64_t frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(back.value().input_at(frame), r.input_at(frame));
    }
    EXPECT_EQ(r.input_at(5).move.y, 1.0f);
    EXPECT_EQ(r.input_at(7).clicks.size(), 2u);
    EXPECT_EQ(r.input_at(8), FrameInput{});
    EXPECT_EQ(r.input_at(3), FrameInput{});
}

TEST(InputRecording, ClicksAreNeverStretchedOverSeveralFrames) {
    InputRecording r;
    FrameInput click;
    click.clicks = {"Play Button"};
    r.append(click);
    r.append(click);
    EXPECT_EQ(r.to_text().find("0x2"), std::string::npos);
    EXPECT_NE(r.to_text().find("\n0 click \"Play Button\"\n1 click \"Play Button\"\n"), std::string::npos);
}

TEST(InputRecording, FloatsComeBackBitForBit) {
    InputRecording r;
    FrameInput odd;
    odd.move = {std::nextafter(0.7f, 1.0f), -1e-38f};
    odd.turn = {1.0f / 3.0f, 123456.789f};
    r.append(odd);
    const Result<InputRecording> back = InputRecording::parse(r.to_text());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().input_at(0), odd);
}

TEST(InputRecording, ABadTextIsRefusedWithItsLineAndWhy) {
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
        {"a later version", "hero-city input recording 2\nseed 1\n",
         "line 1: recording format version \"2\" is not the 1 this game reads"},
        {"no seed", "hero-city input recording 1\nstart splash\n", "line 2: \"seed ...\" expected"},
        {"a negative seed", "hero-city input recording 1\nseed -1\n",
         "line 2: the seed is no whole number from 0 to 18446744073709551615"},
        {"level 13", "hero-city input recording 1\nseed 1\nstart level 13\n",
         "line 3: start is neither \"splash\" nor \"level 1\" to \"level 12\""},
        {"too many frames", "hero-city input recording 1\nseed 1\nstart splash\nframes 99999999999999\n",
         "line 4: frames is no whole number from 0 to 51840000"},
        {"cut off", head + "3 hold Fire\n",
         "line 6: the recording ends without its closing \"end\" line: it was cut off"},
        {"past the run", head + "9x2 hold Fire\nend\n", "line 5: frames from 9 lie past the run's 10 frames"},
        {"out of order", head + "5 hold Fire\n4 hold Jump\nend\n", "line 6: frame 4 comes out of order"},
        {"overlapping", head + "2x3 hold Fire\n4 hold Jump\nend\n", "line 6: frame 4 comes out of order"},
        {"no frame", head + "hold Fire\nend\n", "line 5: \"hold\" is no frame or frame stretch"},
        {"a stretch of none", head + "2x0 hold Fire\nend\n", "line 5: \"2x0\" is no frame or frame stretch"},
        {"an unknown action", head + "2 hold Fly Dance\nend\n", "line 5: unknown word \"Dance\""},
        {"hold of nothing", head + "2 hold\nend\n", "line 5: hold names no action"},
        {"held twice", head + "2 hold Fire Fire\nend\n", "line 5: action Fire held twice"},
        {"not a number", head + "2 move 0 x\nend\n", "line 5: move needs two finite numbers"},
        {"not finite", head + "2 turn inf 0\nend\n", "line 5: turn needs two finite numbers"},
        {"NaN", head + "2 turn nan 0\nend\n", "line 5: turn needs two finite numbers"},
        {"one number", head + "2 move 1\nend\n", "line 5: move needs two numbers"},
        {"a bare click", head + "2 click Play\nend\n",
         "line 5: click needs a button's path in double quotes"},
        {"an open quote", head + "2 click \"Play\nend\n", "line 5: a quoted text that is not closed"},
        {"a bad escape", head + "2 click \"P\\q\"\nend\n", "line 5: an unknown escape in a quoted text"},
        {"an empty path", head + "2 click \"\"\nend\n", "line 5: click with an empty path"},
        {"a clicking stretch", head + "2x2 click \"Play\"\nend\n",
         "line 5: a stretch of frames with clicks (a click belongs to one frame)"},
        {"a line of nothing", head + "2\nend\n", "line 5: a frame line with no input"},
        {"text after the end", head + "end\nmore\n", "line 6: text after the closing \"end\""},
        {"Windows line ends", "hero-city input recording 1\r\nseed 1\r\n",
         "line 1: recording format version \"1\\x0d\" is not the 1 this game reads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<InputRecording> parsed = InputRecording::parse(c.text);
        ASSERT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error(), c.error);
    }
}

class RecordingFile : public ::testing::Test {
protected:
    TemporaryFolder temporary_{"recording"};
    const std::string& folder_ = temporary_.path();
};

TEST_F(RecordingFile, LoadsAWholeFileAndRefusesWhatIsNoRegularFileWithoutFollowingOrBlocking) {
    const std::string path = folder_ + "/run.txt";
    std::ofstream(path, std::ios::binary) << sample().to_text();
    const Result<InputRecording> loaded = InputRecording::load(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value(), sample());

    std::ofstream(folder_ + "/notes.txt") << "the player's own notes";
    const struct {
        const char* what;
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
        const std::string at = folder_ + "/" + c.what;
        c.make(at, folder_);
        const Result<InputRecording> refused = InputRecording::load(at);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error(), "recording \"" + at + "\": " + c.error);
    }
    ::alarm(0);

    const std::string garbage = folder_ + "/garbage.txt";
    std::ofstream(garbage, std::ios::binary) << std::string("\x00\xff junk", 7);
    EXPECT_EQ(
        InputRecording::load(garbage).error(),
        "recording \"" + garbage +
            "\" is refused: line 1: not a hero-city input recording (it should begin with \"hero-city input "
            "recording 1\")");
}

}  // namespace
}  // namespace hero_city
