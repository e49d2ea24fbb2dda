// The headless boot on a real data folder: first run, second run, damaged and edited save files.
#include "app/headless_boot.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "platform/core/world.h"
#include "platform/services/device.h"

namespace hero_city {
namespace {

namespace fs = std::filesystem;

// The text holds the whole line, prefix included, because has_line compares complete lines. The
// valid-file test also searches for it with find, to show that no reset took place.
constexpr const char* kWarning = "warning: Save file modification detected, Resetting your progress !";

/// SHA-256 as lower-case hex, computed here rather than through the game's own digest service.
std::string sha256_hex(const std::string& text) {
    // The buffer has room for the longest digest OpenSSL can produce. EVP_Digest reports the
    // length it really wrote, 32 bytes for SHA-256, and the loop stops there, so the unset tail is
    // not read.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        // The high half of the byte goes first: 0x3f gives '3' and then 'f'. The 32 bytes thus
        // become 64 characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

// Spaces, key order and the missing newline after the closing brace all matter here. The tests
// compare whole files with this text byte for byte, and the digest is taken over it too.
std::string save_text(int level, int coins, const std::string& hash) {
    return "{\n    \"Level\": " + std::to_string(level) + ",\n    \"Coins\": " + std::to_string(coins) +
           ",\n    \"hashOfSaveData\": \"" + hash + "\"\n}";
}

/// A save file as the game writes it: the digest is taken over the same text with an empty digest.
std::string valid_save(int level, int coins) {
    // The inner call builds the text to hash, the outer one the same text with the digest filled
    // in. Both need the same level and coins, or the digest no longer fits the values beside it.
    return save_text(level, coins, sha256_hex(save_text(level, coins, "")));
}

// gtest creates a new fixture object for each test, so each test starts with an empty folder of
// its own and sees no save file of another test.
class HeadlessBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hero-city-boot-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
        // `pattern` holds the real path only afterwards. A fatal failure here stops gtest from
        // running the test body with an empty folder_.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    struct Run {
        int exit_code = -1;
        std::string output;
    };
    // Runs one boot in the test's folder and captures what it reports. A second call meets the
    // files that the first one left, which is how the tests imitate a second start of the game.
    Run boot() {
        std::ostringstream out;
        const int code = run_headless(HeadlessOptions{folder_, 1}, out);
        return Run{code, out.str()};
    }
    std::string save_path() const { return folder_ + "/SavedGame.json"; }
    std::string bad_path() const { return save_path() + ".bad"; }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // following boot() reads the file. Earlier content is replaced, which lets the loops reuse one
    // path.
    void put(const std::string& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }
    // A file that cannot be opened gives an empty string, just like an empty file. Where the
    // difference matters, a test has to check for existence as well.
    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The newline put in front lets the first line match too. Since the match ends at a newline,
    // "Progress: Level 1, Coins 0" is not found in "Progress: Level 1, Coins 05", and a last line
    // without its newline does not count.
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
    // The expected digest comes from sha256_hex, so this comparison fails if the game changes its
    // layout or the way it computes the digest.
    EXPECT_EQ(contents(save_path()), valid_save(1, 0));

