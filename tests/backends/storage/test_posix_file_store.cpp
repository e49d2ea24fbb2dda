// POSIX file store in a fresh temporary folder: reads, atomic writes, removal, and stale temporaries.
#include "backends/storage/posix_file_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hero_city {
namespace {

namespace fs = std::filesystem;

class PosixFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "hero-city-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    std::string path(const std::string& name) const { return root_ + "/" + name; }
    void put(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    std::vector<std::string> names_in(const std::string& folder) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string root_;
    PosixFileStore files_;
};

TEST_F(PosixFileStoreTest, MissingFileIsNotFound) {
    const FileRead r = files_.read(path("none.json"));
    EXPECT_EQ(r.status, ReadStatus::NotFound);
    EXPECT_FALSE(files_.exists(path("none.json")));
}

TEST_F(PosixFileStoreTest, WriteCreatesParentsReplacesAndLeavesNoTemporary) {
    const std::string target = path("a/b/SavedGame.json");
    ASSERT_TRUE(files_.write_atomic(target, "first").ok());
    ASSERT_TRUE(files_.write_atomic(target, std::string("sec\0nd", 6)).ok());
    const FileRead r = files_.read(target);
    ASSERT_EQ(r.status, ReadStatus::Ok) << r.error;
    EXPECT_EQ(r.text, std::string("sec\0nd", 6));
    EXPECT_TRUE(files_.exists(target));
    EXPECT_EQ(names_in(path("a/b")), std::vector<std::string>{"SavedGame.json"});
}

TEST_F(PosixFileStoreTest, EmptyAndLargeTextsRoundTrip) {
    const std::string large(1 << 20, 'x');
    for (const std::string& text : {std::string(), large}) {
        SCOPED_TRACE(text.size());
        ASSERT_TRUE(files_.write_atomic(path("f"), text).ok());
        const FileRead r = files_.read(path("f"));
        EXPECT_EQ(r.status, ReadStatus::Ok);
        EXPECT_EQ(r.text, text);
    }
}

TEST_F(PosixFileStoreTest, FolderAtThePathFailsToReadAndToBeReplaced) {
    fs::create_directory(path("Preferences.json"));
    const FileRead r = files_.read(path("Preferences.json"));
    EXPECT_EQ(r.status, ReadStatus::Failed);
    EXPECT_EQ(r.error, "Is a directory");
    EXPECT_TRUE(files_.exists(path("Preferences.json")));

    const Status w = files_.write_atomic(path("Preferences.json"), "{}");
    EXPECT_FALSE(w.ok());
    EXPECT_EQ(w.error(), "cannot rename the temporary file over it: Is a directory");
    EXPECT_TRUE(fs::is_directory(path("Preferences.json")));
    EXPECT_EQ(names_in(root_), std::vector<std::string>{"Preferences.json"}) << "the temporary is gone";

    const Status rm = files_.remove(path("Preferences.json"));
    EXPECT_FALSE(rm.ok());
    EXPECT_EQ(rm.error().rfind("cannot remove: ", 0), 0u) << rm.error();
}

TEST_F(PosixFileStoreTest, FileWhereAFolderShouldBeFailsTheWrite) {
    put("blocker", "x");
    const Status w = files_.write_atomic(path("blocker/SavedGame.json"), "{}");
    EXPECT_FALSE(w.ok());
    EXPECT_NE(w.error().find("Not a directory"), std::string::npos) << w.error();
    EXPECT_EQ(files_.read(path("blocker")).text, "x");
}

/// What a write's sync calls met: "file" or "folder", and what the target held at that moment.
struct SyncCall {
    std::string synced;
    std::string target_held;
    bool operator==(const SyncCall&) const = default;
};

struct SyncCase {
    const char* why;
    int file_error;       ///< error number the file's sync fails with; 0 = it succeeds
    int folder_error;     ///< the same for the folder's sync
    const char* failure;  ///< the error text; nullptr = the write succeeds
    const char* target_after;
    std::vector<SyncCall> calls;
};

TEST_F(PosixFileStoreTest, AWriteIsDoneOnlyOnceTheFileAndThenItsFolderAreSynced) {
    const std::vector<SyncCall> both{{"file", "old"}, {"folder", "new"}};
    const SyncCase cases[] = {
        {"both syncs succeed", 0, 0, nullptr, "new", both},
        {"the file's sync fails",
         EIO,
         0,
         "cannot sync the temporary file: Input/output error",
         "old",
         {{"file", "old"}}},
        {"the folder's sync fails", 0, EIO, "replaced, but cannot sync the folder: Input/output error", "new",
         both},
        {"a file system that cannot sync folders", 0, EINVAL, nullptr, "new", both},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        put("SavedGame.json", "old");
        std::vector<SyncCall> calls;
        PosixFileStore store([&](int fd) {
            struct stat st {};
            const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
            calls.push_back({folder ? "folder" : "file", files_.read(path("SavedGame.json")).text});
            return folder ? c.folder_error : c.file_error;
        });

        const Status written = store.write_atomic(path("SavedGame.json"), "new");

        EXPECT_EQ(written.ok(), c.failure == nullptr);
        EXPECT_EQ(written.error(), c.failure != nullptr ? c.failure : "");
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(files_.read(path("SavedGame.json")).text, c.target_after);
        EXPECT_EQ(names_in(root_), std::vector<std::string>{"SavedGame.json"}) << "no temporary is left";
    }
}

TEST_F(PosixFileStoreTest, RemoveDeletesAndMissingFileIsFine) {
    put("gone", "x");
    EXPECT_TRUE(files_.remove(path("gone")).ok());
    EXPECT_FALSE(files_.exists(path("gone")));
    EXPECT_TRUE(files_.remove(path("gone")).ok());
}

TEST_F(PosixFileStoreTest, CleansOnlyStaleTemporaries) {
    put("Preferences.json", "{}");
    put("Preferences.json.tmp.Ab3x9Z", "half");
    put("SavedGame.json.tmp.zzzzzz", "half");
    put("notes.tmp.txt", "keep: suffix is not six characters");
    put("SavedGame.json.tmp.ab-cde", "keep: not what mkstemp makes");
    put(".tmp.abcdef", "keep: no file name before the mark");
    fs::create_directory(path("old.tmp.abcdef"));

    const Result<int> removed = files_.clean_stale_temporaries(root_);
    ASSERT_TRUE(removed.ok()) << removed.error();
    EXPECT_EQ(removed.value(), 2);
    EXPECT_EQ(names_in(root_),
              (std::vector<std::string>{".tmp.abcdef", "Preferences.json", "SavedGame.json.tmp.ab-cde",
                                        "notes.tmp.txt", "old.tmp.abcdef"}));
}

TEST_F(PosixFileStoreTest, CleaningAMissingFolderFindsNothing) {
    const Result<int> removed = files_.clean_stale_temporaries(path("never-made"));
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.value(), 0);
}

}  // namespace
}  // namespace hero_city
