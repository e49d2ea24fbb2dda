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

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ReplayProcess : public ::testing::Test {
protected:
    TemporaryFolder temporary_{"process"};
    const std::string& root_ = temporary_.path();

    /// Runs hero-city with `args` (no shell: each is one argument), its output kept in files.
    Finished hero_city(const std::vector<std::string>& args) {
        const std::string out_path = root_ + "/out-" + std::to_string(runs_) + ".txt";
        const std::string err_path = root_ + "/err-" + std::to_string(runs_++) + ".txt";
        std::vector<std::string> words{HERO_CITY_EXECUTABLE};
        words.insert(words.end(), args.begin(), args.end());
        return run_program(words, out_path, err_path);
    }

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
        const std::string recorded = root_ + "/" + r.what + " recorded";
        const std::string replayed = root_ + "/" + r.what + " replayed";
        const std::string recording = root_ + "/" + r.what + ".txt";
        std::vector<std::string> first{"--headless", "--data-dir", recorded, "--record", recording};
        first.insert(first.end(), r.flags.begin(), r.flags.end());

        const Finished original = hero_city(first);
        ASSERT_EQ(original.exit_code, 0) << original.err;
        ASSERT_NE(original.out.find("Summary of the run\n"), std::string::npos) << original.out;
        ASSERT_TRUE(fs::is_regular_file(recording));

        const Finished replay = hero_city({"--headless", "--data-dir", replayed, "--replay", recording});
        EXPECT_EQ(replay.exit_code, 0) << replay.err;
        EXPECT_EQ(replay.out, original.out);
        for (const char* file : {"/SavedGame.json", "/Preferences.json"}) {
            SCOPED_TRACE(file);
            EXPECT_EQ(fs::exists(replayed + file), fs::exists(recorded + file));
            EXPECT_EQ(contents(replayed + file), contents(recorded + file));
        }
    }
}

TEST_F(ReplayProcess, ABadRecordingIsRefusedWithAClearLineBeforeAnythingRuns) {
    const std::string folder = root_ + "/data";
    std::ofstream(root_ + "/garbage.txt", std::ios::binary) << std::string("\x00\x01garbage", 9);
    std::ofstream(root_ + "/cut.txt")
        << "hero-city input recording 1\nseed 1\nstart splash\nframes 9\n3 hold Fire\n";
    fs::create_directory(root_ + "/a folder");
    const struct {
        std::string file;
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
        EXPECT_FALSE(fs::exists(folder + "/SavedGame.json")) << "nothing ran";
    }
}

}  // namespace
}  // namespace hero_city
