// The gameplay scene's level controller: set-up of the chosen level and hero, the countdown, objective
// counting, the win and the loss, reward brackets, and leaving the level.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_records.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace hero_city {

/// One per gameplay scene, on the object tagged "GameController", which is how the game state's
/// reports find it. Holds the whole description of every level, hero, panel and sound of the scene as
/// authored records, and never writes them. Reads the chosen level and hero from the game state when
/// it starts. Everything that is missing from the scene is logged by name and left out; nothing here
/// reads outside a list.
class GameController final : public Component {
public:
    // Authored ------------------------------------------------------------------------------
    Scenes PreviousScene = Scenes::SplashScreen;  ///< not used by the level controller
    Scenes NextScene = Scenes::SplashScreen;      ///< not used by the level controller
    std::vector<Player_Attributes> Players;       ///< hero k of the game state is element k − 1
    Game_Dialogues Game_Elements;
    SFX_Objects SFX_Elements;
    int PlayableLevels = 12;         ///< number of the last playable level: its win shows FinalComplete
    std::vector<Level_Data> Levels;  ///< level n is element n − 1
    bool ReasonBased = false;        ///< a lost level shows its failure reason
    std::vector<GameOver> States;    ///< failure reasons by reason index from 0
    float GameWinDelay = 0.0f;       ///< game seconds from a win to the completion panel
    float GameLooseDelay = 0.0f;     ///< game seconds from a loss to the failure panel
    int SequenceID = 0;              ///< not used by the level controller

    // Run-time state -------------------------------------------------------------------------
    WeakRef<SceneObject> PlayerMain;          ///< the current hero's character; none until one is active
    WeakRef<SceneObject> AudioSource_Parent;  ///< the object named "SFXController"
    WeakRef<SceneObject> FX_AudioSource;      ///< "FX_AudioSource": plays the win and loss sounds
    int minutes = 0;                          ///< countdown display, minutes part
    int seconds = 0;                          ///< countdown display, seconds part
    std::string time;                         ///< countdown display text, "mm:ss"
    int currentLevel = 0;                     ///< the level being played, from 1
    /// The chosen hero's number from 1 until the heroes are spawned; from then on the index from 0 of
    /// the current hero in `Players`.
    int currentPlayer = 0;
    int FinishCount = 0;  ///< objectives shown so far; also the index of the next one to show
    bool isTimerEnabled = false;
    int Rewardamount = 0;      ///< the last reward amount computed
    bool TimerPaused = false;  ///< while true the countdown neither runs down nor updates its display
    int StartLevel = 1;        ///< the chosen level at start; recorded only
    int StartPlayer = 1;       ///< the chosen hero at start; recorded only
    int ObjectivesLeft = 0;    ///< copy of the game state's open objectives; recorded only
    float LevelTime = 0.0f;    ///< seconds left on the countdown; read by the hero mission manager
    int reward = 0;            ///< amount found by the last reward lookup
    float TimePerct = 0.0f;    ///< percentage of the level's time left at the last reward lookup

    template <class V>
    void visit_fields(V& v) {
        v(PreviousScene, "PreviousScene");
        v(NextScene, "NextScene");
        v(Players, "Players");
        v(Game_Elements, "Game_Elements");
        v(SFX_Elements, "SFX_Elements");
        v(PlayableLevels, "PlayableLevels");
        v(Levels, "Levels");
        v(ReasonBased, "ReasonBased");
        v(States, "States");
        v(GameWinDelay, "GameWinDelay");
        v(GameLooseDelay, "GameLooseDelay");
        v(SequenceID, "SequenceID");
        v(PlayerMain, "PlayerMain");
        v(AudioSource_Parent, "AudioSource_Parent");
        v(FX_AudioSource, "FX_AudioSource");
        v(minutes, "minutes");
        v(seconds, "seconds");
        v(time, "time");
        v(currentLevel, "currentLevel");
        v(currentPlayer, "currentPlayer");
        v(FinishCount, "FinishCount");
        v(isTimerEnabled, "isTimerEnabled");
        v(Rewardamount, "Rewardamount");
        v(TimerPaused, "TimerPaused");
        v(StartLevel, "StartLevel");
        v(StartPlayer, "StartPlayer");
        v(ObjectivesLeft, "ObjectivesLeft");
        v(LevelTime, "LevelTime");
        v(reward, "reward");
        v(TimePerct, "TimePerct");
    }

