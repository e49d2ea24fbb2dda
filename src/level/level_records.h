// The gameplay scene's level configuration records and the enumeration of the game's scenes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"
#include "platform/services/assets.h"
#include "platform/ui/ui_types.h"

namespace hero_city {

/// The five scenes; a value loads the scene whose name is the enumerator's name.
enum class Scenes : int {
    SplashScreen = 0,
    MainMenu = 1,
    LevelSelection = 2,
    PlayerSelection = 3,
    GamePlay = 4,
};

/// The scene name of `scene`, spelled as the enumerator ("PlayerSelection"); empty for a value outside
/// the enumeration.
std::string_view scene_name(Scenes scene);

/// One hero present in the gameplay scene (element hero − 1 of the level controller's `Players`).
struct Player_Attributes {
    WeakRef<SceneObject> PlayerObject;     ///< the hero's character; inactive unless it is the current hero
    WeakRef<ControlGroup> PlayerControls;  ///< the hero's on-screen controls

    template <class V>
    void visit_fields(V& v) {
        v(PlayerObject, "PlayerObject");
        v(PlayerControls, "PlayerControls");
    }
};

/// A hero and where it starts.
struct PlayerSpawn {
    int PlayerIndex = 0;              ///< index from 0 into the level controller's `Players`
    WeakRef<SceneObject> SpawnPoint;  ///< only its world position and rotation are used

    template <class V>
    void visit_fields(V& v) {
        v(PlayerIndex, "PlayerIndex");
        v(SpawnPoint, "SpawnPoint");
    }
};

/// An object of a level moved into place when the level starts.
struct ItemSpawner {
    WeakRef<SceneObject> Item;
    WeakRef<SceneObject> SpawnPoint;  ///< the item gets this point's world position and rotation

    template <class V>
    void visit_fields(V& v) {
        v(Item, "Item");
        v(SpawnPoint, "SpawnPoint");
    }
};

/// One objective of a level.
struct Objectives_Info {
    WeakRef<SceneObject> FinishPoint;  ///< goal marker; none is a valid objective with only an instruction
    std::string Instruction;           ///< shown while the objective is current; expected non-empty

    template <class V>
    void visit_fields(V& v) {
        v(FinishPoint, "FinishPoint");
        v(Instruction, "Instruction");
    }
};

enum class RewardTypes : int {
    Coins = 0,
    Other = 1,
};

/// One reward.
struct Reward_Info {
    RewardTypes RewardType = RewardTypes::Coins;
    int RewardAmount = 0;

    template <class V>
    void visit_fields(V& v) {
        v(RewardType, "RewardType");
        v(RewardAmount, "RewardAmount");
    }
};

/// One time bracket of a level's reward table.
struct Reward_Data {
    int MinTime = 0;  ///< lowest whole percentage of the level's time left at the win, inclusive
    int MaxTime = 0;  ///< highest such percentage, inclusive
    /// The bracket's rewards; position i means the same reward in every bracket of a level.
    std::vector<Reward_Info> RewardInfo;

    template <class V>
    void visit_fields(V& v) {
        v(MinTime, "MinTime");
        v(MaxTime, "MaxTime");
        v(RewardInfo, "RewardInfo");
    }
};

/// One reason a level can be lost (element of the level controller's `States`).
struct GameOver {
    PictureRef Icon;     ///< shown by the failure panel's logo image
    std::string Reason;  ///< shown by the failure panel's text label

    template <class V>
    void visit_fields(V& v) {
        v(Icon, "Icon");
        v(Reason, "Reason");
    }
};

/// One level: element n − 1 of the level controller's `Levels` for level n.
struct Level_Data {
    WeakRef<SceneObject> LevelObject;  ///< root of the level's own content
    PlayerSpawn PrimaryPlayer;         ///< the hero made current at the start, and its spawn point
    bool EnableSecondarySpawns = false;
    std::vector<PlayerSpawn> SecondaryPlayers;  ///< placed at the start but left inactive
    std::vector<ItemSpawner> Items;
    std::vector<Objectives_Info> Objectives;  ///< in order; their count of completions wins the level
    bool isTimeBased = false;                 ///< has a countdown and is lost when it runs out
    int Minutes = 0;                          ///< level time, minutes part
    int Seconds = 0;  ///< level time, seconds part: the time is Minutes × 60 + Seconds seconds
    bool GiveReward = false;
    std::vector<Reward_Data> RewardLevels;  ///< expected non-empty when GiveReward is true

    template <class V>
    void visit_fields(V& v) {
        v(LevelObject, "LevelObject");
        v(PrimaryPlayer, "PrimaryPlayer");
        v(EnableSecondarySpawns, "EnableSecondarySpawns");
        v(SecondaryPlayers, "SecondaryPlayers");
        v(Items, "Items");
        v(Objectives, "Objectives");
        v(isTimeBased, "isTimeBased");
        v(Minutes, "Minutes");
        v(Seconds, "Seconds");
        v(GiveReward, "GiveReward");
        v(RewardLevels, "RewardLevels");
    }
};

/// The gameplay scene's on-screen elements.
struct Game_Dialogues {
    WeakRef<SceneObject> LevelComplete;  ///< after a won level other than the last playable one
    WeakRef<SceneObject> FinalComplete;  ///< after the last playable level is won
    WeakRef<SceneObject> LevelFailed;
    WeakRef<SceneObject> ReasonObject;  ///< part of the failure panel that shows the reason
    WeakRef<Image> GameOverLogo;        ///< shows the reason's Icon
    WeakRef<TextLabel> GameOverText;    ///< shows the reason's Reason
    WeakRef<SceneObject> GameExit;
    WeakRef<SceneObject> PauseMenu;
    WeakRef<SceneObject> HelpScreen;
    WeakRef<SceneObject> LoadingScreen;
    WeakRef<SceneObject> Timer;          ///< countdown display, time-based levels only
    WeakRef<TextLabel> Timer_txt;        ///< minutes and seconds; red in the last 15 seconds
    WeakRef<TextLabel> InstructionText;  ///< the current objective's Instruction

    template <class V>
    void visit_fields(V& v) {
        v(LevelComplete, "LevelComplete");
        v(FinalComplete, "FinalComplete");
        v(LevelFailed, "LevelFailed");
        v(ReasonObject, "ReasonObject");
        v(GameOverLogo, "GameOverLogo");
        v(GameOverText, "GameOverText");
        v(GameExit, "GameExit");
        v(PauseMenu, "PauseMenu");
        v(HelpScreen, "HelpScreen");
        v(LoadingScreen, "LoadingScreen");
        v(Timer, "Timer");
        v(Timer_txt, "Timer_txt");
        v(InstructionText, "InstructionText");
    }
};

/// The gameplay scene's sounds.
struct SFX_Objects {
    std::vector<WeakRef<SceneObject>> BGMusicLoops;  ///< all deactivated when the level is won or lost
    AudioClipRef LevelCompleteSFX;
    AudioClipRef LevelFailedSFX;
    WeakRef<SceneObject> CountDown;  ///< warning sound of the last 15 seconds

    template <class V>
    void visit_fields(V& v) {
        v(BGMusicLoops, "BGMusicLoops");
        v(LevelCompleteSFX, "LevelCompleteSFX");
        v(LevelFailedSFX, "LevelFailedSFX");
        v(CountDown, "CountDown");
    }
};

}  // namespace hero_city
