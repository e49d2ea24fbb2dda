// The built hero-city program in fresh processes: a recorded run replayed on a fresh data folder prints
// the same account and leaves the same files, and a bad recording is refused before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temporary_folder.h"

namespace hero_city {
namespace {

namespace fs = std::filesystem;

using Finished = ProgramRun;

// A missing file reads as an empty string, because a stream that failed to open yields no
// characters. Callers that must tell a missing file from an empty one check for existence
// separately. Binary mode keeps the comparison byte for byte.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Members initialise in declaration order, so `temporary_` has to stay above `root_`, which is
// bound to its path.
class ReplayProcess : public ::testing::Test {
protected:
    TemporaryFolder temporary_{"process"};
    const std::string& root_ = temporary_.path();

    /// Runs hero-city with `args` (no shell: each is one argument), its output kept in files.
    Finished hero_city(const std::vector<std::string>& args) {
        const std::string out_path = root_ + "/out-" + std::to_string(runs_) + ".txt";
        // The counter moves on only here, after the output name has used it, so one run's two
        // files share a number: out-0 with err-0, then out-1 with err-1.
        const std::string err_path = root_ + "/err-" + std::to_string(runs_++) + ".txt";
        std::vector<std::string> words{HERO_CITY_EXECUTABLE};
        words.insert(words.end(), args.begin(), args.end());
        return run_program(words, out_path, err_path);
    }

    // GoogleTest builds a new fixture for each test, so numbering restarts at 0 in a new folder.
    int runs_ = 0;
};

TEST_F(ReplayProcess, AReplayOnAFreshDataFolderPrintsTheSameAccountAndLeavesTheSameFiles) {
    const struct {
        const char* what;
        std::vector<std::string> flags;
    } runs[] = {
        {"from the splash", {"--autoplay", "--seed", "7", "--max-frames", "900"}},
        {"straight in level 7", {"--autoplay", "--level", "7", "--seed", "3", "--max-frames", "600"}},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.what);
        // These names contain spaces, which is fine because each argument reaches the program
        // whole, without a shell splitting it.
        const std::string recorded = root_ + "/" + r.what + " recorded";
        const std::string replayed = root_ + "/" + r.what + " replayed";
        const std::string recording = root_ + "/" + r.what + ".txt";
        std::vector<std::string> first{"--headless", "--data-dir", recorded, "--record", recording};
        first.insert(first.end(), r.flags.begin(), r.flags.end());

        const Finished original = hero_city(first);
        ASSERT_EQ(original.exit_code, 0) << original.err;
        // Rules out a match between two empty accounts in the comparison below.
        ASSERT_NE(original.out.find("Summary of the run\n"), std::string::npos) << original.out;
        ASSERT_TRUE(fs::is_regular_file(recording));

        // The replay is given no seed, level or autoplay flag, so whatever it needs to match the
        // first run has to come from the recording.
        const Finished replay = hero_city({"--headless", "--data-dir", replayed, "--replay", recording});
        EXPECT_EQ(replay.exit_code, 0) << replay.err;
        EXPECT_EQ(replay.out, original.out);
        for (const char* file : {"/SavedGame.json", "/Preferences.json"}) {
            SCOPED_TRACE(file);
            // Needed beside the contents check, which would take a missing file and an empty one
            // as equal.
            EXPECT_EQ(fs::exists(replayed + file), fs::exists(recorded + file));
            EXPECT_EQ(contents(replayed + file), contents(recorded + file));
        }
    }
}

TEST_F(ReplayProcess, AnOldRecordingReplaysAndAFrameLineItCannotReadIsSaidAndSkipped) {
    // A recording of the first version, written before touches were recorded: Play on the main menu.
    const std::string head = "hero-city input recording 1\nseed 1\nstart splash\nframes 200\n";
    // The click falls on frame 122, and the account is expected to show the new scene at frame
    // 124, which at 60 frames a second is 124 / 60 = 2.07 s.
    const std::string play = "122 click \"Main Menu Canvas/Play Button\"\n";
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // program opens it.
    std::ofstream(root_ + "/old.txt") << head << play << "end\n";
    std::ofstream(root_ + "/damaged.txt") << head << "60 hold Fire Dance\n"
                                          << play << "130x0 hold Jump\nend\n";

    const Finished old =
        hero_city({"--headless", "--data-dir", root_ + "/old", "--replay", root_ + "/old.txt"});
    ASSERT_EQ(old.exit_code, 0) << old.err;
    EXPECT_EQ(old.err, "");
    EXPECT_NE(old.out.find("frame 124 (2.07 s): scene \"LevelSelection\"\n"), std::string::npos) << old.out;

    const std::string damaged_path = root_ + "/damaged.txt";
    const Finished damaged =
        hero_city({"--headless", "--data-dir", root_ + "/damaged", "--replay", damaged_path});
    EXPECT_EQ(damaged.exit_code, 0) << damaged.err;
    const std::string said = "hero-city: recording \"" + damaged_path + "\": ";
    const std::string skipped = ": skipped, so the replay may part from the recorded run\n";
    EXPECT_EQ(damaged.err, said + "line 5: unknown word \"Dance\"" + skipped + said +
                               "line 7: \"130x0\" is no frame or frame stretch" + skipped);
    EXPECT_EQ(damaged.out, old.out) << "the rest of the run plays as it was recorded";
}

TEST_F(ReplayProcess, ABadRecordingIsRefusedWithAClearLineBeforeAnythingRuns) {
    const std::string folder = root_ + "/data";
    // The length is given because the text starts with a zero byte: built from the bare literal,
    // the string would be empty. Two control bytes and seven letters make 9.
    std::ofstream(root_ + "/garbage.txt", std::ios::binary) << std::string("\x00\x01garbage", 9);
    std::ofstream(root_ + "/cut.txt")
        << "hero-city input recording 1\nseed 1\nstart splash\nframes 9\n3 hold Fire\n";
    fs::create_directory(root_ + "/a folder");
    const struct {
        std::string file;
        // The text that follows the quoted path in the error line, so each case brings its own
        // leading space or colon.
        std::string error;
    } cases[] = {
        {root_ + "/garbage.txt",
         " is refused: line 1: not a hero-city input recording (it should begin with \"hero-city input "
         "recording 1\")"},
        {root_ + "/cut.txt",
         " is refused: line 6: the recording ends without its closing \"end\" line: it was cut off"},
        {root_ + "/missing.txt", ": there is no such file"},
        {root_ + "/a folder", ": it is a folder, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Finished f = hero_city({"--headless", "--data-dir", folder, "--replay", c.file});
        EXPECT_EQ(f.exit_code, 2);
        EXPECT_EQ(f.err, "hero-city: recording \"" + c.file + "\"" + c.error + "\n");
        EXPECT_TRUE(f.out.empty());
        // All four cases share this data folder, so a save left by an earlier case would fail the
        // later ones too.
        EXPECT_FALSE(fs::exists(folder + "/SavedGame.json")) << "nothing ran";
    }
}

}  // namespace
}  // namespace hero_city