    // Set-up and heroes ----------------------------------------------------------------------
    /// Progress initialisation: a new SaveData, the save file loaded or created, Initialized set.
    void InitializeGame();
    /// Hides the panels, resets the heroes and checks the played level's configuration.
    void InitializeLevel();
    /// Makes the effects audio source `name` under "SFXController"; `obj` is not used.
    void InitializeAudio(SceneObject* obj, const std::string& name);
    void SpawnPlayers();
    /// Gives `Player` the world position, then the world rotation, of `Position`; none does nothing.
    void SetPlayerPosition(SceneObject* Player, SceneObject* Position);
    /// Keeps the played level's content, destroys every other level's, sets the objective count and
    /// the level's time.
    void ActivateLevel();
    /// Moves on to the next objective: hides the finished marker, shows the next marker and text.
    void ActivateFinishPoint();
    /// Shows objective `FinishCount`'s instruction and counts it as shown.
    void ShowInstruction();
    /// Makes hero `PlayerIndex` (from 0) the current one; `isActive` deactivates the previous one.
    void SwitchPlayer(int PlayerIndex, bool isActive);
    void ActivatePlayer(int PlayerIndex);
    /// Deactivates `PlayerMain` when `isActive`; `PlayerIndex` is not used.
    void DeactivatePlayer(int PlayerIndex, bool isActive);
    /// Shows the current hero's controls and hides every other hero's.
    void SwitchControls();

    // Countdown and outcome ------------------------------------------------------------------
    /// One countdown tick; repeated every game second on time-based levels.
    void GameTimer();
    /// The outcome check after each report: next objective, win or loss. Once the level is decided
    /// it does nothing more.
    void OnLevelCheck(int reasonIndex);
    void SetGameOverReason(int reasonIndex);
    /// Logs the level's rewards, taking each amount from the bracket that matches the time left.
    void GiveRewards();
    /// The amount of reward entry `index` in the bracket that matches the time left; 0 when none.
    int CalculateRewardAmount(int index);
    /// The end-of-level sequence, not yet started: stops the countdown, saves a win, shows the
    /// completion or failure panel after its delay, and puts the time scale back to 1.
    Routine OnLevelStatus();
    /// Unlocks the next level and saves, when the played level is the highest unlocked one.
    void UpdateLevel();
    /// Deactivates every background music object.
    void DisableAudio();
    void ShowAds(int id);

    // Button actions -------------------------------------------------------------------------
    /// Pauses the global audio only.
    void PauseGame();
    /// Time scale 1 and the global audio going again.
    void ResumeGame();
    /// The three ways out: time scale 1, the countdown paused, then the scene's loader takes
    /// "GamePlay", "LevelSelection" or "MainMenu".
    void RetryLevel();
    void NextLevel();
    void MainMenu();

    /// True from the moment the end-of-level sequence starts: later reports change nothing, so a
    /// loss cannot follow a win nor a win a loss.
    bool level_decided() const { return decided_; }

protected:
    void start() override;

private:
    /// The played level's record; none while `currentLevel` names no element of `Levels`.
    Level_Data* played_level();
    /// Sets an authored panel's active flag; an unset one is logged by `field_name`.
    void set_panel_active(const WeakRef<SceneObject>& panel, bool active, std::string_view field_name);
    /// Logs by name the countdown's display and sound when a time-based level lacks them.
    void check_countdown_elements();
    void check_player_references();
    void place_items(const Level_Data& level);
    void place_secondary_players(const Level_Data& level, int spawned_index);
    void play_effect(const AudioClipRef& clip);
    /// The amount of reward `index` for the time left, with the lookup's state fields updated; none
    /// (and a warning) when no bracket matches or the matching one lacks the entry.
    std::optional<int> lookup_reward(int index);
    void leave_for(Scenes scene);

    bool decided_ = false;
};

}  // namespace hero_city
