// The process's game state, progress initialisation, and the reports forwarded to the level controller.
#include "level/game_manager.h"

#include <memory>

#include "level/game_controller.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/core/world.h"
#include "platform/services/device.h"

namespace hero_city {

namespace {

/// The level controller of the current scene: the GameController on the object tagged
/// "GameController"; none outside the gameplay scene.
GameController* find_level_controller() {
    World* world = ProcessContext::current().world();
    SceneObject* holder = world != nullptr ? world->find_with_tag("GameController") : nullptr;
    return holder != nullptr ? holder->get_component<GameController>() : nullptr;
}

/// The same, after logging which report found none.
GameController* level_controller(std::string_view report) {
    GameController* controller = find_level_controller();
    if (controller == nullptr)
        log().error("No GameController has been found in the scene for ", report, " !");
    return controller;
}

/// A report about a decided level changes nothing.
bool level_decided() {
    const GameController* controller = find_level_controller();
    return controller != nullptr && controller->level_decided();
}

}  // namespace

GameManager& GameManager::Instance() {
    if (!instance) instance = std::make_shared<GameManager>();
    return *instance;
}

void GameManager::UpdateInventory() {}

void GameManager::TaskComplete() {
    if (level_decided()) return;
    if (Objectives >= 1) --Objectives;
    if (GameController* controller = level_controller("TaskComplete")) controller->OnLevelCheck(0);
}

void GameManager::GameLoose(int reasonIndex) {
    if (GameStatus == kGameStatusLoose) {
        log().warning("Game loose being called multiple times !");
        return;
    }
    // A loss after a win would otherwise mark the won level lost and shake the phone.
    if (level_decided()) return;
    GameStatus = kGameStatusLoose;
    ProcessContext::current().device().vibrate();
    if (GameController* controller = level_controller("GameLoose")) controller->OnLevelCheck(reasonIndex);
}

void GameManager::SwitchPlayer(int index, bool active) {
    if (GameController* controller = level_controller("SwitchPlayer"))
        controller->SwitchPlayer(index, active);
}

void GameManager::PauseTimer() {
    if (GameController* controller = level_controller("PauseTimer")) controller->TimerPaused = true;
}

void GameManager::ResumeTimer() {
    if (GameController* controller = level_controller("ResumeTimer")) controller->TimerPaused = false;
}

void initialize_progress() {
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    GameManager::Instance().Initialized = true;
}

void ensure_progress_initialized() {
    if (!GameManager::Instance().Initialized) {
        initialize_progress();
        return;
    }
    // A later scene: an unlock whose save failed gets another chance, so quitting does not lose it.
    SaveLoad::save_unsaved_progress();
}

}  // namespace hero_city
