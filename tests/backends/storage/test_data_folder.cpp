// Data folder: where XDG puts it, and making it owner-only without hiding what stands in the way.
#include "backends/storage/data_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace hero_city {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Two steps are checked apart: resolve_data_folder works out a path from the two environment
// values, and ensure_folder makes such a path exist on disk. The first takes its values as
// arguments, with null for an unset variable, so the tests leave the real environment alone. The
// second runs against real folders under a temporary root, since its results depend on modes,
// links and errors that the system reports. In both, the exact error text is part of what is
// tested.
struct ResolveCase {
    const char* xdg_data_home;
    const char* home;
    const char* expected;  ///< the folder, or the error text when `ok` is false
    bool ok;
    const char* why;
};

TEST(ResolveDataFolder, FollowsXdgThenHomeAndSaysWhyWhenNeitherWorks) {
    const ResolveCase cases[] = {
        {"/x/data", "/home/p", "/x/data/hero-city", true, "XDG_DATA_HOME wins over HOME"},
        {"/x/data/", "/home/p", "/x/data/hero-city", true, "a trailing slash is not doubled"},
        {"/", nullptr, "/hero-city", true, "the root as XDG_DATA_HOME, HOME unset"},
        {nullptr, "/home/p", "/home/p/.local/share/hero-city", true, "XDG_DATA_HOME unset"},
        {"", "/home/p/", "/home/p/.local/share/hero-city", true, "XDG_DATA_HOME empty, HOME with a slash"},
        {"data", "/home/p", "/home/p/.local/share/hero-city", true, "a relative XDG_DATA_HOME is ignored"},
        {nullptr, nullptr, "no data folder: XDG_DATA_HOME is not set and HOME is not set", false,
         "both unset"},
        {"data", "", "no data folder: XDG_DATA_HOME (\"data\") is not an absolute path and HOME is not set",
         false, "relative XDG_DATA_HOME, empty HOME"},
        {nullptr, "~", "no data folder: XDG_DATA_HOME is not set and HOME (\"~\") is not an absolute path",
         false, "relative HOME"},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.why);
        const Result<std::string> r = resolve_data_folder(c.xdg_data_home, c.home);
        // The check stops the test on a mismatch, because the next line picks value() or error()
        // by the expected outcome and must not ask for the one that is not there.
        ASSERT_EQ(r.ok(), c.ok);
        EXPECT_EQ(c.ok ? r.value() : r.error(), c.expected);
    }
}

// Gives each test a new root folder and a known umask, and undoes both afterwards.
class EnsureFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hero-city-data-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer it is given, so the pattern is a
        // writable string and holds the real path only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Under umask 022 an ordinary mkdir with 0777 gives 0755, so a mode of 0700 shows that
        // ensure_folder asked for it. A stricter umask inherited from the shell, such as 077,
        // would hide the difference. The umask belongs to the whole process, hence the restore in
        // TearDown.
        old_umask_ = ::umask(022);
    }
    void TearDown() override {
        ::umask(old_umask_);
        std::error_code ignored;
        // One test takes write permission away from this folder, which would stop anything inside
        // it from being deleted. Where the folder does not exist, the error is simply dropped.
        fs::permissions(root_ + "/locked", fs::perms::owner_all, ignored);
        fs::remove_all(root_, ignored);
    }

    std::string path(const std::string& name) const { return root_ + "/" + name; }
    // Follows links and masks off the file type, so a folder stored as 040700 yields 0700. A path
    // that cannot be looked at yields 0, which matches none of the modes the tests expect.
    static unsigned mode_of(const std::string& p) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0) return 0;
        return st.st_mode & 07777;
    }

    std::string root_;
    mode_t old_umask_ = 0;
};

