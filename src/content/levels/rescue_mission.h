// What the three rescue levels share: two people carried from a pick-up zone to a drop zone, one
// objective that the second delivery completes, a countdown and its reward brackets, and the targets
// whose fall gives a hidden pick-up zone away.
#pragma once
#include <span>
#include <vector>

#include "content/levels/level_scene.h"
#include "content/rescue_prefabs.h"

namespace hero_city {

class gamemanager_hero;

/// A counted target of a rescue level whose fall helps give the pick-up zone away.
struct RevealTarget {
    Vec3 at;  ///< where it starts, world units, a craft's height included
    float yaw_degrees = 0.0f;
    Vec3 to;  ///< it goes to and fro between `at` and here; the same as `at` = it stands where it is
};

/// A target that stands where it is put, turned `yaw_degrees`.
constexpr RevealTarget standing(Vec3 at, float yaw_degrees) { return {at, yaw_degrees, at}; }

/// The targets of a rescue level whose mission count gives the pick-up zone away.
struct RevealPlan {
    SceneObject* ScenePrefabs::*prefab = nullptr;  ///< the scene's template of the targets
    const char* kind = "";    ///< what the error line for a missing template calls them, e.g. "marked car"
    const char* name = "";    ///< copies are "Level <n> <name> <k>", from 1, e.g. "Marked Car"
    const char* people = "";  ///< who stay hidden without them, e.g. "hostages"
    std::span<const RevealTarget> targets{};  ///< none: nothing to bring down, the zone stands shown
    float speed = 0.0f;  ///< world units per game second along their beat; 0 = the template's own
};

/// One rescue level as its author sets it.
struct RescuePlan {
    int level = 0;                ///< from 1
    const char* pick_place = "";  ///< the city's pick-up place
    const char* drop_place = "";  ///< the city's drop place
    /// false: the pick-up zone waits hidden until the mission count gives it away.
    bool pick_shown = true;
    int minutes = 0;
    int seconds = 0;
    /// Coins of the slowest bracket; quicker rescues pay two and three times as much.
    int base_reward = 0;
    const char* instruction = "";
    /// The mission manager's fields of this level that take the site: each rescue level has its own.
    WeakRef<SceneObject> gamemanager_hero::*pick_field = nullptr;
    WeakRef<SceneObject> gamemanager_hero::*drop_field = nullptr;
    std::vector<WeakRef<SceneObject>> gamemanager_hero::*waiting_field = nullptr;
    std::vector<WeakRef<SceneObject>> gamemanager_hero::*carried_field = nullptr;
    RevealPlan reveal{};
};

/// Builds the level's zones and people (`RescuePrefabs::site`, named "Level <n> ..."), the harbour
/// water (a hero who walks off the city's southern kerb drowns rather than falls for ever), and fills the
/// level's record: one objective whose marker is the safe zone, the countdown, the reward brackets; and
/// hands the site to the plan's fields of the mission manager. A missing place of the city leaves the
/// level without a rescue (the place's error line says which). Then copies the reveal plan's template at
/// each of its targets, given its beat; without that template, an error line says which level's people
/// nothing gives away, and none are made.
void author_rescue(LevelScene& scene, const RescuePlan& plan);

}  // namespace hero_city
