// POSIX file store in a fresh temporary folder: reads, atomic writes, removal, and stale temporaries.
#include "backends/storage/posix_file_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// Every test works in a folder of its own, made by SetUp and deleted with its contents by
// TearDown, so no test sees another's files. Tests lay out the starting state directly, with put,
// std::filesystem or POSIX calls, then act through files_ and compare statuses, exact error texts
// and sorted folder listings. The listings are what catches a temporary left behind by a write.
// One test builds a second store around a sync function of its own, to make syncs fail on demand
// and to look at the target in the middle of a write.
class PosixFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's in place, so it needs a mutable buffer
        // and not a literal. If it fails, the ASSERT leaves SetUp and the test body is skipped.
        std::string pattern = (fs::temp_directory_path() / "hero-city-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        // With an error_code, remove_all reports trouble there instead of throwing, so a failed
        // cleanup does not fail a test. Symbolic links are deleted themselves, not what they point
        // at.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    std::string path(const std::string& name) const { return root_ + "/" + name; }
    // The stream is a temporary that closes at the end of the statement, so the text can be read
    // by the next one. An existing file is truncated; missing parent folders are not made.
    void put(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    std::vector<std::string> names_in(const std::string& folder) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            out.push_back(e.path().filename().string());
        // directory_iterator gives no fixed order. Sorting goes by bytes, so expected lists put
        // capitals before small letters.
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
    // Neither "a" nor "a/b" exists yet, so the first write has to make both, and the second finds
    // the target in place.
    const std::string target = path("a/b/SavedGame.json");
    ASSERT_TRUE(files_.write_atomic(target, "first").ok());
    // The length is given because the text holds a zero byte: built from the literal alone, the
    // string would stop after "sec". Reading back all six bytes shows that no step treats the text
    // as a C string.
    ASSERT_TRUE(files_.write_atomic(target, std::string("sec\0nd", 6)).ok());
    const FileRead r = files_.read(target);
    ASSERT_EQ(r.status, ReadStatus::Ok) << r.error;
    EXPECT_EQ(r.text, std::string("sec\0nd", 6));
    EXPECT_TRUE(files_.exists(target));
    EXPECT_EQ(names_in(path("a/b")), std::vector<std::string>{"SavedGame.json"});
}

TEST_F(PosixFileStoreTest, EmptyAndLargeTextsRoundTrip) {
    // 1 << 20 is 1048576 bytes, exactly the most that a read accepts, so one more byte here would
    // come back as TooLarge.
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
    EXPECT_EQ(r.error, "it is a folder, not a regular file");
    // A folder counts as existing although it cannot be read, so exists being true does not
    // promise that read succeeds.
    EXPECT_TRUE(files_.exists(path("Preferences.json")));

    const Status w = files_.write_atomic(path("Preferences.json"), "{}");
    EXPECT_FALSE(w.ok());
    // The write gets as far as its last step: the temporary is complete, then rename refuses to
    // put a file over a folder. The temporary must be deleted on this path too, which the listing
    // below checks.
    EXPECT_EQ(w.error(), "cannot rename the temporary file over it: Is a directory");
    EXPECT_TRUE(fs::is_directory(path("Preferences.json")));
    EXPECT_EQ(names_in(root_), std::vector<std::string>{"Preferences.json"}) << "the temporary is gone";

    const Status rm = files_.remove(path("Preferences.json"));
    EXPECT_FALSE(rm.ok());
    // rfind with position 0 can match only at the start, so this is a "starts with" test. The
    // system's part of the message is left open.
    EXPECT_EQ(rm.error().rfind("cannot remove: ", 0), 0u) << rm.error();
}

TEST_F(PosixFileStoreTest, OnlyRegularFilesAreReadAndNothingElseBlocksOrIsFollowed) {
    // The symbolic link below points here. If read followed it, this text would come back instead
    // of an error.
    put("other.txt", "a file of the player's that is no save file");
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    fs::create_symlink(path("other.txt"), path("link"));
    fs::create_symlink(path("nowhere"), path("dangling"));
    fs::create_directory(path("folder"));
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = path("socket");
    // sun_path is a small fixed array, so a long temporary folder name may not fit. Strictly less
    // leaves room for the ending zero, which comes from address{} because string::copy adds none.
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    socket_path.copy(address.sun_path, socket_path.size());
    // Binding is what creates the socket's entry in the folder; no listening or connecting is
    // needed.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    struct NotAFileCase {
        std::string path;
        const char* error;
    };
    const NotAFileCase cases[] = {
        // A pipe with no writer: a blocking open would never return.
        {path("pipe"), "it is a named pipe, not a regular file"},
        {path("link"), "it is a symbolic link, which is not followed"},
        {path("dangling"), "it is a symbolic link, which is not followed"},
        {path("folder"), "it is a folder, not a regular file"},
        {socket_path, "it is a socket, not a regular file"},
        // Like /dev/zero, which read whole would take all memory.
        {"/dev/null", "it is a character device, not a regular file"},
    };
    // A read that blocks ends the test program instead of hanging the suite.
    ::alarm(10);
    // The ten seconds cover the whole loop, not each case. The alarm(0) after it cancels the
    // signal, which would otherwise end the program during a later test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileRead r = files_.read(c.path);
        EXPECT_EQ(r.status, ReadStatus::Failed);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.text.empty());
        // This holds for the dangling link as well, so exists must look at the entry itself: a
        // check that followed the link would find nothing there.
        EXPECT_TRUE(files_.exists(c.path));
    }
    ::alarm(0);
    ::close(sock);
    // The same file reads normally under its own name, so the refusal above was for the link and
    // not for its target.
    EXPECT_EQ(files_.read(path("other.txt")).text, "a file of the player's that is no save file");
}

