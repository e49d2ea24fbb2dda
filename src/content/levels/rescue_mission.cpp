// One rescue level put together: its site, its water, its objective, its clock and its pay.
#include "content/levels/rescue_mission.h"

#include <string>

#include "content/city_layout.h"
#include "kits/vehicles/route_follower.h"
#include "missions/gamemanager_hero.h"
#include "platform/core/world.h"

namespace hero_city {
namespace {

/// Brackets by the share of the countdown still left at the win: a third, two thirds, the rest.
std::vector<Reward_Data> reward_brackets(int base) {
    std::vector<Reward_Data> brackets;
    const int bounds[][2] = {{0, 32}, {33, 65}, {66, 100}};
    for (int i = 0; i < 3; ++i) {
        Reward_Data bracket;
        bracket.MinTime = bounds[i][0];
        bracket.MaxTime = bounds[i][1];
        bracket.RewardInfo.push_back({RewardTypes::Coins, base * (i + 1)});
        brackets.push_back(std::move(bracket));
    }
    return brackets;
}

void place_reveal_targets(LevelScene& scene, const RevealPlan& plan) {
    const std::string prefix = "Level " + std::to_string(scene.number);
    const SceneObject* prefab = scene.prefabs.*plan.prefab;
    if (prefab == nullptr) {
        scene.world().log().error(prefix, ": the scene has no ", plan.kind,
                                  " template, so nothing gives the ", plan.people, " away");
        return;
    }
    int number = 1;
    for (const RevealTarget& target : plan.targets) {
        SceneObject& copy = scene.copy(*prefab, prefix + " " + plan.name + " " + std::to_string(number++),
                                       target.at, target.yaw_degrees);
        RouteFollower* beat = copy.get_component<RouteFollower>();
        if (beat == nullptr) continue;
        // A route of one point: it stays where it is put.
        beat->Route = distance(target.at, target.to) > 0.0f ? std::vector<Vec3>{target.at, target.to}
                                                            : std::vector<Vec3>{target.at};
        if (plan.speed > 0.0f) beat->Speed = plan.speed;
    }
}

/// The level's clock and pay, its zones and people, its water and its objective, handed to the mission
/// manager; nothing but the clock, the pay and the objective when the city lacks one of its places.
void set_up_site(LevelScene& scene, const RescuePlan& plan) {
    Level_Data& data = scene.data;
    data.isTimeBased = true;
    data.Minutes = plan.minutes;
    data.Seconds = plan.seconds;
    data.GiveReward = true;
    data.RewardLevels = reward_brackets(plan.base_reward);

    const std::string prefix = "Level " + std::to_string(scene.number);
    SceneObject* pick = scene.place(plan.pick_place);
    SceneObject* drop = scene.place(plan.drop_place);
    if (pick == nullptr || drop == nullptr) {
        scene.add_objective(nullptr, plan.instruction);
        return;
    }
    RescueSite site = RescuePrefabs::site(scene.builder, scene.root, prefix, *pick, *drop, plan.pick_shown);
    // The controller shows one marker per objective: the safe zone, where the mission ends.
    scene.add_objective(site.safe_zone.get(), plan.instruction);
    if (SceneObject* sea = scene.city.find_child(sea_object_name(SeaSide::South))) {
        RescuePrefabs::harbour_water(scene.builder, scene.root, prefix, *sea);
    } else {
        scene.world().log().error(prefix, ": the city has no '", sea_object_name(SeaSide::South),
                                  "', so its harbour drowns no one");
    }
    gamemanager_hero& m = scene.missions;
    m.*plan.pick_field = site.pick;
    m.*plan.drop_field = site.drop;
    m.*plan.waiting_field = site.waiting;
    m.*plan.carried_field = site.carried;
}

}  // namespace

void author_rescue(LevelScene& scene, const RescuePlan& plan) {
    set_up_site(scene, plan);
    if (!plan.reveal.targets.empty()) place_reveal_targets(scene, plan.reveal);
}

}  // namespace hero_city
