// Level configuration records: what a new record holds, and the scene names of the Scenes values.
#include "level/level_records.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace hero_city {
namespace {

// The records are const and have no initialiser, so for a record without a constructor of its own
// the language requires a default for each plain field. Reading a number, flag or pointer below is
// therefore well defined even though nothing was assigned. References are checked with is_none(),
// raw pointers against nullptr and arrays with empty().
TEST(LevelRecords, NewRecordsHoldNoReferenceZeroFalseAndNoArray) {
    const Level_Data level;
    EXPECT_TRUE(level.LevelObject.is_none());
    EXPECT_EQ(level.PrimaryPlayer.PlayerIndex, 0);
    EXPECT_TRUE(level.PrimaryPlayer.SpawnPoint.is_none());
    EXPECT_FALSE(level.EnableSecondarySpawns);
    EXPECT_TRUE(level.SecondaryPlayers.empty());
    EXPECT_TRUE(level.Items.empty());
    EXPECT_TRUE(level.Objectives.empty());
    EXPECT_FALSE(level.isTimeBased);
    EXPECT_EQ(level.Minutes, 0);
    EXPECT_EQ(level.Seconds, 0);
    EXPECT_FALSE(level.GiveReward);
    EXPECT_TRUE(level.RewardLevels.empty());

    const Objectives_Info objective;
    EXPECT_TRUE(objective.FinishPoint.is_none());
    EXPECT_TRUE(objective.Instruction.empty());

    const Reward_Info reward;
    // Coins is the enumerator with value 0, so a new reward is zero coins, not a separate "no
    // reward" state.
    EXPECT_EQ(reward.RewardType, RewardTypes::Coins);
    EXPECT_EQ(reward.RewardAmount, 0);

    const Reward_Data bracket;
    EXPECT_EQ(bracket.MinTime, 0);
    EXPECT_EQ(bracket.MaxTime, 0);
    EXPECT_TRUE(bracket.RewardInfo.empty());

    const GameOver reason;
    EXPECT_EQ(reason.Icon, nullptr);
    EXPECT_TRUE(reason.Reason.empty());

    const Player_Attributes hero;
    EXPECT_TRUE(hero.PlayerObject.is_none());
    EXPECT_TRUE(hero.PlayerControls.is_none());

    const ItemSpawner item;
    EXPECT_TRUE(item.Item.is_none());
    EXPECT_TRUE(item.SpawnPoint.is_none());

    const Game_Dialogues dialogues;
    EXPECT_TRUE(dialogues.LevelComplete.is_none());
    EXPECT_TRUE(dialogues.GameOverLogo.is_none());
    EXPECT_TRUE(dialogues.Timer_txt.is_none());
    EXPECT_TRUE(dialogues.InstructionText.is_none());

    const SFX_Objects sounds;
    EXPECT_TRUE(sounds.BGMusicLoops.empty());
    EXPECT_EQ(sounds.LevelCompleteSFX, nullptr);
    EXPECT_EQ(sounds.LevelFailedSFX, nullptr);
    EXPECT_TRUE(sounds.CountDown.is_none());
}

/// Collects the names a field declaration visits, in order.
struct NameCollector {
    std::vector<std::string> names;
    // The call operator is a template because one record passes fields of different types, such as
    // int, string and array. The field itself is ignored and only its name is kept.
    template <class F>
    void operator()(F&, std::string_view name) {
        // The view is copied into a string, so the collected names stay valid after the record is
        // gone.
        names.emplace_back(name);
    }
};

// Default-constructs an R and lets visit_fields call the collector once per declared field. The
// names are read back from this same collector, so visit_fields must use the object it is given
// and not a copy.
template <class R>
std::vector<std::string> field_names() {
    R record;
    NameCollector collector;
    record.visit_fields(collector);
    return collector.names;
}

using Names = std::vector<std::string>;

// Comparing whole vectors checks spelling, count and order together. A field that is added,
// renamed or moved in visit_fields needs the same change at the same position here.
TEST(LevelRecords, FieldDeclarationsVisitEveryFieldInOrder) {
    EXPECT_EQ(field_names<Player_Attributes>(), (Names{"PlayerObject", "PlayerControls"}));
    EXPECT_EQ(field_names<PlayerSpawn>(), (Names{"PlayerIndex", "SpawnPoint"}));
    EXPECT_EQ(field_names<ItemSpawner>(), (Names{"Item", "SpawnPoint"}));
    EXPECT_EQ(field_names<Objectives_Info>(), (Names{"FinishPoint", "Instruction"}));
    EXPECT_EQ(field_names<Reward_Info>(), (Names{"RewardType", "RewardAmount"}));
    EXPECT_EQ(field_names<Reward_Data>(), (Names{"MinTime", "MaxTime", "RewardInfo"}));
    EXPECT_EQ(field_names<GameOver>(), (Names{"Icon", "Reason"}));
    // Nested records appear under one name: PrimaryPlayer is a single entry, and its PlayerIndex
    // and SpawnPoint are not listed among the level's fields.
    EXPECT_EQ(field_names<Level_Data>(),
              (Names{"LevelObject", "PrimaryPlayer", "EnableSecondarySpawns", "SecondaryPlayers", "Items",
                     "Objectives", "isTimeBased", "Minutes", "Seconds", "GiveReward", "RewardLevels"}));
    EXPECT_EQ(field_names<Game_Dialogues>(),
              (Names{"LevelComplete", "FinalComplete", "LevelFailed", "ReasonObject", "GameOverLogo",
                     "GameOverText", "GameExit", "PauseMenu", "HelpScreen", "LoadingScreen", "Timer",
                     "Timer_txt", "InstructionText"}));
    EXPECT_EQ(field_names<SFX_Objects>(),
              (Names{"BGMusicLoops", "LevelCompleteSFX", "LevelFailedSFX", "CountDown"}));
}

// An enumerator inserted before Other would shift it from 1 to 2 and fail here.
TEST(LevelRecords, EnumerationValuesAreTheGivenIntegers) {
    EXPECT_EQ(static_cast<int>(RewardTypes::Coins), 0);
    EXPECT_EQ(static_cast<int>(RewardTypes::Other), 1);
}

// Casting from an integer ties each number to its name, so reordering the enumerators fails even
// if every name still exists. For example, 4 must give "GamePlay".
TEST(LevelRecords, EachSceneValueNamesItsScene) {
    struct SceneCase {
        int value;
        const char* name;
    };
    const SceneCase cases[] = {
        {0, "SplashScreen"}, {1, "MainMenu"}, {2, "LevelSelection"}, {3, "PlayerSelection"}, {4, "GamePlay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scene_name(static_cast<Scenes>(c.value)), c.name);
    }
}

// The values -1 and 5 lie directly outside the range 0 to 4, and 100 lies far beyond it. Each must
// give an empty name, not the name of a neighbouring scene.
TEST(LevelRecords, ValueOutsideTheScenesGivesNoName) {
    for (int value : {-1, 5, 100}) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(scene_name(static_cast<Scenes>(value)).empty());
    }
}

}  // namespace
}  // namespace hero_city
