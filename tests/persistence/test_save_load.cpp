// The save file: first run, digest check, tamper resets, damaged files, and failures that keep the file.
#include "persistence/save_load.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "persistence/save_data.h"
#include "platform/services/digest.h"
#include "platform/services/file_store.h"
#include "support/test_services.h"

namespace hero_city {
namespace {

// The default TestContext has "/data" as its data folder; SaveLoad::GetSavePath() must join it
// with the file name to give exactly this text.
const std::string kPath = "/data/SavedGame.json";
const std::string kBadPath = "/data/SavedGame.json.bad";
// Holds the bare text, without a level prefix, because it is compared both with texts(), which
// gives the text alone, and with log_lines(), where the tests put "warning: " in front. The two
// constants below carry "info: " and so fit log_lines() only.
const std::string kWarning = "Save file modification detected, Resetting your progress !";
const std::string kLoaded = "info: Game Load Successful --> /data/SavedGame.json";
const std::string kCreated = "info: New Game Creation Successful --> /data/SavedGame.json";

/// The digested text of a record with these values, laid out as the game's JSON writer lays it out:
/// one member per line, four spaces, the digest member holding the empty text.
std::string digested_text(long long level, long long coins) {
    // The digest covers these exact bytes, so one changed space or an added final newline would
    // give another digest. The parameters are long long so that cases can use values an int cannot
    // hold, such as 2147483648 coins.
    return "{\n    \"Level\": " + std::to_string(level) + ",\n    \"Coins\": " + std::to_string(coins) +
           ",\n    \"hashOfSaveData\": \"\"\n}";
}

// Takes the digest as given instead of working it out, so a test can pair values with a digest
// that belongs to others: file_text(12, 0, digest_of(3, 0)) is a level 3 file edited to level 12.
std::string file_text(long long level, long long coins, const std::string& hash) {
    return "{\n    \"Level\": " + std::to_string(level) + ",\n    \"Coins\": " + std::to_string(coins) +
           ",\n    \"hashOfSaveData\": \"" + hash + "\"\n}";
}

// The text is a std::string because one case has a zero byte inside, which would end a C string
// early. `why` names the case in the failure trace.
struct DamagedCase {
    const char* why;
    std::string text;
};

// Each test gets its own fixture, and with it a new context with its own files and log. The static
// SaveLoad calls work on the context created last, so a test that declares another TestContext
// inside a loop sends them to that one while it lives.
class SaveLoadTest : public ::testing::Test {
protected:
    TestContext ctx;

    // SaveData::Instance is static and outlives a test, so without a new record here the level and
    // coins of one test would leak into the next. Loops over cases have to repeat this step for
    // the same reason.
    void SetUp() override { SaveData::Instance = std::make_shared<SaveData>(); }

    // Built from the text laid out above and the digest service, not from SaveObjectJSON or
    // HashGenerator, so the expected digest does not depend on the SaveLoad functions under test.
    std::string digest_of(long long level, long long coins) {
        return ctx.context().digest().sha256_hex(digested_text(level, coins));
    }
    /// A file as the game writes it, with the right digest.
    std::string valid_file(int level, int coins) { return file_text(level, coins, digest_of(level, coins)); }
    /// Save files that are damaged rather than edited: none may be trusted, whatever the record held.
    std::vector<DamagedCase> damaged_saves();

    /// "level: text" for every logged line, oldest first.
    std::vector<std::string> log_lines() {
        std::vector<std::string> out;
        for (const auto& line : ctx.log().lines())
            out.push_back(std::string(to_string(line.level)) + ": " + line.text);
        return out;
    }
    std::vector<std::string> errors() { return ctx.log().texts(LogLevel::Error); }