TEST_F(PosixFileStoreTest, FilesPastTheCapAreNotReadWhole) {
    struct SizeCase {
        std::uint64_t size;
        ReadStatus status;
        const char* error;
    };
    // The cap is inclusive: 1048576 bytes are read, 1048577 are refused.
    const SizeCase cases[] = {
        {kMaxReadBytes, ReadStatus::Ok, ""},
        {kMaxReadBytes + 1, ReadStatus::TooLarge,
         "it is 1048577 bytes long, more than the 1048576 a file may have"},
        // Sparse: no disk space, and reading it whole would take a gibibyte of memory.
        {std::uint64_t{1} << 30, ReadStatus::TooLarge,
         "it is 1073741824 bytes long, more than the 1048576 a file may have"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // O_TRUNC empties the file left by the previous case, so each size is built from zero.
        const int fd = ::open(path("big").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // ftruncate extends the empty file to the wanted size without writing data; the added
        // range reads as zero bytes.
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(c.size)), 0);
        ::close(fd);
        const FileRead r = files_.read(path("big"));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.error, c.error);
        // A refused file must give no text at all, not its first 1048576 bytes.
        EXPECT_EQ(r.text.size(), c.status == ReadStatus::Ok ? c.size : 0u);
    }
}

TEST_F(PosixFileStoreTest, KeptCopyIsASecondNameOfTheSameFileReplacingAnOlderCopy) {
    // Sparse and huge: a byte-for-byte copy would take a gibibyte of disk and seconds.
    const int fd = ::open(path("SavedGame.json").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);
    ::close(fd);
    put("SavedGame.json.bad", "an older copy");

    // The target name is already taken, and link refuses an existing name, so the older copy has
    // to give way for this to succeed.
    const Status kept = files_.keep_copy(path("SavedGame.json"), path("SavedGame.json.bad"));
    ASSERT_TRUE(kept.ok()) << kept.error();

    struct stat original {};
    struct stat copy {};
    ASSERT_EQ(::stat(path("SavedGame.json").c_str(), &original), 0);
    ASSERT_EQ(::stat(path("SavedGame.json.bad").c_str(), &copy), 0);
    // Both names lie in one folder, so equal inode numbers mean one file. A link count of 2 adds
    // that no third name was left over.
    EXPECT_EQ(original.st_ino, copy.st_ino);
    EXPECT_EQ(original.st_nlink, 2u);

    // Replacing the file afterwards leaves the copy holding the old one.
    ASSERT_TRUE(files_.write_atomic(path("SavedGame.json"), "new").ok());
    EXPECT_EQ(files_.read(path("SavedGame.json")).text, "new");
    // This works because write_atomic renames a new file over the name. Writing into the existing
    // file would change the copy too, as both names share it. The size is asked from the file
    // system because read refuses a file this big.
    EXPECT_EQ(fs::file_size(path("SavedGame.json.bad")), std::uintmax_t{1} << 30);
}