    const Run second = boot();
    EXPECT_EQ(second.exit_code, 0) << second.output;
    EXPECT_TRUE(has_line(second.output, "info: Game Load Successful --> " + save_path())) << second.output;
    // Finding the load message is not enough: a boot that made a new game first and then loaded it
    // could print that as well.
    EXPECT_EQ(second.output.find("New Game Creation"), std::string::npos) << second.output;
    EXPECT_FALSE(fs::exists(bad_path()));
}

TEST_F(HeadlessBootTest, KeepsUnlockedProgressOfAValidFile) {
    // Level 7 and 250 coins differ from the 1 and 0 of a new game, so a silent reset would show in
    // the progress line.
    put(save_path(), valid_save(7, 250));
    const Run run = boot();
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(has_line(run.output, "Progress: Level 7, Coins 250")) << run.output;
    EXPECT_EQ(run.output.find(kWarning), std::string::npos) << run.output;
}

TEST_F(HeadlessBootTest, EditedOrDamagedFilesResetAndAreKeptAsBad) {
    std::string edited = valid_save(3, 0);
    // The text `"Level": 3` is 10 characters long, which is the count replaced. The result is
    // still well-formed JSON, but its digest belongs to level 3, so the digest alone gives the
    // edit away.
    edited.replace(edited.find("\"Level\": 3"), 10, "\"Level\": 12");
    // The first 20 characters of the truncated file end two spaces into the "Coins" line. The
    // garbage starts with a zero byte, so its length of 12 (5 bytes and 7 letters) is given;
    // without it the string would come out empty.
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
        // From the second case on, this overwrites the fresh save of the pass before. The .bad
        // file of that pass is still there too, so the last check of the loop also shows that an
        // older .bad is replaced by the newer one.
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
    // A damaged file is reset and the boot still returns 0; a save that cannot be read gives 1. No
    // .bad appears either, because nothing was set aside.
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("Progress is kept in memory only"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_directory(save_path()));
    EXPECT_FALSE(fs::exists(bad_path()));
}

TEST_F(HeadlessBootTest, WhatIsNoRegularFileIsLeftAloneWithoutBlockingOrBeingFollowed) {
    // The word "notes" is what the loop searches for in the output: it would turn up there if the
    // boot followed the link and showed the file.
    put(folder_ + "/private.txt", "the player's own notes");
    struct NotAFileCase {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, which is why the folder
        // is passed as a parameter. An ASSERT inside such a lambda leaves the lambda alone, not
        // the test.
        void (*make)(const std::string& at, const std::string& folder);
        const char* error;
    };
    const NotAFileCase cases[] = {
        {"a named pipe, which a blocking open would wait on for ever",
         [](const std::string& at, const std::string&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "it is a named pipe, not a regular file"},
        {"a link to another file of the player's",
         [](const std::string& at, const std::string& folder) {
             fs::create_symlink(folder + "/private.txt", at);
         },
         "it is a symbolic link, which is not followed"},
        {"a link to an endless device",
         [](const std::string& at, const std::string&) { fs::create_symlink("/dev/zero", at); },
         "it is a symbolic link, which is not followed"},
    };
    ::alarm(20);  // a boot that blocks ends the test program instead of hanging the suite
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        // What the last pass made has to go first, since mkfifo and create_symlink fail on a path
        // that is taken. For a link this removes the link, not its target.
        fs::remove(save_path(), ignored);
        c.make(save_path(), folder_);
        // symlink_status describes the link itself. Plain status would follow it and report the
        // regular file or the device behind it, and the comparison after the boot would miss a
        // replaced link.
        const fs::file_type type = fs::symlink_status(save_path()).type();

        const Run run = boot();

        EXPECT_EQ(run.exit_code, 1) << run.output;
        EXPECT_TRUE(
            has_line(run.output, "error: Could not read the save file " + save_path() + ": " + c.error +
                                     ". It is left as it is; progress of this run is kept in memory only."))
            << run.output;
        EXPECT_TRUE(has_line(run.output, "Progress: Level 1, Coins 0")) << run.output;
        EXPECT_EQ(run.output.find("notes"), std::string::npos) << run.output;
        EXPECT_EQ(fs::symlink_status(save_path()).type(), type) << "left as it was";
        // Asking through symlink_status also finds a dangling link at this path, which exists() on
        // the path alone would report as absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(bad_path())));
    }
    ::alarm(0);
    EXPECT_EQ(contents(folder_ + "/private.txt"), "the player's own notes");
}

TEST_F(HeadlessBootTest, APipeAtThePreferencePathNeitherBlocksTheStartNorIsReplaced) {
    const std::string prefs = folder_ + "/Preferences.json";
    // Nothing has the pipe open for writing, so an ordinary open for reading would wait here. The
    // alarm turns such a wait into a failure.
    ASSERT_EQ(::mkfifo(prefs.c_str(), 0600), 0);
    ::alarm(20);  // a boot that blocks ends the test program instead of hanging the suite
    const Run run = boot();
    ::alarm(0);
    // Unreadable preferences are reported as an error but do not change the exit code, unlike an
    // unreadable save file, which gives 1.
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(
        has_line(run.output, "error: Preference file " + prefs +
                                 " cannot be read (it is a named pipe, not a regular file); started with "
                                 "no preferences and will leave the file as it is"))
        << run.output;
    EXPECT_EQ(fs::symlink_status(prefs).type(), fs::file_type::fifo);
    EXPECT_EQ(contents(save_path()), valid_save(1, 0)) << "the save file is not held up by the preferences";
}

TEST_F(HeadlessBootTest, AHugeDamagedFileIsKeptAsBadWithoutBeingReadOrCopied) {
    // Sparse: a gibibyte on paper, no disk space and no time to make.
    const int fd = ::open(save_path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // 1 << 30 is 1073741824, the size the warning must quote, and 1024 times the limit of 1048576
    // bytes. Starting from an off_t keeps the shift in the type that ftruncate takes.
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
    ::close(fd);
    struct stat before {};
    ASSERT_EQ(::stat(save_path().c_str(), &before), 0);

    const Run run = boot();

    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(
        has_line(run.output, "warning: Save file " + save_path() +
                                 " is no save file the game wrote: it is 1073741824 bytes long, more than "
                                 "the 1048576 a file may have"))
        << run.output;
    EXPECT_TRUE(has_line(run.output, kWarning)) << run.output;
    EXPECT_EQ(contents(save_path()), valid_save(1, 0));
    struct stat kept {};
    ASSERT_EQ(::stat(bad_path().c_str(), &kept), 0);
    // A copy would have an inode number of its own. The same number as before the boot means the
    // .bad name leads to the very file that was damaged.
    EXPECT_EQ(kept.st_ino, before.st_ino) << "the damaged file itself, by a second name";
}

TEST_F(HeadlessBootTest, ShowsABoundedPartOfALongSaveFile) {
    // Accepted: only the values count, and a long run of spaces changes none.
    const std::string padded = valid_save(4, 0) + std::string(100000, ' ');
    put(save_path(), padded);

    const Run run = boot();

    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(has_line(run.output, "Progress: Level 4, Coins 0")) << run.output;
    const std::string shown = padded.substr(0, kShownSaveFileBytes);
    // This needs kShownSaveFileBytes to be smaller than the padded text; otherwise the unsigned
    // subtraction would wrap round to a huge count.
    EXPECT_NE(run.output.find(shown + "\n[" + std::to_string(padded.size() - kShownSaveFileBytes) +
                              " more bytes of the save file not shown]\n"),
              std::string::npos);
    // The limit covers the whole report, so the cut part cannot slip out through some other
    // message either.
    EXPECT_LT(run.output.size(), 2 * kShownSaveFileBytes);
}

TEST_F(HeadlessBootTest, ControlCharactersOfTheSaveFileAreShownEscaped) {
    // A damaged file stays as it is when no copy of it can be kept (a folder is in the copy's place),
    // and is shown: its escape sequences must not reach the terminal.
    const std::string damaged = "{\"Level\": 3\x1b]0;owned\x07\r\n\t";
    put(save_path(), damaged);
    fs::create_directory(bad_path());

    const Run run = boot();

    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_EQ(contents(save_path()), damaged);
    // ESC, BEL and carriage return each become four visible characters, such as \x1b, while
    // newline and tab pass unchanged. The final newline is the one that ends the shown text.
    EXPECT_NE(run.output.find("{\"Level\": 3\\x1b]0;owned\\x07\\x0d\n\t\n"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.output.find('\r'), std::string::npos);
}

TEST_F(HeadlessBootTest, DataFolderIsTheOneGivenOrTheXdgOneAndAnEmptyOneIsRefused) {
    const std::string home = folder_ + "/home";
    fs::create_directory(home);
    struct FolderCase {
        const char* why;
        // The optional keeps two cases apart: no value selects the default folder, an empty string
        // is refused.
        std::optional<std::string> given;
        bool ok;
        std::string expected;  ///< the folder, or the error text
    };
    const FolderCase cases[] = {
        {"given", folder_ + "/given", true, folder_ + "/given"},
        {"left out", std::nullopt, true, home + "/.local/share/hero-city"},
        {"given empty: never the player's real folder by mistake", std::string(), false,
         "--data-dir is empty; give a folder, or leave the option out to use the default data folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The environment comes in as arguments, with null for a variable that is not set. The
        // default folder therefore lands under the test's own "home" and not under that of whoever
        // runs the test.
        const Result<std::string> folder = prepare_data_folder(c.given, nullptr, home.c_str());
        ASSERT_EQ(folder.ok(), c.ok);
        EXPECT_EQ(c.ok ? folder.value() : folder.error(), c.expected);
        // In the refused case `expected` is the error text, which names no folder, so is_directory
        // gives false, just as `ok` is.
        EXPECT_EQ(fs::is_directory(c.expected), c.ok);
    }
    EXPECT_EQ(prepare_data_folder(std::nullopt, nullptr, nullptr).error(),
              "no data folder: XDG_DATA_HOME is not set and HOME is not set; give a folder with --data-dir");
}

TEST_F(HeadlessBootTest, ADataFolderThatCannotBeMadeLeavesNothingBehind) {
    // Common Linux file systems allow 255 bytes in one name, so 300 letters make the last part
    // impossible while "made" and "then" could be created. The last check shows that they were
    // not.
    const std::string wanted = folder_ + "/made/then/" + std::string(300, 'n');
    const Result<std::string> folder = prepare_data_folder(wanted, nullptr, nullptr);
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error(),
              "cannot use the data folder " + wanted + ": cannot look at it: File name too long");
    EXPECT_FALSE(fs::exists(folder_ + "/made"));
}

/// Asks the device to quit in frame `quit_in_frame` and counts the frames it saw.
class QuitInFrame final : public Component {
public:
    std::uint64_t quit_in_frame = 3;
    // The scene sets this before the first update, which uses it without a null check. The counter
    // it points to has to outlive the run.
    int* frames_seen = nullptr;
    void update() override {
        // Counting comes before the quit, so the frame that asks for the end is counted as well.
        ++*frames_seen;
        if (world().frame_count() == quit_in_frame) world().context().device().quit();
    }
};

TEST_F(HeadlessBootTest, AQuitEndsTheRunAfterTheFrameThatAskedForIt) {
    int frames_seen = 0;
    HeadlessOptions options{folder_, 1};
    // 600 frames are far more than the 3 expected, so an early end can be put down to the quit and
    // not to the frame limit.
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
