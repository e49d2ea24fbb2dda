// What the levels that fight share: soldiers and the character kit's enemies put at their posts
// along the streets, the cover they may fight from, the task markers the mission manager reveals,
// and the level's clock and rewards.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "content/actor_templates.h"
#include "content/levels/level_scene.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

enum class Foe { Soldier, Brawler, Gunman };

/// One foe of a level. World units on the ground (y is taken as 0).
struct FoePost {
    Foe foe = Foe::Soldier;
    Vec3 at;    ///< where it stands at the start
    Vec3 beat;  ///< a soldier walks between `at` and here in a loop; the same as `at` = it stands
};

/// Authoring helper for one level that fights. Every object it makes goes under the level's root, so
/// it lives and goes with the level, and is named plainly: "Level <n> Soldier <k>", "Level <n>
/// Brawler <k>", "Level <n> Gunman <k>", counted from 1 per kind.
class CombatLevel {
public:
    explicit CombatLevel(LevelScene& scene);

    /// A cover point "Level <n> Cover <k>" at `at`, offered to every soldier stationed after it.
    void cover(Vec3 at);
    /// A copy of the foe's template at its post, facing `yaw_degrees`; a soldier is given its beat,
    /// the level's cover points and the city's cover points near its post.
    SceneObject& station(const FoePost& post, float yaw_degrees = 0.0f);
    void station_all(std::span<const FoePost> posts, float yaw_degrees = 0.0f);
    /// A task marker `name` at `at`, hidden until the mission manager reveals it, with its minimap
    /// marker; the caller hands it to the manager's field.
    SceneObject& task_marker(std::string name, Vec3 at);

    /// The level's time (also the base of its reward brackets) and whether it counts down.
    void clock(int minutes, int seconds, bool counts_down);
    /// Coins by the share of time left at the win: `quick` at 50% or more, `slow` below.
    void coin_rewards(int slow, int quick);

    /// Counted targets stationed so far.
    int foes() const { return soldiers_ + brawlers_ + gunmen_; }

private:
    LevelScene& scene_;
    ActorTemplates templates_;
    std::vector<WeakRef<SceneObject>> cover_;
    int soldiers_ = 0;
    int brawlers_ = 0;
    int gunmen_ = 0;
};

}  // namespace hero_city
