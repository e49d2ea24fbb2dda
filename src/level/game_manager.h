// The game state that lives for the whole process: the chosen level and hero, objectives left, outcome.
#pragma once
#include <string>

#include "platform/process_static.h"

namespace hero_city {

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
};

/// Progress initialisation: a new SaveData becomes SaveData::Instance, SaveLoad::LoadProgress() loads
/// or creates the save file, and Initialized becomes true.
void initialize_progress();

/// What every scene controller runs when it starts: progress initialisation while Initialized is false.
void ensure_progress_initialized();

}  // namespace hero_city
