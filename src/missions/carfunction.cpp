// A level-6 target car getting away, and the loss once five have.
#include "missions/carfunction.h"

#include "level/game_manager.h"
#include "missions/gamemanager_hero.h"
#include "missions/mission_manager_lookup.h"
#include "persistence/preference_keys.h"
#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/minimap_marker.h"
#include "platform/services/preference_store.h"

namespace hero_city {

namespace {

constexpr int kCarsLevel = 6;

}  // namespace

void Carfunction::CarFunctionality() {
    if (gamemanager_hero* manager = find_mission_manager(world())) {
        manager->CountCarsCountlevel6Enemies();
        // At once, not only at the next update: two cars may get away in one frame, and the fifth may
        // be the last car still active, which leaves no update to see the count.
        lose_if_too_many_got_away();
        manager->DeCrement();
    }
    if (MinimapMarker* marker = get_component<MinimapMarker>()) {
        marker->remove();
    } else {
        log().error("No minimap marker on '", object().name(), "' in the inspector !");
    }
    object().set_active(false);
}

void Carfunction::update() { lose_if_too_many_got_away(); }

void Carfunction::lose_if_too_many_got_away() {
    GameManager& game = GameManager::Instance();
    if (game.CurrentLevel != kCarsLevel) return;
    const int got_away = prefs().get_int(preference_keys::CountsL6Enemies.name,
                                         preference_keys::CountsL6Enemies.default_value);
    if (got_away >= kGetawaysToLose) game.GameLoose(0);
}

}  // namespace hero_city
