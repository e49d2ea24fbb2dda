// The game state of a new process, and progress initialisation that runs once per process.
#include "level/game_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/services/digest.h"
#include "support/test_services.h"

namespace hero_city {
namespace {

const std::string kPath = "/data/SavedGame.json";

/// A save file as the game writes it for these values.
std::string valid_file(ProcessContext& context, int level, int coins) {
    const std::string values =
        "{\n    \"Level\": " + std::to_string(level) + ",\n    \"Coins\": " + std::to_string(coins);
    const std::string hash = context.digest().sha256_hex(values + ",\n    \"hashOfSaveData\": \"\"\n}");
    return values + ",\n    \"hashOfSaveData\": \"" + hash + "\"\n}";
}

TEST(GameManagerInstance, NewProcessStartsWithTheDefaults) {
    TestContext ctx;
    EXPECT_FALSE(GameManager::instance);

    GameManager& game = GameManager::Instance();
    EXPECT_EQ(&GameManager::Instance(), &game);
    EXPECT_EQ(GameManager::instance.get(), &game);
    EXPECT_FALSE(game.Initialized);
    EXPECT_EQ(game.CurrentLevel, 1);
    EXPECT_EQ(game.CurrentPlayer, 1);
    EXPECT_EQ(game.Objectives, 0);
    EXPECT_EQ(game.GameStatus, "");
    EXPECT_EQ(game.SessionStatus, 0);
    EXPECT_FALSE(game.SessionAd);

    // What one process changed is not seen by the next one.
    game.CurrentLevel = 7;
    game.Initialized = true;
    TestContext next_process;
    EXPECT_FALSE(GameManager::instance);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
    EXPECT_FALSE(GameManager::Instance().Initialized);
}

struct InitCase {
    const char* why;
    bool file_there;
    bool file_unreadable;
    int expected_level;
    std::vector<std::string> expected_info;
    bool expected_file_written;
};

TEST(ProgressInitialisation, LoadsOrCreatesTheFileIntoANewRecord) {
    const InitCase cases[] = {
        {"first run", false, false, 1, {"New Game Creation Successful --> /data/SavedGame.json"}, true},
        {"saved progress", true, false, 4, {"Game Load Successful --> /data/SavedGame.json"}, false},
        // Play goes on from a new record in memory; the file is left for a later run.
        {"unreadable file", true, true, 1, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestContext ctx;
        if (c.file_there) ctx.files().set(kPath, valid_file(ctx.context(), 4, 0));
        if (c.file_unreadable) ctx.files().fail_reads_of(kPath);
        // A record left from before must be replaced, not loaded into.
        const auto stale = std::make_shared<SaveData>(9, 30);
        SaveData::Instance = stale;

        ensure_progress_initialized();

        ASSERT_TRUE(SaveData::Instance);
        EXPECT_NE(SaveData::Instance.get(), stale.get());
        EXPECT_EQ(stale->Level, 9);
        EXPECT_EQ(SaveData::Instance->Level, c.expected_level);
        EXPECT_EQ(SaveData::Instance->Coins, 0);
        EXPECT_TRUE(GameManager::Instance().Initialized);
        EXPECT_EQ(ctx.log().texts(LogLevel::Info), c.expected_info);
        EXPECT_EQ(ctx.files().write_count(), c.expected_file_written ? 1u : 0u);
        EXPECT_EQ(SaveLoad::writes_refused(), c.file_unreadable);
    }
}

TEST(ProgressInitialisation, LaterScenesDoNotLoadAgain) {
    TestContext ctx;
    ctx.files().set(kPath, valid_file(ctx.context(), 3, 0));
    ensure_progress_initialized();
    ASSERT_EQ(SaveData::Instance->Level, 3);
    const SaveData* loaded = SaveData::Instance.get();

    // The file changes on disk and the level controller raises the record; the next scene's start
    // must keep the record as it is.
    ctx.files().set(kPath, valid_file(ctx.context(), 8, 0));
    SaveData::Instance->Level = 4;
    ctx.log().clear();

    ensure_progress_initialized();

    EXPECT_EQ(SaveData::Instance.get(), loaded);
    EXPECT_EQ(SaveData::Instance->Level, 4);
    EXPECT_TRUE(ctx.log().lines().empty());
    EXPECT_EQ(ctx.files().contents(kPath), valid_file(ctx.context(), 8, 0));
}

TEST(ProgressInitialisation, EachLaterSceneSavesAnUnlockWhoseSaveFailed) {
    TestContext ctx;
    ctx.files().set(kPath, valid_file(ctx.context(), 3, 0));
    ensure_progress_initialized();
    ctx.files().fail_writes_of(kPath);
    SaveData::Instance->Level = 4;  // the level controller after winning level 3
    ASSERT_FALSE(SaveLoad::SaveProgress());

    // Two scenes start while the disk still fails: an error each, the record kept, the file not changed.
    for (int scene = 1; scene <= 2; ++scene) {
        SCOPED_TRACE(scene);
        ensure_progress_initialized();
        EXPECT_EQ(ctx.log().texts(LogLevel::Error).size(), 1u + scene);
        EXPECT_EQ(SaveData::Instance->Level, 4);
        EXPECT_EQ(ctx.files().contents(kPath), valid_file(ctx.context(), 3, 0));
    }

    ctx.files().allow_writes_of(kPath);
    ensure_progress_initialized();
    EXPECT_EQ(ctx.files().contents(kPath), valid_file(ctx.context(), 4, 0));
    const std::size_t writes = ctx.files().write_count();
    ensure_progress_initialized();
    EXPECT_EQ(ctx.files().write_count(), writes) << "saved once, not at every scene";
    EXPECT_EQ(ctx.log().texts(LogLevel::Error).size(), 3u);
}

}  // namespace
}  // namespace hero_city
