// The hazard volume's trigger entry.
#include "missions/water_scriptlevelfail.h"

#include "level/game_manager.h"
#include "platform/core/scene_object.h"

namespace hero_city {

void waterScriptlevelfail::on_trigger_enter(SceneObject& other) {
    if (other.compare_tag("Player")) GameManager::Instance().GameLoose(0);
}

}  // namespace hero_city
