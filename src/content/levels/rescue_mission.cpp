// One rescue level put together: its site, its water, its objective, its clock and its pay.
#include "content/levels/rescue_mission.h"

#include <string>

#include "content/city_layout.h"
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

}  // namespace

std::optional<RescueSite> author_rescue(LevelScene& scene, const RescuePlan& plan) {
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
        return std::nullopt;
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
    return site;
}

}  // namespace hero_city
