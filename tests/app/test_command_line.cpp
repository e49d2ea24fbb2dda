// The command line: what each flag asks for, and the clear refusal (exit 2) of bad flags and values.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hero_city {
namespace {

// Runs the parser on `args` as a shell would hand them over. The program name goes in front
// because argument 0 is never read as a flag, so callers list the flags alone. `argv` gets no
// closing null pointer, which leaves the parser the count alone to stop at.
CommandLineParse parse(std::vector<std::string> args) {
    args.insert(args.begin(), "hero-city");
    // These pointers look into the strings of `args`, so the vector must not grow or change once
    // they are taken; that is why the program name is inserted first.
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return parse_command_line(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, GoodFlagsGiveTheRunTheyAskFor) {
    // The values sit on their limits where they can: 18446744073709551615 is 2^64 - 1, which a
    // signed or narrower seed could not hold, and 12 is the highest level accepted.
    const CommandLineParse run =
        parse({"--headless", "--data-dir", "/tmp/x", "--seed", "18446744073709551615", "--autoplay",
               "--level", "12", "--record", "run.txt", "--max-frames", "900", "--quiet"});
    // An assertion that ends the test, because the next line dereferences the optional; the
    // parser's own error is printed with the failure.
    ASSERT_TRUE(run.command) << run.error;
    const CommandLine& c = *run.command;
    EXPECT_EQ(c.mode, CommandLine::Mode::Game);
    EXPECT_EQ(c.data_dir, std::optional<std::string>("/tmp/x"));
    EXPECT_EQ(c.seed, 18446744073709551615u);
    // Kept apart from the value, since `--seed 1` and no seed at all both leave 1 in `seed`.
    EXPECT_TRUE(c.seed_given);
    EXPECT_TRUE(c.autoplay);
    EXPECT_EQ(c.level, 12);
    EXPECT_EQ(c.record_path, "run.txt");
    EXPECT_EQ(c.max_frames, 900u);
    EXPECT_TRUE(c.max_frames_given);
    EXPECT_TRUE(c.quiet);

    // With no other flag, each value must fall back to its default and the matching "given" mark
    // must stay false.
    const CommandLineParse plain = parse({"--headless"});
    ASSERT_TRUE(plain.command) << plain.error;
    EXPECT_EQ(plain.command->level, 0) << "from the splash";
    EXPECT_EQ(plain.command->max_frames, kDefaultMaxFrames);
    EXPECT_FALSE(plain.command->max_frames_given);
    EXPECT_FALSE(plain.command->data_dir) << "the XDG folder";
    EXPECT_EQ(plain.command->seed, 1u);

    // Flags that choose what is run, alone and beside flags they allow: listing the levels accepts
    // a data folder, and a replay may itself be recorded.
    const struct {
        std::vector<std::string> args;
        CommandLine::Mode mode;
    } modes[] = {
        {{"--list-levels"}, CommandLine::Mode::ListLevels},
        {{"--list-levels", "--data-dir", "/tmp/x"}, CommandLine::Mode::ListLevels},
        {{"--ads-demo"}, CommandLine::Mode::AdsDemo},
        {{"--check-save"}, CommandLine::Mode::CheckSave},
        {{"--headless", "--replay", "run.txt", "--record", "again.txt"}, CommandLine::Mode::Game},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.args.front());
        const CommandLineParse p = parse(m.args);
        ASSERT_TRUE(p.command) << p.error;
        EXPECT_EQ(p.command->mode, m.mode);
    }
}

TEST(CommandLine, BadFlagsAndValuesAreRefusedWithAClearLineAndExitTwo) {
    // Numbers are tried just outside their limits, such as levels 0 and 13 for 1 to 12.
    // 99999999999 does not fit in 32 bits and must still get the range message. Seed
    // 18446744073709551616 is 2^64, one too many, and -1 must be refused rather than wrap round to
    // the largest seed.
    const struct {
        std::vector<std::string> args;
        // Compared letter for letter, so rewording a message in the parser means changing its row
        // here.
        const char* error;  ///< the first line of what is printed
    } cases[] = {
        {{"--headless", "--level", "0"}, "hero-city: --level: Value 0 not in range 1 to 12"},
        {{"--headless", "--level", "13"}, "hero-city: --level: Value 13 not in range 1 to 12"},
        {{"--headless", "--level", "x"}, "hero-city: --level: Value x not in range 1 to 12"},
        {{"--headless", "--level", "99999999999"},
         "hero-city: --level: Value 99999999999 not in range 1 to 12"},
        {{"--headless", "--seed", "-1"},
         "hero-city: --seed: Value -1 is no whole number from 0 to 18446744073709551615"},
        {{"--headless", "--seed", "18446744073709551616"},
         "hero-city: --seed: Value 18446744073709551616 is no whole number from 0 to 18446744073709551615"},
        {{"--headless", "--seed", "+5"},
         "hero-city: --seed: Value +5 is no whole number from 0 to 18446744073709551615"},
        {{"--headless", "--max-frames", "0"},
         "hero-city: --max-frames: Value 0 not in range 1 to 1099511627776"},
        {{"--headless", "--max-frames", "-5"},
         "hero-city: --max-frames: Value -5 not in range 1 to 1099511627776"},
        {{"--headless", "--max-frames"},
         "hero-city: --max-frames: 1 required UINT:UINT in [1 - 1099511627776] missing"},
        {{"--headless", "--record", ""}, "hero-city: --record needs a file name"},
        {{"--headless", "--replay", ""}, "hero-city: --replay needs a file name"},
        {{"--headless", "--replay", "a.txt", "--autoplay"}, "hero-city: --autoplay excludes --replay"},
        {{"--headless", "--replay", "a.txt", "--level", "3"}, "hero-city: --level excludes --replay"},
        {{"--headless", "--replay", "a.txt", "--seed", "3"}, "hero-city: --seed excludes --replay"},
        {{"--list-levels", "--level", "3"}, "hero-city: --level excludes --list-levels"},
        {{"--ads-demo", "--data-dir", "/tmp/x"}, "hero-city: --data-dir excludes --ads-demo"},
        {{"--headless", "--bogus"}, "hero-city: The following argument was not expected: --bogus"},
        {{"--windowed", "100x100"},
         "hero-city: --windowed: 100x100 is no size WxH from 320x240 to 7680x4320"},
        {{"--windowed", "1280"}, "hero-city: --windowed: 1280 is no size WxH from 320x240 to 7680x4320"},
        {{"--windowed", "1280x-720"},
         "hero-city: --windowed: 1280x-720 is no size WxH from 320x240 to 7680x4320"},
        {{"--windowed", "x720"}, "hero-city: --windowed: x720 is no size WxH from 320x240 to 7680x4320"},
        {{"--screenshot", "menu.png"}, "hero-city: --screenshot requires --frames"},
        {{"--frames", "3"}, "hero-city: --frames requires --screenshot"},
        {{"--screenshot", "", "--frames", "3"}, "hero-city: --screenshot needs a file name"},
        {{"--screenshot", "a.png", "--frames", "0"},
         "hero-city: --frames: Value 0 not in range 1 to 1000000"},
        {{"--headless", "--windowed", "800x600"}, "hero-city: --headless excludes --windowed"},
        {{"--list-levels", "--screenshot", "a.png", "--frames", "3"},
         "hero-city: --screenshot excludes --list-levels"},
        {{"--headless", "--fullscreen"}, "hero-city: --headless excludes --fullscreen"},
        {{"--fullscreen", "--windowed", "800x600"}, "hero-city: --windowed excludes --fullscreen"},
        {{"--check-save", "--fullscreen"}, "hero-city: --fullscreen excludes --check-save"},
    };
    for (const auto& c : cases) {
        // The whole command line labels a failure, as many rows share their first flag.
        std::string all;
        for (const std::string& a : c.args)
            all += a + " ";
        SCOPED_TRACE(all);
        const CommandLineParse p = parse(c.args);
        EXPECT_FALSE(p.command);
        EXPECT_EQ(p.exit_code, 2);
        // Cuts the message at its first line break, so further lines may follow unchecked. Without
        // a break `find` gives `npos` and `substr` keeps the whole text.
        EXPECT_EQ(p.error.substr(0, p.error.find('\n')), c.error);
        // Normal output stays empty, so a refusal is told through `error` alone.
        EXPECT_TRUE(p.out.empty());
    }
}

TEST(CommandLine, WithoutHeadlessTheGameRunsInAWindow) {
    const CommandLineParse plain = parse({"--autoplay"});
    ASSERT_TRUE(plain.command) << plain.error;
    EXPECT_EQ(plain.command->mode, CommandLine::Mode::Game);
    EXPECT_FALSE(plain.command->headless);
    // The default size is filled in even though no flag gave one; `window_size_given` tells the
    // two apart, so that 1280 x 720 need not override a remembered size.
    EXPECT_EQ(plain.command->window_width, 1280);
    EXPECT_EQ(plain.command->window_height, 720);
    EXPECT_FALSE(plain.command->window_size_given) << "the size the player left the window at";
    EXPECT_FALSE(plain.command->fullscreen);
    EXPECT_TRUE(plain.command->screenshot_path.empty());

    // Fullscreen is no window size, so it must leave `window_size_given` false.
    const CommandLineParse full = parse({"--fullscreen", "--level", "3"});
    ASSERT_TRUE(full.command) << full.error;
    EXPECT_TRUE(full.command->fullscreen);
    EXPECT_FALSE(full.command->window_size_given);

    // `--screenshot` and `--frames` are accepted only together, and 420 lands in
    // `screenshot_frames`, apart from the run's own `max_frames`.
    const CommandLineParse shot =
        parse({"--windowed", "640x360", "--screenshot", "menu.png", "--frames", "420"});
    ASSERT_TRUE(shot.command) << shot.error;
    EXPECT_EQ(shot.command->window_width, 640);
    EXPECT_EQ(shot.command->window_height, 360);
    EXPECT_TRUE(shot.command->window_size_given);
    EXPECT_EQ(shot.command->screenshot_path, "menu.png");
    EXPECT_EQ(shot.command->screenshot_frames, 420u);

    const CommandLineParse headless = parse({"--headless"});
    ASSERT_TRUE(headless.command) << headless.error;
    EXPECT_TRUE(headless.command->headless);
}

// Help gives no command either, yet exits with 0 and its text in `out`. A missing command
// therefore means only that there is nothing to run; the exit code tells help from a refusal.
TEST(CommandLine, HelpPrintsTheFlagsAndEndsWithoutARun) {
    const CommandLineParse help = parse({"--help"});
    EXPECT_FALSE(help.command);
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_TRUE(help.error.empty());
    // Looks for each name anywhere in the text, so the layout and wording of the help can change
    // freely.
    for (const char* flag :
         {"--headless", "--autoplay", "--level", "--seed", "--record", "--replay", "--max-frames",
          "--list-levels", "--quiet", "--data-dir", "--windowed", "--fullscreen"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace hero_city