    /// Loads as progress initialisation does: into a new record.
    void load_fresh() {
        // LoadProgress reads into whatever record is in place. Replacing it first proves that the
        // values seen afterwards came from the file and were not left over from the save before
        // it.
        SaveData::Instance = std::make_shared<SaveData>();
        SaveLoad::LoadProgress();
    }
    void expect_new_game_record() {
        // Guards the two dereferences below. A fatal assertion leaves only this helper, so the
        // calling test still goes on after it fails.
        ASSERT_TRUE(SaveData::Instance);
        EXPECT_EQ(SaveData::Instance->Level, 1);
        EXPECT_EQ(SaveData::Instance->Coins, 0);
    }
};

TEST_F(SaveLoadTest, SavePathIsTheDataFolderJoinedWithTheFileName) {
    EXPECT_EQ(SaveLoad::GetSavePath(), kPath);
    EXPECT_EQ(SaveLoad::backup_path(), kBadPath);

    struct FolderCase {
        const char* folder;
        const char* path;
    };
    // One folder ends in a slash and one does not: both must give a single separator. The second
    // also has a space, which must stay as it is.
    const FolderCase cases[] = {{"/data/", "/data/SavedGame.json"},
                                {"/home/a b/.local", "/home/a b/.local/SavedGame.json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // Takes over from the fixture's context until the end of this pass, so GetSavePath sees
        // this folder and not "/data".
        TestContext other(TestServiceOptions{.data_folder = c.folder});
        EXPECT_EQ(SaveLoad::GetSavePath(), c.path);
    }
}

TEST_F(SaveLoadTest, DigestedTextHoldsTheValuesAndAnEmptyDigest) {
    SaveData::Instance->Level = 4;
    SaveData::Instance->Coins = 250;
    // A digest that is not empty shows that SaveObjectCreator blanks it in the copy. The digest
    // cannot cover itself, so both saving and checking need the text with this member empty.
    SaveData::Instance->hashOfSaveData = "abc";
    const SaveData copy = SaveLoad::SaveObjectCreator();
    EXPECT_EQ(copy.Level, 4);
    EXPECT_EQ(copy.Coins, 250);
    EXPECT_EQ(copy.hashOfSaveData, "");
    EXPECT_EQ(SaveLoad::SaveObjectJSON(), digested_text(4, 250));
}

TEST_F(SaveLoadTest, HashIsLowerCaseHexSha256OfAllTheBytes) {
    // Known digests, worked out apart from the game.
    EXPECT_EQ(SaveLoad::HashGenerator(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // This is the text of a new game, so the same digest appears in the file that the first run
    // writes.
    EXPECT_EQ(SaveLoad::HashGenerator(digested_text(1, 0)),
              "5e0479c3070f11c84befccf46c554f9bd9894b0e0736d7625783473d53d73909");
}

TEST_F(SaveLoadTest, FirstRunWritesANewGameFileThatLoadsAgain) {
    SaveLoad::LoadProgress();

    EXPECT_EQ(ctx.files().contents(kPath),
              file_text(1, 0, "5e0479c3070f11c84befccf46c554f9bd9894b0e0736d7625783473d53d73909"));
    EXPECT_EQ(log_lines(), std::vector<std::string>{kCreated});
    // contents() tests as false when no file has that name: a first run has nothing to keep a copy
    // of.
    EXPECT_FALSE(ctx.files().contents(kBadPath));

    // The log goes on from the first load, so the list below must show one creation followed by
    // one load. A second kCreated would mean that the new file had not been accepted.
    load_fresh();
    expect_new_game_record();
    EXPECT_EQ(log_lines(), (std::vector<std::string>{kCreated, kLoaded}));
}

TEST_F(SaveLoadTest, ValidFileLoadsItsValuesAndIsNotRewritten) {
    ctx.files().set(kPath, valid_file(3, 120));
    SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance->Level, 3);
    EXPECT_EQ(SaveData::Instance->Coins, 120);
    EXPECT_EQ(SaveData::Instance->hashOfSaveData, digest_of(3, 120));
    EXPECT_EQ(log_lines(), std::vector<std::string>{kLoaded});
    // Counts attempts, so even a failed try at rewriting a good file would show.
    EXPECT_EQ(ctx.files().write_attempts(), 0u);
}

TEST_F(SaveLoadTest, EditedLevelResetsTheProgressWithTheWarning) {
    // The check works out the digest for level 12 and coins 0, finds the one for level 3 in the
    // file, and resets. The edited text must move to the .bad path before a new game file takes
    // its place.
    const std::string edited = file_text(12, 0, digest_of(3, 0));  // "Level" changed from 3 to 12 by hand
    ctx.files().set(kPath, edited);

    SaveLoad::LoadProgress();

    expect_new_game_record();
    EXPECT_EQ(ctx.files().contents(kPath), valid_file(1, 0));
    EXPECT_EQ(ctx.files().contents(kBadPath), edited);
    // A reset ends with the load message, not the creation one: kCreated belongs to a start that
    // found no file.
    EXPECT_EQ(log_lines(), (std::vector<std::string>{"warning: " + kWarning, kLoaded}));
}

// The digest is checked against the parsed values laid out afresh, not against the bytes of the
// file. Compact text, tabs with CRLF, an unknown member, another member order and a leading
// byte-order mark therefore all pass with the one digest of level 3 and coins 5, and the file
// keeps its own layout.
TEST_F(SaveLoadTest, LayoutOfTheFileDoesNotMatterOnlyItsValues) {
    const std::string hash = digest_of(3, 5);
    const std::string cases[] = {
        "{\"Level\":3,\"Coins\":5,\"hashOfSaveData\":\"" + hash + "\"}",
        "{\r\n\t\"Level\" : 3 ,\r\n\t\"Coins\" : 5 ,\r\n\t\"hashOfSaveData\" : \"" + hash + "\"\r\n}\r\n",
        "{\n  \"Level\": 3,\n  \"Coins\": 5,\n  \"hashOfSaveData\": \"" + hash +
            "\",\n  \"Extra\": [1, {\"x\": 2}]\n}",
        "{\"hashOfSaveData\": \"" + hash + "\", \"Coins\": 5, \"Level\": 3}",
        "\xEF\xBB\xBF" + file_text(3, 5, hash),  // an editor added a byte-order mark
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        TestContext fresh;
        SaveData::Instance = std::make_shared<SaveData>();
        fresh.files().set(kPath, text);
        SaveLoad::LoadProgress();
        EXPECT_EQ(SaveData::Instance->Level, 3);
        EXPECT_EQ(SaveData::Instance->Coins, 5);
        EXPECT_TRUE(fresh.log().texts(LogLevel::Warning).empty());
        EXPECT_EQ(fresh.files().contents(kPath), text);
        EXPECT_FALSE(fresh.files().contents(kBadPath));
    }
}

// A member absent from the file leaves the record's value in place, here the 0 of a new record.
// The check then digests level 3 with coins 0: a digest made for 0 coins passes, while one made
// for 7 does not and resets the level to 1. Coins end at 0 either way, so the level and the
// warning tell the cases apart.
TEST_F(SaveLoadTest, RemovedCoinsKeepTheRecordsValueForTheCheck) {
    struct CoinsCase {
        int coins_in_digest;
        bool passes;
    };
    const CoinsCase cases[] = {{0, true}, {7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins_in_digest);
        TestContext fresh;
        SaveData::Instance = std::make_shared<SaveData>();
        const std::string text =
            "{\n    \"Level\": 3,\n    \"hashOfSaveData\": \"" + digest_of(3, c.coins_in_digest) + "\"\n}";
        fresh.files().set(kPath, text);
        SaveLoad::LoadProgress();
        EXPECT_EQ(SaveData::Instance->Level, c.passes ? 3 : 1);
        EXPECT_EQ(SaveData::Instance->Coins, 0);
        EXPECT_EQ(fresh.log().texts(LogLevel::Warning).size(), c.passes ? 0u : 1u);
    }
}

// A null record is reported as one error but does not stop the load: a record is created and takes
// level 2 from the file.
TEST_F(SaveLoadTest, LoadWithoutARecordLoadsIntoANewOneAndSaysSo) {
    ctx.files().set(kPath, valid_file(2, 0));
    SaveData::Instance = nullptr;
    SaveLoad::LoadProgress();
    ASSERT_TRUE(SaveData::Instance);
    EXPECT_EQ(SaveData::Instance->Level, 2);
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(SaveLoadTest, RaisedLevelIsWrittenWithANewDigestThatLoadsAgain) {
    ctx.files().set(kPath, valid_file(3, 0));
    SaveLoad::LoadProgress();
    SaveData::Instance->Level += 1;  // the level controller after winning level 3

    // The save must work out the digest anew. Writing level 4 with the digest loaded for level 3
    // would make the next load treat the file as edited and reset it.
    EXPECT_TRUE(SaveLoad::SaveProgress());
    EXPECT_EQ(ctx.files().contents(kPath), valid_file(4, 0));

    load_fresh();
    EXPECT_EQ(SaveData::Instance->Level, 4);
    EXPECT_TRUE(ctx.log().texts(LogLevel::Warning).empty());
}

std::vector<DamagedCase> SaveLoadTest::damaged_saves() {
    // In the text from file_text the level's first digit is at index 15, which is where the
    // replace calls below put the bad value. Most of these carry the digest of level 1 and coins
    // 0, the values of a new record, so a loader that merely skipped the bad member would find a
    // matching digest. 4294967297 is 2^32 + 1 and would also become 1 if cut to 32 bits. The
    // binary case gives its length, 12, because its first byte is zero.
    const std::string good = valid_file(3, 0);
    // Where the values left in the record would pass the digest, only the type or range rule catches them.
    return {
        {"truncated", good.substr(0, good.size() / 2)},
        {"array", "[]"},
        {"binary", std::string("\x00\xff\xfe\x01garbage\x80", 12)},
        {"empty", ""},
        {"null", "null"},
        {"level as text", file_text(1, 0, digest_of(1, 0)).replace(15, 1, "\"3\"")},
        {"level with a fraction", file_text(1, 0, digest_of(1, 0)).replace(15, 1, "3.5")},
        {"level beyond 32 bits", file_text(1, 0, digest_of(1, 0)).replace(15, 1, "4294967297")},
        {"coins beyond 32 bits", file_text(1, 2147483648LL, digest_of(1, 0))},
        {"level 0 with its digest", file_text(0, 0, digest_of(0, 0))},
        {"level -1 with its digest", file_text(-1, 0, digest_of(-1, 0))},
        {"digest missing", "{\n    \"Level\": 1,\n    \"Coins\": 0\n}"},
        {"digest not a text", "{\"Level\": 1, \"Coins\": 0, \"hashOfSaveData\": 5}"},
        {"digest in upper case",
         file_text(1, 0, "5E0479C3070F11C84BEFCCF46C554F9BD9894B0E0736D7625783473D53D73909")},
    };
}

TEST_F(SaveLoadTest, DamagedFilesResetLikeAModifiedOneAndAreKeptAsBad) {
    for (const auto& c : damaged_saves()) {
        SCOPED_TRACE(c.why);
        TestContext fresh;
        SaveData::Instance = std::make_shared<SaveData>();
        fresh.files().set(kPath, c.text);
        // An older copy is already there, so the last check also proves that the newest damaged
        // file replaces it.
        fresh.files().set(kBadPath, "an older copy");

        SaveLoad::LoadProgress();

        expect_new_game_record();
        EXPECT_EQ(fresh.log().texts(LogLevel::Warning), std::vector<std::string>{kWarning});
        // Exactly one info line, the load message: a reset must not also announce a new game.
        EXPECT_EQ(fresh.log().texts(LogLevel::Info),
                  std::vector<std::string>{"Game Load Successful --> /data/SavedGame.json"});
        EXPECT_TRUE(fresh.log().texts(LogLevel::Error).empty());
        // digest_of still uses the fixture's context while `fresh` is the current one. That does
        // no harm, since the digest depends only on the text.
        EXPECT_EQ(fresh.files().contents(kPath), valid_file(1, 0));
        EXPECT_EQ(fresh.files().contents(kBadPath), c.text);
    }
}

TEST_F(SaveLoadTest, FileTooLargeToBeASaveIsDamagedWithoutBeingReadOrCopied) {
    // A valid save followed by a mebibyte of spaces: it would load fine if it were read.
    const std::string huge = valid_file(9, 0) + std::string(kMaxReadBytes, ' ');
    ctx.files().set(kPath, huge);

    SaveLoad::LoadProgress();

    expect_new_game_record();
    EXPECT_EQ(log_lines(),
              (std::vector<std::string>{
                  "warning: Save file /data/SavedGame.json is no save file the game wrote: it is " +
                      std::to_string(huge.size()) + " bytes long, more than the 1048576 a file may have",
                  "warning: " + kWarning, kLoaded}));
    EXPECT_EQ(ctx.files().contents(kPath), valid_file(1, 0));
    EXPECT_EQ(ctx.files().contents(kBadPath), huge);
    // A copy made by writing the content again would count as a second attempt.
    EXPECT_EQ(ctx.files().write_attempts(), 1u)
        << "only the fresh file is written; the copy is a second name";
}

TEST_F(SaveLoadTest, LoadThatRunsOutOfMemoryKeepsTheRecordAndTheFile) {
    ctx.files().set(kPath, valid_file(5, 0));
    SaveLoad::LoadProgress();
    ASSERT_EQ(SaveData::Instance->Level, 5);
    // Set only after a good first load, so the record holds level 5 when the reload fails. Running
    // out of memory says nothing about the file's content, so it must lead neither to a reset nor
    // to a .bad copy.
    ctx.files().run_out_of_memory_reading(kPath);

    SaveLoad::LoadProgress();  // level selection's reload at a later visit

    EXPECT_EQ(SaveData::Instance->Level, 5);
    EXPECT_EQ(errors(),
              std::vector<std::string>{"Ran out of memory loading the save file /data/SavedGame.json. It "
                                       "is left as it is; progress of this run is kept in memory only."});
    // The refusal protects the file: its content is unknown to this run after the failed load, so
    // SaveProgress returns false without even trying to write.
    EXPECT_TRUE(SaveLoad::writes_refused());
    EXPECT_FALSE(SaveLoad::SaveProgress());
    EXPECT_EQ(ctx.files().write_attempts(), 0u);
    EXPECT_EQ(ctx.files().contents(kPath), valid_file(5, 0));
}

TEST_F(SaveLoadTest, UnlockWhoseSaveFailedIsSavedAgainUntilItIsWritten) {
    ctx.files().set(kPath, valid_file(3, 0));
    SaveLoad::LoadProgress();
    ctx.files().fail_writes_of(kPath);
    SaveData::Instance->Level = 4;  // level 3 won
    EXPECT_FALSE(SaveLoad::SaveProgress());
    EXPECT_TRUE(SaveLoad::has_unsaved_progress());

    // Each later scene load tries again, with an error each time, while the disk still fails.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_FALSE(SaveLoad::save_unsaved_progress());
        // The failed SaveProgress above logged the first error, and each retry adds one: 2 after
        // the first pass, 3 after the second.
        EXPECT_EQ(errors().size(), 1u + attempt);
        EXPECT_EQ(ctx.files().contents(kPath), valid_file(3, 0));
        EXPECT_TRUE(SaveLoad::has_unsaved_progress());
    }

    ctx.files().allow_writes_of(kPath);
    EXPECT_TRUE(SaveLoad::save_unsaved_progress());
    EXPECT_EQ(ctx.files().contents(kPath), valid_file(4, 0));
    EXPECT_EQ(ctx.log().texts(LogLevel::Info).back(),
              "Saved the progress to /data/SavedGame.json after an earlier failure");
    EXPECT_FALSE(SaveLoad::has_unsaved_progress());
    // With nothing unsaved the call reports success and leaves the disk alone, so it can be made
    // at every scene load without a needless write.
    const std::size_t writes = ctx.files().write_count();
    EXPECT_TRUE(SaveLoad::save_unsaved_progress()) << "nothing left to save";
    EXPECT_EQ(ctx.files().write_count(), writes);
}

// While a change is unsaved the record is newer than the file. LoadProgress therefore tries to
// save first and reads the file only if that works; reading it regardless would take the player
// from level 4 back to 3.
TEST_F(SaveLoadTest, ReloadNeverUndoesAnUnlockWhoseSaveFailed) {
    ctx.files().set(kPath, valid_file(3, 0));
    SaveLoad::LoadProgress();
    ctx.files().fail_writes_of(kPath);
    SaveData::Instance->Level = 4;
    EXPECT_FALSE(SaveLoad::SaveProgress());

    // Level selection's reload while the disk still fails: the older file is not loaded over the record.
    SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance->Level, 4);
    EXPECT_EQ(errors().back(),
              "The save file /data/SavedGame.json is not loaded, so as not to undo progress of this run that "
              "could not be written to it");
    EXPECT_EQ(ctx.files().contents(kPath), valid_file(3, 0));

    // Once the disk works, the reload writes the record first and then loads what it wrote.
    ctx.files().allow_writes_of(kPath);
    SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance->Level, 4);
    EXPECT_EQ(ctx.files().contents(kPath), valid_file(4, 0));
    // The load message comes last, which shows that the write went before the read.
    EXPECT_EQ(log_lines().back(), kLoaded);
    EXPECT_FALSE(SaveLoad::has_unsaved_progress());
}

TEST_F(SaveLoadTest, ReplacedRecordLeavesNothingUnsaved) {
    ctx.files().fail_all_writes(true);
    SaveData::Instance->Level = 6;
    EXPECT_FALSE(SaveLoad::SaveProgress());
    ASSERT_TRUE(SaveLoad::has_unsaved_progress());
    // The main menu's reset puts a new record in its place: the old one's change is no progress any more.
    SaveData::Instance = std::make_shared<SaveData>();
    // Unsaved progress belongs to the record whose save failed, not to the run as a whole. If it
    // outlived the replacement, the next retry would write a record that nobody had asked to save.
    EXPECT_FALSE(SaveLoad::has_unsaved_progress());
    // Writes still fail here, so a true result is possible only if no write is tried. The single
    // attempt counted below is the SaveProgress above.
    EXPECT_TRUE(SaveLoad::save_unsaved_progress());
    EXPECT_EQ(ctx.files().write_attempts(), 1u);
}

TEST_F(SaveLoadTest, DamagedFileLoadedIntoARecordThatHoldsAValidDigestStillResets) {
    // A load into the current record rather than a new one: what the record already holds, values and a
    // digest that matches them, must not make a file that could not be read count as checked.
    for (const auto& c : damaged_saves()) {
        SCOPED_TRACE(c.why);
        TestContext fresh;
        SaveData::Instance = std::make_shared<SaveData>();
        // The first load leaves level 5, coins 30 and their matching digest in the record. For a
        // file such as "[]", which sets no member, a check of the record alone would then pass;
        // the load has to fail because of the file itself.
        fresh.files().set(kPath, valid_file(5, 30));
        SaveLoad::LoadProgress();
        ASSERT_EQ(SaveData::Instance->Level, 5);
        ASSERT_EQ(SaveData::Instance->hashOfSaveData, digest_of(5, 30));
        fresh.files().set(kPath, c.text);
        // Drops the message of the first load; the checks below are about the second one.
        fresh.log().clear();

        SaveLoad::LoadProgress();

        expect_new_game_record();
        EXPECT_EQ(fresh.log().texts(LogLevel::Warning), std::vector<std::string>{kWarning});
        EXPECT_EQ(fresh.files().contents(kPath), valid_file(1, 0));
        EXPECT_EQ(fresh.files().contents(kBadPath), c.text);
    }
}

TEST_F(SaveLoadTest, UnreadableFileIsLeftUntouchedAndNeverWritten) {
    ctx.files().set(kPath, valid_file(5, 0));
    ctx.files().fail_reads_of(kPath);

    SaveLoad::LoadProgress();

    expect_new_game_record();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(kPath), std::string::npos);
    EXPECT_TRUE(ctx.log().texts(LogLevel::Info).empty());
    EXPECT_TRUE(SaveLoad::writes_refused());

