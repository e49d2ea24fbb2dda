// The drop point's trigger entry: one rescue step, the person delivered, the level done after the second.
#include "missions/drop_scrit.h"

#include <optional>

#include "level/game_manager.h"
#include "missions/mission_manager_lookup.h"
#include "missions/rescue_level.h"
#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

void DropScrit::start() { gmh = find_mission_manager(world()); }

void DropScrit::on_trigger_enter(SceneObject& other) {
    if (!other.compare_tag("Player")) return;
    log().info("Trigger Function Call");
    const int level = GameManager::Instance().CurrentLevel;
    if (!RescueLevel::is_rescue(level)) return;
    gamemanager_hero* manager = gmh.get();
    if (manager == nullptr) return;  // the scene's lack of a manager was logged at start
    // Only a hero who carries someone delivers. The drop point stays shown after the second delivery,
    // so a second collider of the hero entering in that same physics step must not count a fifth step.
    const int step = RescueLevel::current_step();
    if (step != rescue_steps::FirstPickedUp && step != rescue_steps::SecondPickedUp) return;
    manager->CountforLevelSix();
    const std::optional<RescueLevel> rescue = RescueLevel::of(*manager, level);
    switch (RescueLevel::current_step()) {
        case rescue_steps::FirstDelivered:
            rescue->show_carried(0, false);
            rescue->show_pick_point(true);
            rescue->show_pick_marker(true);
            rescue->show_drop_point(false);
            break;
        case rescue_steps::SecondDelivered:
            rescue->show_carried(1, false);
            RescueLevel::show_marker(object(), false);
            GameManager::Instance().TaskComplete();
            break;
    }
}

}  // namespace hero_city
