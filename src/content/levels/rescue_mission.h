// What the three rescue levels share: two people carried from a pick-up zone to a drop zone, one
// objective that the second delivery completes, a countdown and its reward brackets.
#pragma once
#include <optional>

#include "content/levels/level_scene.h"
#include "content/rescue_prefabs.h"

namespace hero_city {

/// One rescue level as its author sets it.
struct RescuePlan {
    const char* pick_place = "";  ///< the city's pick-up place
    const char* drop_place = "";  ///< the city's drop place
    /// false: the pick-up zone waits hidden until the mission count gives it away.
    bool pick_shown = true;
    int minutes = 0;
    int seconds = 0;
    /// Coins of the slowest bracket; quicker rescues pay two and three times as much.
    int base_reward = 0;
    const char* instruction = "";
};

/// Builds the level's zones and people (`RescuePrefabs::site`, named "Level <n> ..."), the harbour
/// water (a hero who walks off the city's southern kerb drowns rather than falls for ever), and fills the
/// level's record: one objective whose marker is the safe zone, the countdown, the reward brackets. The
/// caller hands the site to its own fields of the mission manager. A missing place of the city leaves the
/// level without a rescue (the place's error line says which) and returns none.
std::optional<RescueSite> author_rescue(LevelScene& scene, const RescuePlan& plan);

}  // namespace hero_city
