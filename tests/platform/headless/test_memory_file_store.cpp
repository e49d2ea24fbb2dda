// In-memory file store: plain reads and writes, and each failure it can be told to produce.
#include "platform/headless/memory_file_store.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

namespace hero_city {
namespace {

// Drives an in-memory file store through plain reads, writes and removals, then through the
// failures it can be told to produce. The failure tests plant a text with set, switch a failure on
// for one path or for the whole store, call the operation and check both its result and what is
// stored afterwards. Separate counters tell successful writes from attempted ones, and copies from
// writes; planting a text with set adds to none of the counts checked here.
TEST(MemoryFileStore, ReadsWhatWasWrittenAndReportsMissingFiles) {
    MemoryFileStore files;
    EXPECT_EQ(files.read("/data/a.json").status, ReadStatus::NotFound);
    EXPECT_FALSE(files.exists("/data/a.json"));
    ASSERT_TRUE(files.write_atomic("/data/a.json", "one").ok());
    ASSERT_TRUE(files.write_atomic("/data/a.json", "two").ok());
    const FileRead r = files.read("/data/a.json");
    EXPECT_EQ(r.status, ReadStatus::Ok);
    EXPECT_EQ(r.text, "two");
    EXPECT_TRUE(files.exists("/data/a.json"));
    // Both writes count although the second replaced the first, so two writes leave a single path.
    EXPECT_EQ(files.write_count(), 2u);
    EXPECT_EQ(files.paths(), std::vector<std::string>{"/data/a.json"});
}

TEST(MemoryFileStore, RemoveDeletesAndMissingFileRemovesFine) {
    MemoryFileStore files;
    files.set("/data/a.json", "x");
    EXPECT_TRUE(files.remove("/data/a.json").ok());
    EXPECT_FALSE(files.contents("/data/a.json").has_value());
    // The file is already gone here, and removing it still succeeds, so a caller needs no exists
    // check first.
    EXPECT_TRUE(files.remove("/data/a.json").ok());
}

TEST(MemoryFileStore, FailedWriteKeepsOldTextAndCounts) {
    MemoryFileStore files;
    files.set("/data/a.json", "old");
    files.set("/data/b.json", "other");

    files.fail_writes_of("/data/a.json");
    EXPECT_FALSE(files.write_atomic("/data/a.json", "new").ok());
    EXPECT_TRUE(files.write_atomic("/data/b.json", "b2").ok()) << "only the named path fails";
    EXPECT_EQ(files.contents("/data/a.json"), "old");
    // The failure set for this one path has to be lifted before the store-wide one is tried, or
    // the last write would still be refused after fail_all_writes(false).
    files.allow_writes_of("/data/a.json");

    files.fail_all_writes(true);
    const Status s = files.write_atomic("/data/a.json", "new");
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.error(), "No space left on device");
    EXPECT_EQ(files.contents("/data/a.json"), "old");
    files.fail_all_writes(false);

    EXPECT_TRUE(files.write_atomic("/data/a.json", "new").ok());
    EXPECT_EQ(files.contents("/data/a.json"), "new");
    // Of the four write_atomic calls, the one to b.json and the last one to a.json succeed, which
    // gives 2 writes out of 4 attempts.
    EXPECT_EQ(files.write_count(), 2u);
    EXPECT_EQ(files.write_attempts(), 4u);
}

TEST(MemoryFileStore, FailingReadLooksLikeAnUnreadableFile) {
    MemoryFileStore files;
    files.set("/data/a.json", "secret");
    files.fail_reads_of("/data/a.json");
    // This path holds no text, yet a read set to fail answers Failed, not NotFound, and exists
    // says true: the store acts as if a file were there that cannot be read.
    files.fail_reads_of("/data/never-written.json");
    for (const char* path : {"/data/a.json", "/data/never-written.json"}) {
        SCOPED_TRACE(path);
        const FileRead r = files.read(path);
        EXPECT_EQ(r.status, ReadStatus::Failed);
        EXPECT_TRUE(r.text.empty());
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(files.exists(path));
    }
}

TEST(MemoryFileStore, KeptCopyFailsLikeTheRealOne) {
    MemoryFileStore files;
    files.set("/data/a.json", "old");
    ASSERT_TRUE(files.keep_copy("/data/a.json", "/data/a.json.bad").ok());
    EXPECT_EQ(files.contents("/data/a.json.bad"), "old");
    EXPECT_EQ(files.contents("/data/a.json"), "old");

    EXPECT_FALSE(files.keep_copy("/data/missing.json", "/data/m.bad").ok());
    files.fail_writes_of("/data/b.bad");
    EXPECT_FALSE(files.keep_copy("/data/a.json", "/data/b.bad").ok());
    // Tried last because it stays on: with a.json unreadable, the b.bad case above would fail for
    // its source and no longer for its target.
    files.fail_reads_of("/data/a.json");
    EXPECT_FALSE(files.keep_copy("/data/a.json", "/data/c.bad").ok());
    EXPECT_FALSE(files.contents("/data/m.bad") || files.contents("/data/b.bad") ||
                 files.contents("/data/c.bad"));
    // One copy that worked and three that failed make 4; a copy adds nothing to the write
    // attempts.
    EXPECT_EQ(files.copy_attempts(), 4u);
    EXPECT_EQ(files.write_attempts(), 0u);
}

TEST(MemoryFileStore, TextsPastTheCapAreTooLargeToRead) {
    MemoryFileStore files;
    files.set("/data/cap.json", std::string(kMaxReadBytes, 'x'));
    // The cap itself is still readable; a single byte more, 1048577 against 1048576, is refused
    // with no text handed back.
    files.set("/data/big.json", std::string(kMaxReadBytes + 1, 'x'));
    EXPECT_EQ(files.read("/data/cap.json").status, ReadStatus::Ok);
    const FileRead r = files.read("/data/big.json");
    EXPECT_EQ(r.status, ReadStatus::TooLarge);
    EXPECT_TRUE(r.text.empty());
    EXPECT_EQ(r.error, "it is 1048577 bytes long, more than the 1048576 a file may have");

    // Uses the file that was just read without trouble, so the exception can only come from this
    // switch. Running out of memory leaves read as an exception, not as a ReadStatus.
    files.run_out_of_memory_reading("/data/cap.json");
    EXPECT_THROW(files.read("/data/cap.json"), std::bad_alloc);
}

TEST(MemoryFileStore, FailingRemoveKeepsTheFile) {
    MemoryFileStore files;
    files.set("/data/a.json", "x");
    files.fail_removes(true);
    EXPECT_FALSE(files.remove("/data/a.json").ok());
    EXPECT_EQ(files.contents("/data/a.json"), "x");
}

}  // namespace
}  // namespace hero_city
