// Finding the scene's hero mission manager, with the error line of a scene that lacks one.
#include "missions/mission_manager_lookup.h"

#include "missions/gamemanager_hero.h"
#include "platform/core/world.h"

namespace hero_city {

gamemanager_hero* find_mission_manager(const World& world) {
    gamemanager_hero* manager = world.find_object_of_type<gamemanager_hero>();
    if (manager == nullptr) world.log().error("No gamemanager_hero has been found in the scene !");
    return manager;
}

}  // namespace hero_city
