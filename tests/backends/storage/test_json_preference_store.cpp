// Preference file: first run, round trip, damaged files, dropped entries, unreadable files and failed writes.
#include "backends/storage/json_preference_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/memory_file_store.h"

namespace hero_city {
namespace {

// Runs the preference store over an in-memory file store that can be told to fail, and checks
// three things together: the values read back, the bytes left in the files and the lines logged.
// The order of use is load, then changes held in memory, then flush, which writes only if
// something differs from the file. A file with bad content is first kept under the second path and
// may then be replaced. If it could not be read, or no copy could be kept, the store goes on in
// memory and leaves the original alone.
constexpr const char* kPath = "/data/Preferences.json";
constexpr const char* kBadPath = "/data/Preferences.json.bad";

/// A store over in-memory files with a captured log.
struct Fixture {
    // Members are built in the order they are declared, so files and log must stay above prefs,
    // which is constructed from them.
    MemoryFileStore files;
    Log log{Log::Mode::Capture, 0, false};
    JsonPreferenceStore prefs{files, log, kPath};

    std::vector<std::string> warnings() const { return log.texts(LogLevel::Warning); }
    std::vector<std::string> errors() const { return log.texts(LogLevel::Error); }
};

TEST(JsonPreferenceStore, FirstRunIsSilentAndEmpty) {
    Fixture f;
    f.prefs.load();
    // With no default given a missing key reads as 0, and the second argument on the next line
    // replaces that.
    EXPECT_EQ(f.prefs.get_int("Coins"), 0);
    EXPECT_EQ(f.prefs.get_int("GDPR", 1), 1);
    EXPECT_TRUE(f.log.lines().empty());
    f.prefs.flush();
    EXPECT_EQ(f.files.write_attempts(), 0u) << "nothing changed, nothing to write";
}

TEST(JsonPreferenceStore, WritesAreSeenAtOnceAndDeleteFallsBackToDefault) {
    Fixture f;
    f.prefs.load();
    f.prefs.set_int("Counts", 2);
    // No flush has happened yet, so this value comes from memory.
    EXPECT_EQ(f.prefs.get_int("Counts"), 2);
    EXPECT_EQ(f.prefs.get_int("counts", -1), -1) << "keys are case-sensitive";
    f.prefs.delete_key("Counts");
    // Deleting a key that was never set is allowed and does nothing.
    f.prefs.delete_key("Never");
    EXPECT_EQ(f.prefs.get_int("Counts", 10), 10);
}

TEST(JsonPreferenceStore, FlushWritesSortedPrettyObjectThatLoadsBack) {
    Fixture f;
    f.prefs.load();
    f.prefs.set_int("Muted", 1);
    f.prefs.set_int("Coins", 2147483647);
    // Written as a subtraction because 2147483648 does not fit in an int, so the smallest value
    // cannot be spelled as a plain negated literal.
    f.prefs.set_int("Countss", -2147483647 - 1);
    f.prefs.flush();
    // The keys were set as Muted, Coins, Countss but come out sorted by name, so the file does not
    // depend on the order of play.
    EXPECT_EQ(f.files.contents(kPath),
              "{\n    \"Coins\": 2147483647,\n    \"Countss\": -2147483648,\n    \"Muted\": 1\n}");

    // A second store over the same files has nothing in memory, so what it returns must have come
    // from the written text. The empty log shows that the store accepts its own output without a
    // warning.
    JsonPreferenceStore again(f.files, f.log, kPath);
    again.load();
    EXPECT_EQ(again.get_int("Coins"), 2147483647);
    EXPECT_EQ(again.get_int("Countss"), -2147483647 - 1);
    EXPECT_EQ(again.get_int("Muted"), 1);
    EXPECT_TRUE(f.log.lines().empty());
}

TEST(JsonPreferenceStore, FlushWritesOnlyWhenSomethingChanged) {
    Fixture f;
    f.files.set(kPath, "{\"Coins\": 5}");
    f.prefs.load();
    f.prefs.flush();
    EXPECT_EQ(f.files.write_attempts(), 0u) << "loading is no change";
    // Setting 5 over a loaded 5 compares equal and leaves the store unchanged, so the flush below
    // has nothing to do.
    f.prefs.set_int("Coins", 5);
    f.prefs.delete_key("Missing");
    f.prefs.flush();
    EXPECT_EQ(f.files.write_attempts(), 0u) << "same value and missing key change nothing";
    f.prefs.set_int("Coins", 6);
    f.prefs.flush();
    // The flush before this one wrote the 6 and cleared the change, so this one adds no attempt
    // and the count stays at 1.
    f.prefs.flush();
    EXPECT_EQ(f.files.write_attempts(), 1u);
    // Removing a key that exists is a change like any other: the count goes to 2 and the file
    // becomes an empty object instead of disappearing.
    f.prefs.delete_key("Coins");
    f.prefs.flush();
    EXPECT_EQ(f.files.write_attempts(), 2u);
    EXPECT_EQ(f.files.contents(kPath), "{}");
}

struct DamagedCase {
    // A std::string and not a C string, because the binary row begins with a zero byte and would
    // otherwise end before its first character. That row passes its length of 4 for the same
    // reason.
    std::string text;
    const char* why;
};

TEST(JsonPreferenceStore, DamagedFileIsKeptAsBadAndStartsEmpty) {
    const DamagedCase cases[] = {
        {"{\"Coins\": 40", "truncated"},
        {"[]", "an array"},
        {"", "empty"},
        {std::string("\x00\xff\x13\x37", 4), "binary"},
        {"7", "a bare number"},
        {"{\"Coins\": \"\xff\"}", "invalid UTF-8 inside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Fixture f;
        f.files.set(kPath, c.text);
        f.prefs.load();
        // Nothing is salvaged from a damaged file. Even the truncated row, where "Coins": 40 can
        // still be made out, falls back to the default.
        EXPECT_EQ(f.prefs.get_int("Coins", -1), -1);
        // The copy holds the original bytes unchanged, so whatever the player had can still be
        // looked at by hand.
        EXPECT_EQ(f.files.contents(kBadPath), c.text);
        EXPECT_EQ(f.warnings(), std::vector<std::string>{
                                    "Preference file /data/Preferences.json is damaged; kept a copy as "
                                    "/data/Preferences.json.bad and started with no preferences"});
        EXPECT_TRUE(f.errors().empty());

        // The damaged file is replaced by a clean one; the copy stays.
        f.prefs.set_int("Coins", 3);
        f.prefs.flush();
        EXPECT_EQ(f.files.contents(kPath), "{\n    \"Coins\": 3\n}");
        EXPECT_EQ(f.files.contents(kBadPath), c.text);
    }
}

// One unusable entry: the raw JSON put in as its value, and the part of the warning that says what
// is wrong with it.
struct EntryCase {
    const char* value;
    const char* warning_tail;
};

TEST(JsonPreferenceStore, EntriesThatAreNotInt32AreDroppedOneByOne) {
    // Size decides the wording of the integer rows. 2147483648 fits in 64 bits, so the warning can
    // quote it. 9223372036854775808 is 2^63, past the signed range, so it is called an integer but
    // not quoted. 18446744073709551616 is 2^64, past the unsigned range as well, and is treated as
    // a floating-point number, which is why its warning speaks of a fraction or exponent.
    const EntryCase cases[] = {
        {"2147483648", "is 2147483648, outside the 32-bit integer range"},
        {"-2147483649", "is -2147483649, outside the 32-bit integer range"},
        {"18446744073709551616", "is a number with a fraction or an exponent, not an integer"},
        {"99999999999999999999", "is a number with a fraction or an exponent, not an integer"},
        {"9223372036854775808", "is an integer outside the 32-bit integer range"},
        {"1.5", "is a number with a fraction or an exponent, not an integer"},
        {"1.0", "is a number with a fraction or an exponent, not an integer"},
        {"1e2", "is a number with a fraction or an exponent, not an integer"},
        {"true", "is a boolean, not an integer"},
        {"\"7\"", "is a string, not an integer"},
        {"null", "is null, not an integer"},
        {"{\"a\": 1}", "is an object, not an integer"},
        {"[1]", "is an array, not an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Fixture f;
        // The bad entry stands between two good ones, so the checks show that entries both before
        // and after it survive.
        const std::string text = std::string("{\"Coins\": 12, \"Bad\": ") + c.value + ", \"Muted\": -1}";
        f.files.set(kPath, text);
        f.prefs.load();
        EXPECT_EQ(f.prefs.get_int("Coins"), 12);
        EXPECT_EQ(f.prefs.get_int("Muted"), -1);
        EXPECT_EQ(f.prefs.get_int("Bad", 77), 77);
        EXPECT_EQ(f.warnings(),
                  (std::vector<std::string>{
                      std::string("Preference \"Bad\" in /data/Preferences.json ") + c.warning_tail +
                          "; dropped it",
                      "Preference file /data/Preferences.json had entries that were dropped; kept a copy as "
                      "/data/Preferences.json.bad"}));
        EXPECT_EQ(f.files.contents(kBadPath), text);

        // No value was set here, yet this flush writes: dropping an entry makes memory differ from
        // the file, which counts as a change, unlike a load that keeps everything.
        f.prefs.flush();
        EXPECT_EQ(f.files.contents(kPath), "{\n    \"Coins\": 12,\n    \"Muted\": -1\n}");
    }
}

TEST(JsonPreferenceStore, Int32LimitsAreKept) {
    Fixture f;
    f.files.set(kPath, "{\"Low\": -2147483648, \"High\": 2147483647, \"Zero\": -0}");
    f.prefs.load();
    EXPECT_EQ(f.prefs.get_int("Low"), -2147483647 - 1);
    EXPECT_EQ(f.prefs.get_int("High"), 2147483647);
    // The text -0 counts as the integer 0. The default of 5 shows that the entry was found and not
    // dropped.
    EXPECT_EQ(f.prefs.get_int("Zero", 5), 0);
    EXPECT_TRUE(f.log.lines().empty());
}

TEST(JsonPreferenceStore, UnreadableFileIsNeverReplaced) {
    struct UnreadableCase {
        const char* why;
        // The member function that sets up the failure on the in-memory files, so both kinds of
        // unreadable file run through the same steps.
        void (MemoryFileStore::*fail)(const std::string&);
        const char* error;
        const char* refusal_tail;
    };
    const UnreadableCase cases[] = {
        {"no permission", &MemoryFileStore::fail_reads_of,
         "Preference file /data/Preferences.json cannot be read (Permission denied); started with no "
         "preferences and will leave the file as it is",
         "it could not be read"},
        {"out of memory while reading", &MemoryFileStore::run_out_of_memory_reading,
         "Ran out of memory reading preference file /data/Preferences.json; started with no preferences "
         "and will leave the file as it is",
         "memory ran out while it was read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Fixture f;
        f.files.set(kPath, "{\"Coins\": 900}");
        (f.files.*c.fail)(kPath);
        f.prefs.load();
        EXPECT_EQ(f.prefs.get_int("Coins"), 0);
        EXPECT_EQ(f.errors(), std::vector<std::string>{c.error});

        // Two rounds of change and flush follow, to show that the refusal is logged on the first
        // and stays silent on the second. Together with the error from loading that makes the two
        // errors expected below.
        f.prefs.set_int("Coins", 400);
        EXPECT_EQ(f.prefs.get_int("Coins"), 400) << "play goes on in memory";
        f.prefs.flush();
        f.prefs.set_int("Coins", 800);
        f.prefs.flush();
        // The store does not even try to write. Replacing the file would lose the 900 coins that
        // are still in it but could not be read.
        EXPECT_EQ(f.files.write_attempts(), 0u);
        EXPECT_EQ(f.files.contents(kPath), "{\"Coins\": 900}");
        EXPECT_EQ(f.errors().size(), 2u) << "the refusal to write is said once";
        EXPECT_EQ(
            f.errors().back(),
            std::string("Preference changes are not written to /data/Preferences.json, which is left as it "
                        "is because ") +
                c.refusal_tail);
    }
}

TEST(JsonPreferenceStore, FileTooLargeToBeOursIsDamagedWithoutBeingRead) {
    Fixture f;
    // The length is 10 characters up to the space, 1048576 digits and one closing brace, 1048587
    // in total, which is the number quoted in the warning below.
    const std::string huge = "{\"Coins\": " + std::string(kMaxReadBytes, '1') + "}";
    f.files.set(kPath, huge);
    f.prefs.load();
    EXPECT_EQ(f.prefs.get_int("Coins", -1), -1);
    EXPECT_EQ(
        f.warnings(),
        (std::vector<std::string>{
            "Preference file /data/Preferences.json is no preference file the game wrote: it is 1048587 "
            "bytes long, more than the 1048576 a file may have",
            "Preference file /data/Preferences.json is damaged; kept a copy as /data/Preferences.json.bad "
            "and started with no preferences"}));
    EXPECT_TRUE(f.errors().empty());
    EXPECT_EQ(f.files.contents(kBadPath), huge);
    EXPECT_EQ(f.files.write_attempts(), 0u) << "kept by a second name, not by writing its bytes";

    // Once the oversized file has its copy, it is handled like other damaged files and the next
    // change replaces it.
    f.prefs.set_int("Coins", 3);
    f.prefs.flush();
    EXPECT_EQ(f.files.contents(kPath), "{\n    \"Coins\": 3\n}");
}

TEST(JsonPreferenceStore, FileWhoseCopyCannotBeKeptIsNeverReplaced) {
    // One text is damaged as a whole and the other merely has an entry to drop. Both would lose
    // content if replaced, so both depend on a copy being kept first.
    const char* texts[] = {"[]", "{\"Coins\": 4, \"Bad\": true}"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Fixture f;
        f.files.set(kPath, text);
        f.files.fail_writes_of(kBadPath);
        f.prefs.load();
        // Exactly one error is required before the line below indexes the list.
        ASSERT_EQ(f.errors().size(), 1u);
        EXPECT_NE(
            f.errors()[0].find("could not be kept as /data/Preferences.json.bad (No space left on device)"),
            std::string::npos)
            << f.errors()[0];
        f.prefs.set_int("Coins", 1);
        f.prefs.flush();
        EXPECT_EQ(f.files.contents(kPath), text);
        // An attempt to keep the copy that fails must not leave a partial file behind under the
        // second name.
        EXPECT_FALSE(f.files.contents(kBadPath).has_value());
        EXPECT_EQ(
            f.errors().back(),
            "Preference changes are not written to /data/Preferences.json, which is left as it is because no "
            "copy of it could be kept");
    }
}

TEST(JsonPreferenceStore, FailedWriteKeepsOldFileAndIsRetried) {
    Fixture f;
    f.files.set(kPath, "{\"Coins\": 1}");
    f.prefs.load();
    f.prefs.set_int("Coins", 2);
    // From here writes fail until the switch is turned off again. The two flushes below each make
    // an attempt, giving a count of 2 but a single logged error.
    f.files.fail_all_writes(true);
    f.prefs.flush();
    f.prefs.flush();
    EXPECT_EQ(f.files.contents(kPath), "{\"Coins\": 1}");
    EXPECT_EQ(f.files.write_attempts(), 2u) << "still dirty, so each flush tries again";
    EXPECT_EQ(f.errors(),
              std::vector<std::string>{"Could not write preference file /data/Preferences.json: No space "
                                       "left on device; will try again"})
        << "one line per run of failures";

    // The pending change was kept through the failures, so this flush writes it without a new
    // set_int. That is the third attempt, and success after failures is logged as information.
    f.files.fail_all_writes(false);
    f.prefs.flush();
    EXPECT_EQ(f.files.contents(kPath), "{\n    \"Coins\": 2\n}");
    EXPECT_EQ(
        f.log.texts(LogLevel::Info),
        std::vector<std::string>{"Wrote preference file /data/Preferences.json after earlier failures"});
    // The successful write cleared the change, so the count stays at 3.
    f.prefs.flush();
    EXPECT_EQ(f.files.write_attempts(), 3u);
}

TEST(JsonPreferenceStore, ParseReportsEntriesWarningsAndDamage) {
    PreferenceFileParse ok = parse_preference_file("{\"b\": 2, \"a\": 1, \"x\": 0.5}", "p.json");
    EXPECT_FALSE(ok.damaged);
    // Entries keep the order of the file, b before a; sorting happens when the store writes. The
    // 0.5 gives a warning and no entry, but does not make the file damaged.
    EXPECT_EQ(ok.entries, (std::vector<std::pair<std::string, int>>{{"b", 2}, {"a", 1}}));
    EXPECT_EQ(ok.warnings.size(), 1u);

    // Damage is a result of its own, reported with no entries, which sets it apart from a valid
    // but empty object.
    PreferenceFileParse bad = parse_preference_file("{", "p.json");
    EXPECT_TRUE(bad.damaged);
    EXPECT_TRUE(bad.entries.empty());
}

}  // namespace
}  // namespace hero_city
