// Putting a fighting level's foes, cover, task markers, clock and rewards in place.
#include "content/levels/combat_level.h"

#include "content/soldier_prefabs.h"
#include "kits/minimap/minimap_icon.h"

namespace hero_city {
namespace {

/// World units from a soldier's post within which the city's own cover points are offered to it.
constexpr float kCityCoverReach = 30.0f;

Vec3 on_ground(Vec3 p) { return Vec3{p.x, 0.0f, p.z}; }

}  // namespace

CombatLevel::CombatLevel(LevelScene& scene)
    : scene_(scene), templates_(ActorTemplates::under(scene.builder, *scene.prefabs.holder)) {}

void CombatLevel::cover(Vec3 at) {
    const std::string name =
        "Level " + std::to_string(scene_.number) + " Cover " + std::to_string(cover_.size() + 1);
    cover_.emplace_back(scene_.object(name, on_ground(at)));
}

SceneObject& CombatLevel::station(const FoePost& post, float yaw_degrees) {
    const std::string level = "Level " + std::to_string(scene_.number) + " ";
    switch (post.foe) {
        case Foe::Brawler:
            return scene_.copy(templates_.brawler, level + "Brawler " + std::to_string(++brawlers_),
                               on_ground(post.at), yaw_degrees);
        case Foe::Gunman:
            return scene_.copy(templates_.gunman, level + "Gunman " + std::to_string(++gunmen_),
                               on_ground(post.at), yaw_degrees);
        case Foe::Soldier:
            break;
    }
    const std::string name = level + "Soldier " + std::to_string(++soldiers_);
    SceneObject& soldier = scene_.copy(templates_.soldier, name, on_ground(post.at), yaw_degrees);
    std::vector<WeakRef<SceneObject>> beat;
    if (distance(on_ground(post.at), on_ground(post.beat)) > 0.5f) {
        // The beat's ends are the level's own, so they go with it when another level is played.
        beat.emplace_back(scene_.object(name + " Post", on_ground(post.at)));
        beat.emplace_back(scene_.object(name + " Beat", on_ground(post.beat)));
    }
    // The level's own cover, and the city's within a short run of the post.
    std::vector<WeakRef<SceneObject>> cover = cover_;
    if (const SceneObject* city_cover = scene_.city.find_child(kCoverGroupName))
        for (SceneObject* point : city_cover->children())
            if (distance(point->position(), on_ground(post.at)) <= kCityCoverReach)
                cover.emplace_back(*point);
    SoldierPrefabs::post(soldier, beat, cover);
    return soldier;
}

void CombatLevel::station_all(std::span<const FoePost> posts, float yaw_degrees) {
    for (const FoePost& post : posts)
        station(post, yaw_degrees);
}

SceneObject& CombatLevel::task_marker(std::string name, Vec3 at) {
    SceneObject& marker = scene_.object(std::move(name), on_ground(at));
    marker.add_component<MinimapIcon>().icon = "task";
    marker.set_active(false);
    return marker;
}

void CombatLevel::clock(int minutes, int seconds, bool counts_down) {
    scene_.data.Minutes = minutes;
    scene_.data.Seconds = seconds;
    scene_.data.isTimeBased = counts_down;
}

void CombatLevel::coin_rewards(int slow, int quick) {
    scene_.data.GiveReward = true;
    scene_.data.RewardLevels = {
        Reward_Data{0, 49, {Reward_Info{RewardTypes::Coins, slow}}},
        Reward_Data{50, 100, {Reward_Info{RewardTypes::Coins, quick}}},
    };
}

}  // namespace hero_city
