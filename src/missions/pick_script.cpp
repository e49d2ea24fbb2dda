// The pick-up point's trigger entry: one rescue step, the person handed to the hero, the drop point shown.
#include "missions/pick_script.h"

#include <optional>

#include "level/game_manager.h"
#include "missions/mission_manager_lookup.h"
#include "missions/rescue_level.h"
#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

namespace {

constexpr int kLoggedRescueLevel = 8;  // the level whose pick-ups log their steps

}  // namespace

void pickScript::start() { gmh = find_mission_manager(world()); }

void pickScript::on_trigger_enter(SceneObject& other) {
    if (!other.compare_tag("Player")) return;
    log().info("Trigger Call");
    const int level = GameManager::Instance().CurrentLevel;
    if (!RescueLevel::is_rescue(level)) return;
    if (level == kLoggedRescueLevel) log().info("On Trigger Enter");
    gamemanager_hero* manager = gmh.get();
    if (manager == nullptr) return;  // the scene's lack of a manager was logged at start
    // Only an empty-handed hero picks up. This also keeps a second collider of the hero, entering in
    // the same physics step, from counting a step that belongs to the drop point.
    const int step = RescueLevel::current_step();
    if (step != rescue_steps::NoneCarried && step != rescue_steps::FirstDelivered) return;
    manager->CountforLevelSix();
    const std::optional<RescueLevel> rescue = RescueLevel::of(*manager, level);
    switch (RescueLevel::current_step()) {
        case rescue_steps::FirstPickedUp:
            pick_up(*rescue, level, 0);
            break;
        case rescue_steps::SecondPickedUp:
            pick_up(*rescue, level, 1);
            break;
    }
}

void pickScript::pick_up(const RescueLevel& rescue, int level, std::size_t person) {
    if (level == kLoggedRescueLevel) log().info(person == 0 ? "Count 1" : "Count 3");
    rescue.show_carried(person, true);
    rescue.show_waiting(person, false);
    rescue.show_drop_point(true);
    // Level 8 also puts the drop point's marker back on the map for the second person.
    if (level == kLoggedRescueLevel && person == 1) rescue.show_drop_marker(true);
    rescue.show_pick_point(false);
    RescueLevel::show_marker(object(), false);
}

}  // namespace hero_city
