// The headless boot on a real data folder: first run, second run, damaged and edited save files.
#include "app/headless_boot.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/core/world.h"
#include "platform/services/device.h"

namespace hero_city {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWarning = "warning: Save file modification detected, Resetting your progress !";

/// SHA-256 as lower-case hex, computed here rather than through the game's own digest service.
std::string sha256_hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

std::string save_text(int level, int coins, const std::string& hash) {
    return "{\n    \"Level\": " + std::to_string(level) + ",\n    \"Coins\": " + std::to_string(coins) +
           ",\n    \"hashOfSaveData\": \"" + hash + "\"\n}";
}

/// A save file as the game writes it: the digest is taken over the same text with an empty digest.
std::string valid_save(int level, int coins) {
    return save_text(level, coins, sha256_hex(save_text(level, coins, "")));
}

class HeadlessBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hero-city-boot-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    struct Run {
        int exit_code = -1;
        std::string output;
    };
    Run boot() {
        std::ostringstream out;
        const int code = run_headless(HeadlessOptions{folder_, 1}, out);
        return Run{code, out.str()};
    }
    std::string save_path() const { return folder_ + "/SavedGame.json"; }
    std::string bad_path() const { return save_path() + ".bad"; }
    void put(const std::string& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool has_line(const std::string& output, const std::string& line) {
        return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
    }

    std::string folder_;
};

TEST_F(HeadlessBootTest, FirstRunCreatesTheSaveFileAndTheSecondLoadsIt) {
    const Run first = boot();
    EXPECT_EQ(first.exit_code, 0) << first.output;
    EXPECT_TRUE(has_line(first.output, "Save file: " + save_path())) << first.output;
    EXPECT_TRUE(has_line(first.output, "info: New Game Creation Successful --> " + save_path()))
        << first.output;
    EXPECT_TRUE(has_line(first.output, "Progress: Level 1, Coins 0")) << first.output;
    EXPECT_EQ(contents(save_path()), valid_save(1, 0));

    const Run second = boot();
    EXPECT_EQ(second.exit_code, 0) << second.output;
    EXPECT_TRUE(has_line(second.output, "info: Game Load Successful --> " + save_path())) << second.output;
    EXPECT_EQ(second.output.find("New Game Creation"), std::string::npos) << second.output;
    EXPECT_FALSE(fs::exists(bad_path()));
}

TEST_F(HeadlessBootTest, KeepsUnlockedProgressOfAValidFile) {
    put(save_path(), valid_save(7, 250));
    const Run run = boot();
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(has_line(run.output, "Progress: Level 7, Coins 250")) << run.output;
    EXPECT_EQ(run.output.find(kWarning), std::string::npos) << run.output;
}

TEST_F(HeadlessBootTest, EditedOrDamagedFilesResetAndAreKeptAsBad) {
    std::string edited = valid_save(3, 0);
    edited.replace(edited.find("\"Level\": 3"), 10, "\"Level\": 12");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a hand-edited level", edited},
        {"a truncated file", valid_save(3, 0).substr(0, 20)},
        {"an array", "[]"},
        {"binary garbage", std::string("\x00\xff\xfe\x7f\x80garbage", 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        put(save_path(), c.text);
        const Run run = boot();
        EXPECT_EQ(run.exit_code, 0) << run.output;
        EXPECT_TRUE(has_line(run.output, kWarning)) << run.output;
        EXPECT_TRUE(has_line(run.output, "info: Game Load Successful --> " + save_path())) << run.output;
        EXPECT_TRUE(has_line(run.output, "Progress: Level 1, Coins 0")) << run.output;
        EXPECT_EQ(contents(save_path()), valid_save(1, 0));
        EXPECT_EQ(contents(bad_path()), c.text);
    }
}

TEST_F(HeadlessBootTest, AnUnreadableSaveFileIsLeftAloneAndTheRunSaysSo) {
    // A folder where the file should be cannot be read as a file, even by root.
    fs::create_directory(save_path());
    const Run run = boot();
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("Progress is kept in memory only"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_directory(save_path()));
    EXPECT_FALSE(fs::exists(bad_path()));
}

/// Asks the device to quit in frame `quit_in_frame` and counts the frames it saw.
class QuitInFrame final : public Component {
public:
    std::uint64_t quit_in_frame = 3;
    int* frames_seen = nullptr;
    void update() override {
        ++*frames_seen;
        if (world().frame_count() == quit_in_frame) world().context().device().quit();
    }
};

TEST_F(HeadlessBootTest, AQuitEndsTheRunAfterTheFrameThatAskedForIt) {
    int frames_seen = 0;
    HeadlessOptions options{folder_, 1};
    options.frames = 600;
    options.prepare = [&frames_seen](World& world) {
        world.register_scene("Quits", [&frames_seen](SceneBuilder& b) {
            b.object("Quitter").add_component<QuitInFrame>().frames_seen = &frames_seen;
        });
        world.load_scene("Quits");
    };
    std::ostringstream out;
    EXPECT_EQ(run_headless(options, out), 0) << out.str();
    // The scene is built in frame 1, so its script sees frames 1 to 3.
    EXPECT_EQ(frames_seen, 3);
    EXPECT_TRUE(has_line(out.str(), "Quit asked in frame 3: the run ended after it")) << out.str();
    EXPECT_TRUE(has_line(out.str(), "Progress: Level 1, Coins 0")) << out.str();
}

}  // namespace
}  // namespace hero_city
