// The process's game state and progress initialisation.
#include "level/game_manager.h"

#include <memory>

#include "persistence/save_data.h"
#include "persistence/save_load.h"

namespace hero_city {

GameManager& GameManager::Instance() {
    if (!instance) instance = std::make_shared<GameManager>();
    return *instance;
}

void GameManager::UpdateInventory() {}

void initialize_progress() {
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    GameManager::Instance().Initialized = true;
}

void ensure_progress_initialized() {
    if (GameManager::Instance().Initialized) return;
    initialize_progress();
}

}  // namespace hero_city