    // Winning a level later in the run does not replace the file either, and says so.
    SaveData::Instance->Level = 2;
    EXPECT_FALSE(SaveLoad::SaveProgress());
    EXPECT_FALSE(SaveLoad::DeleteProgress());
    SaveLoad::LoadProgress();
    // One error from the first load, then one each from the refused save, the refused delete and
    // the second load.
    EXPECT_EQ(errors().size(), 4u);
    EXPECT_EQ(ctx.files().write_attempts(), 0u);
    EXPECT_EQ(ctx.files().contents(kPath), valid_file(5, 0));
    EXPECT_FALSE(ctx.files().contents(kBadPath));
}

TEST_F(SaveLoadTest, NewProcessStartsWithoutTheRefusal) {
    ctx.files().fail_reads_of(kPath);
    SaveLoad::LoadProgress();
    ASSERT_TRUE(SaveLoad::writes_refused());
    {
        // The refusal is kept with the context, not in a static that outlives it, so a new context
        // starts clear even though the file stays untouched by the earlier run.
        TestContext next_run;
        EXPECT_FALSE(SaveLoad::writes_refused());
    }
}

TEST_F(SaveLoadTest, FailedFirstWriteIsNotReportedAsANewGame) {
    ctx.files().fail_all_writes(true);
    SaveLoad::LoadProgress();
    EXPECT_FALSE(ctx.files().contents(kPath));
    // The creation message may come only after the write has succeeded; here one error naming the
    // path stands in its place.
    EXPECT_TRUE(ctx.log().texts(LogLevel::Info).empty());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(kPath), std::string::npos);
    expect_new_game_record();
}