TEST_F(EnsureFolderTest, CreatesMissingParentsForTheOwnerOnly) {
    ASSERT_TRUE(ensure_folder(path("a/b/hero-city")).ok());
    for (const char* made : {"a", "a/b", "a/b/hero-city"}) {
        SCOPED_TRACE(made);
        EXPECT_TRUE(fs::is_directory(path(made)));
        EXPECT_EQ(mode_of(path(made)), 0700u);
    }
}

TEST_F(EnsureFolderTest, LeavesFoldersThatAreThereAsTheyAre) {
    fs::create_directory(path("shared"));
    fs::permissions(path("shared"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory_symlink(path("shared"), path("link"));
    // The path with x comes twice on purpose: the first pass creates x, the second finds it there.
    // The doubled and trailing slashes must not count as empty folder names.
    for (const std::string& folder : {path("shared"), path("shared//x/"), path("shared//x/"), path("link")}) {
        SCOPED_TRACE(folder);
        const Status s = ensure_folder(folder);
        EXPECT_TRUE(s.ok()) << s.error();
    }
    EXPECT_EQ(mode_of(path("shared")), 0755u);
    EXPECT_EQ(mode_of(path("shared/x")), 0700u);
}

TEST_F(EnsureFolderTest, WhatStandsInTheWayIsAnErrorThatNamesIt) {
    std::ofstream(path("file")) << "{}";
    // The link itself exists but its target does not, so creating a folder under the link's name
    // fails with "File exists". The check after the loop makes sure the target was not created
    // through the link.
    fs::create_symlink(path("nowhere"), path("dangling"));
    // The wording depends on where the obstacle is: the requested folder is called "it", while a
    // parent in the way is named by its path.
    struct Case {
        std::string folder;
        std::string error;
    };
    const Case cases[] = {
        {path("file"), "it is there and is not a folder"},
        {path("file/hero-city"), path("file") + " is there and is not a folder"},
        {path("dangling"), "cannot create it: File exists"},
        {"", "the folder name is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const Status s = ensure_folder(c.folder);
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error(), c.error);
    }
    EXPECT_FALSE(fs::exists(path("nowhere")));
}

TEST_F(EnsureFolderTest, FailureLeavesNoneOfTheFoldersItMade) {
    fs::create_directory(path("there"));
    // The system refuses a name this long only after the parents above it were made.
    const std::string too_long(300, 'n');
    const Status s = ensure_folder(path("there/new/deeper/" + too_long));
    ASSERT_FALSE(s.ok());
    // The failure comes from looking at the long name, before any attempt to create it, by which
    // time new and deeper have been made and must be removed again.
    EXPECT_EQ(s.error(), "cannot look at it: File name too long");
    EXPECT_TRUE(fs::is_directory(path("there")));
    EXPECT_TRUE(fs::is_empty(path("there"))) << "there/new and there/new/deeper were taken back";
}

TEST_F(EnsureFolderTest, UnwritableParentIsAnError) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder; the system folder case covers root";
    fs::create_directory(path("locked"));
    // Mode 0500 lets the owner list and enter the folder but not add to it, so the walk gets
    // through "locked" and fails at the first new folder, "a", which is the one the error names.
    fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    const Status s = ensure_folder(path("locked/a/hero-city"));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error(), "cannot create " + path("locked/a") + ": Permission denied");
    EXPECT_FALSE(fs::exists(path("locked/a")));
}

TEST(EnsureFolder, FolderTheSystemRefusesIsAnError) {
    // sysfs refuses new folders even to root; anywhere else this path could really be created.
    constexpr long kSysfsMagic = 0x62656572;
    struct statfs fs_info {};
    if (::statfs("/sys", &fs_info) != 0 || fs_info.f_type != kSysfsMagic) GTEST_SKIP() << "no sysfs at /sys";
    const Status s = ensure_folder("/sys/hero-city-test/hero-city");
    ASSERT_FALSE(s.ok());
    // Only the beginning is compared, because the rest is the system's own reason for refusing.
    EXPECT_THAT(s.error(), StartsWith("cannot create /sys/hero-city-test: "));
}

}  // namespace
}  // namespace hero_city
