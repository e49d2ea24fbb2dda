// The game state that lives for the whole process: the chosen level and hero, objectives left, outcome.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/process_static.h"

namespace hero_city {

/// The only value `GameManager::GameStatus` takes besides empty: the level is lost.
inline constexpr std::string_view kGameStatusLoose = "Loose";

/// A plain object, not a scene object: made on first use of Instance(), never destroyed or reset
/// while its process context lives. The menus write the choice of level and hero; the level
/// controller and the mission scripts read it and report through it.
class GameManager {
public:
    /// The single instance; none until the first Instance() call.
    static inline ProcessStatic<GameManager> instance;

    bool Initialized = false;  ///< true once progress initialisation has run in this process
    int CurrentLevel = 1;      ///< the chosen level, numbered from 1
    int CurrentPlayer = 1;     ///< the chosen hero, numbered from 1
    std::string GameStatus;    ///< empty while the level is undecided or won; "Loose" once it is lost
    int Objectives = 0;        ///< objectives of the current level not yet completed; never below 0
    int SessionStatus = 0;     ///< 1 once the menus chose a level or a hero in this process
    bool SessionAd = false;    ///< kept for the scene's authors; nothing reads or writes it

    /// The instance, made with the values above if there is none yet.
    static GameManager& Instance();

    void UpdateInventory();

    // Reports of the mission scripts, forwarded to the level controller of the current scene (the
    // GameController on the object tagged "GameController"). With no such controller each logs an
    // error and changes nothing further; once the level is decided they change nothing at all.

    /// One objective of the current level is done: one fewer open, then the outcome check.
    void TaskComplete();
    /// The current level is lost with failure reason `reasonIndex` (from 0): "Loose", one vibration,
    /// then the outcome check. A second loss only logs a warning.
    void GameLoose(int reasonIndex);
    /// Makes hero `index` (from 0) the current hero of the level controller.
    void SwitchPlayer(int index, bool active);
    /// Stops the countdown from running down.
    void PauseTimer();
    /// Lets the countdown run down again.
    void ResumeTimer();
};

/// Progress initialisation: a new SaveData becomes SaveData::Instance, SaveLoad::LoadProgress() loads
/// or creates the save file, and Initialized becomes true.
void initialize_progress();

/// What every scene controller runs when it starts: progress initialisation while Initialized is false;
/// afterwards, the save of a progress change whose last save failed is tried again.
void ensure_progress_initialized();

}  // namespace hero_city