TEST_F(SaveLoadTest, FailedSaveKeepsThePreviousFile) {
    ctx.files().set(kPath, valid_file(3, 0));
    SaveLoad::LoadProgress();
    SaveData::Instance->Level = 4;
    ctx.files().fail_writes_of(kPath);

    EXPECT_FALSE(SaveLoad::SaveProgress());
    EXPECT_EQ(ctx.files().contents(kPath), valid_file(3, 0));
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(kPath), std::string::npos);

    // A failed write refuses nothing for later: the next save goes through.
    ctx.files().allow_writes_of(kPath);
    EXPECT_TRUE(SaveLoad::SaveProgress());
    EXPECT_EQ(ctx.files().contents(kPath), valid_file(4, 0));
}

TEST_F(SaveLoadTest, ResetWhoseWriteFailsKeepsTheOldFileAndClaimsNoSuccess) {
    const std::string edited = file_text(12, 0, digest_of(3, 0));
    ctx.files().set(kPath, edited);
    // Only the main path fails, so the copy succeeds and both names hold the edited text
    // afterwards. The record is still reset in memory, but without the load message, since no new
    // file was written.
    ctx.files().fail_writes_of(kPath);

    SaveLoad::LoadProgress();

    expect_new_game_record();
    EXPECT_EQ(ctx.files().contents(kPath), edited);
    EXPECT_EQ(ctx.files().contents(kBadPath), edited);
    EXPECT_EQ(ctx.log().texts(LogLevel::Warning), std::vector<std::string>{kWarning});
    EXPECT_TRUE(ctx.log().texts(LogLevel::Info).empty());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(kPath), std::string::npos);
}

