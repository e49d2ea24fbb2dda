// Level 6, Iron Man: ten cars carry the evil cards from the north edge to the quay along the getaway
// roads. Five destroyed wins; five that get away, or five civilian cars destroyed, lose. Nothing here
// can be killed but cars, since every other counted event would bring the loss closer.
#include <array>
#include <string>

#include "content/levels/level_authors.h"

namespace hero_city {

namespace {

/// Two target cars per getaway road, a fast one and one that trails it from further back, so the
/// ten come by over a minute, one at a time, and a hero at the spawn sees several of them pass.
constexpr std::array<const char*, 5> kGetaways = {"Getaway Route 1", "Getaway Route 2", "Getaway Route 3",
                                                  "Getaway Route 4", "Getaway Route 5"};
struct Convoy {
    float speed;    ///< world units per game second
    float lead_in;  ///< world units it starts back from the road's first point, beyond the city's edge
};
constexpr std::array<Convoy, 2> kConvoys = {{{8.0f, 0.0f}, {5.0f, 40.0f}}};

/// Civilian cars parked on a road no getaway takes, in sight of the spawn: there to be spared.
constexpr std::array<Vec3, 6> kParked = {{
    {228, 0, 257},
    {240, 0, 257},
    {252, 0, 257},
    {268, 0, 263},
    {280, 0, 263},
    {292, 0, 263},
}};

/// Where the third getaway, coming down the spawn's own street, meets the second one.
constexpr Vec3 kCrossing{208, 0, 208};

}  // namespace

void author_level_06(LevelScene& scene) {
    scene.data.Minutes = 3;
    scene.data.GiveReward = true;
    scene.data.RewardLevels = {{0, 49, {{RewardTypes::Coins, 300}}}, {50, 100, {{RewardTypes::Coins, 600}}}};

    int number = 0;
    for (const Convoy& convoy : kConvoys)
        for (const char* road : kGetaways)
            scene.drive(*scene.prefabs.target_car, "Target Car " + std::to_string(++number), road,
                        convoy.speed, convoy.lead_in);
    for (std::size_t i = 0; i < kParked.size(); ++i)
        scene.park(*scene.prefabs.civilian_car, "Civilian Car " + std::to_string(i + 1), kParked[i], 90.0f);

    scene.add_objective(
        &scene.marker("Level 6 Marker", kCrossing),
        "Destroy 5 of the cars carrying evil cards before 5 get away. Spare the civilian cars");
}

}  // namespace hero_city