TEST_F(PosixFileStoreTest, KeepingACopyOfWhatIsNoRegularFileFailsAndTouchesNothing) {
    put("other.txt", "private");
    fs::create_symlink(path("other.txt"), path("link"));
    fs::create_directory(path("folder"));
    // All cases aim at this older copy and check it after each try, so a keep_copy that cleared
    // the target before looking at the source would be caught.
    put("x.bad", "an older copy");
    struct CopyCase {
        std::string path;
        const char* error;
    };
    const CopyCase cases[] = {
        {path("link"), "it is a symbolic link, not a regular file"},
        {path("folder"), "it is a folder, not a regular file"},
        {path("missing"), "cannot look at it: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Status kept = files_.keep_copy(c.path, path("x.bad"));
        EXPECT_FALSE(kept.ok());
        EXPECT_EQ(kept.error(), c.error);
        EXPECT_EQ(files_.read(path("x.bad")).text, "an older copy");
    }
    // The link's target is still intact after the refusals.
    EXPECT_EQ(files_.read(path("other.txt")).text, "private");
}

TEST_F(PosixFileStoreTest, FileWhereAFolderShouldBeFailsTheWrite) {
    put("blocker", "x");
    const Status w = files_.write_atomic(path("blocker/SavedGame.json"), "{}");
    EXPECT_FALSE(w.ok());
    // Only the system's text is looked for, so the test does not fix which step of the write,
    // making the parents or creating the temporary, reports the error.
    EXPECT_NE(w.error().find("Not a directory"), std::string::npos) << w.error();
    EXPECT_EQ(files_.read(path("blocker")).text, "x");
}

/// What a write's sync calls met: "file" or "folder", and what the target held at that moment.
struct SyncCall {
    std::string synced;
    std::string target_held;
    // Compares both fields, which lets whole vectors of calls be compared, order included.
    bool operator==(const SyncCall&) const = default;
};

// One scenario: the errors to inject and what must follow from them. If the file's sync fails,
// calls has a single entry, because the write stops before the folder is reached.
struct SyncCase {
    const char* why;
    int file_error;       ///< error number the file's sync fails with; 0 = it succeeds
    int folder_error;     ///< the same for the folder's sync
    const char* failure;  ///< the error text; nullptr = the write succeeds
    // A failed file sync leaves "old", but a failed folder sync leaves "new" although the write
    // reports an error, since the rename has already happened.
    const char* target_after;
    std::vector<SyncCall> calls;
};

TEST_F(PosixFileStoreTest, AWriteIsDoneOnlyOnceTheFileAndThenItsFolderAreSynced) {
    // The file's sync still sees "old" at the target and the folder's sync sees "new", so the
    // rename lies between them. Renaming first could leave the target with incomplete data after a
    // crash; without the folder's sync the rename itself might be lost.
    const std::vector<SyncCall> both{{"file", "old"}, {"folder", "new"}};
    // EINVAL from the folder's sync counts as success, while EIO there is reported: the first
    // means syncing is not supported, the second that it went wrong.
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
        // Earlier cases may leave "new" behind, so the target is put back before each one.
        put("SavedGame.json", "old");
        std::vector<SyncCall> calls;
        // The function stands in for the real sync: it gets the open descriptor and returns an
        // error number, or 0 for success. It holds references to c and calls, which both outlive
        // the store.
        PosixFileStore store([&](int fd) {
            struct stat st {};
            const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
            // The target is read by its path through the fixture's own store, so this records what
            // another reader would find at that moment.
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
    // Removing a name that is already gone succeeds, so remove can be repeated.
    EXPECT_TRUE(files_.remove(path("gone")).ok());
}

TEST_F(PosixFileStoreTest, CleansOnlyStaleTemporaries) {
    put("Preferences.json", "{}");
    // This and the next are the two that must go: a file name, then ".tmp.", then six letters or
    // digits.
    put("Preferences.json.tmp.Ab3x9Z", "half");
    put("SavedGame.json.tmp.zzzzzz", "half");
    put("notes.tmp.txt", "keep: suffix is not six characters");
    put("SavedGame.json.tmp.ab-cde", "keep: not what mkstemp makes");
    put(".tmp.abcdef", "keep: no file name before the mark");
    // The name fits the pattern completely; it is kept because it is a folder.
    fs::create_directory(path("old.tmp.abcdef"));

    const Result<int> removed = files_.clean_stale_temporaries(root_);
    ASSERT_TRUE(removed.ok()) << removed.error();
    EXPECT_EQ(removed.value(), 2);
    // In byte order the dot comes first, then the capitals, then the small letters.
    EXPECT_EQ(names_in(root_),
              (std::vector<std::string>{".tmp.abcdef", "Preferences.json", "SavedGame.json.tmp.ab-cde",
                                        "notes.tmp.txt", "old.tmp.abcdef"}));
}

TEST_F(PosixFileStoreTest, CleaningAMissingFolderFindsNothing) {
    // A folder that does not exist is a success with count 0, so cleaning may be called before
    // anything has been written.
    const Result<int> removed = files_.clean_stale_temporaries(path("never-made"));
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.value(), 0);
}

}  // namespace
}  // namespace hero_city