TEST_F(SaveLoadTest, FailedBadCopyReplacesNothingForTheRestOfTheRun) {
    const std::string edited = file_text(12, 0, digest_of(3, 0));
    ctx.files().set(kPath, edited);
    // The copy has to succeed before the edited file may be replaced; otherwise the player's only
    // version would be lost. When it fails, the file stays and later saves are refused too,
    // because they would overwrite it just the same.
    ctx.files().fail_writes_of(kBadPath);

    SaveLoad::LoadProgress();

    expect_new_game_record();
    EXPECT_EQ(ctx.files().contents(kPath), edited);
    EXPECT_FALSE(ctx.files().contents(kBadPath));
    EXPECT_TRUE(ctx.log().texts(LogLevel::Info).empty());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(kBadPath), std::string::npos);
    EXPECT_TRUE(SaveLoad::writes_refused());

    EXPECT_FALSE(SaveLoad::SaveProgress());
    EXPECT_EQ(ctx.files().contents(kPath), edited);
    EXPECT_EQ(ctx.files().write_count(), 0u);
}

TEST_F(SaveLoadTest, DeleteKeepsACopyAndTheMainMenuResetStartsANewGame) {
    ctx.files().set(kPath, valid_file(6, 0));
    EXPECT_TRUE(SaveLoad::DeleteProgress());
    EXPECT_FALSE(ctx.files().contents(kPath));
    EXPECT_EQ(ctx.files().contents(kBadPath), valid_file(6, 0));
    // Deleting when there is no file counts as success, and the .bad copy from the first call is
    // not needed for it.
    EXPECT_TRUE(SaveLoad::DeleteProgress());  // nothing left to delete

    // The same order as the reset: delete, put in a new record, load. With the file gone, the load
    // takes the first-run path and writes level 1. The deletes log nothing, so kCreated is the
    // only line.
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    EXPECT_EQ(ctx.files().contents(kPath), valid_file(1, 0));
    EXPECT_EQ(log_lines(), std::vector<std::string>{kCreated});
}

// Deleting first copies the file to the .bad path and then removes it. A failure at either step
// must return false, log one error and leave the save at its own path.
TEST_F(SaveLoadTest, DeleteWhoseCopyOrRemoveFailsKeepsTheFile) {
    struct DeleteCase {
        const char* why;
        bool fail_copy;
        bool fail_remove;
    };
    const DeleteCase cases[] = {{"copy fails", true, false}, {"remove fails", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestContext fresh;
        fresh.files().set(kPath, valid_file(6, 0));
        if (c.fail_copy) fresh.files().fail_writes_of(kBadPath);
        fresh.files().fail_removes(c.fail_remove);
        EXPECT_FALSE(SaveLoad::DeleteProgress());
        EXPECT_EQ(fresh.files().contents(kPath), valid_file(6, 0));
        EXPECT_EQ(fresh.log().texts(LogLevel::Error).size(), 1u);
    }
}

}  // namespace
}  // namespace hero_city
