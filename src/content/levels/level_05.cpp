// Level 5, Iron Man: alien craft have taken the sky over a road east of the market, five flights of
// three. Each flight shot down shows the next; the fifteenth craft wins.
#include <array>
#include <string>

#include "content/levels/level_authors.h"
#include "missions/gamemanager_hero.h"

namespace hero_city {

namespace {

/// A flight sways along one street between two points, its three craft spread along the way.
struct Flight {
    Vec3 from;
    Vec3 to;
};

/// Over the spawn's own road, east and west of him, so every flight is in sight from where he
/// starts: the two nearest first, then out along the road both ways.
constexpr std::array<Flight, 5> kFlights = {{
    {{298, 0, 104}, {316, 0, 104}},
    {{256, 0, 104}, {274, 0, 104}},
    {{324, 0, 104}, {342, 0, 104}},
    {{230, 0, 104}, {248, 0, 104}},
    {{350, 0, 104}, {368, 0, 104}},
}};
constexpr int kCraftPerFlight = 3;
constexpr float kHeight = 10.0f;  ///< world units above the road
constexpr float kSpeed = 3.0f;    ///< world units per game second

Vec3 at_height(Vec3 p) { return Vec3{p.x, kHeight, p.z}; }

}  // namespace

void author_level_05(LevelScene& scene) {
    scene.data.isTimeBased = true;
    scene.data.Minutes = 4;
    scene.data.GiveReward = true;
    scene.data.RewardLevels = {{0, 49, {{RewardTypes::Coins, 300}}}, {50, 100, {{RewardTypes::Coins, 800}}}};

    int number = 0;
    for (const Flight& flight : kFlights) {
        for (int i = 0; i < kCraftPerFlight; ++i) {
            // Each craft starts at its own place on the beat and goes back and forth from there.
            const float t = static_cast<float>(i) / static_cast<float>(kCraftPerFlight - 1);
            const Vec3 start = at_height(flight.from + (flight.to - flight.from) * t);
            scene.patrol(*scene.prefabs.alien_craft, "Alien Craft " + std::to_string(++number),
                         {start, at_height(flight.to), at_height(flight.from)}, kSpeed);
        }
    }

    auto middle = [](const Flight& f) { return (f.from + f.to) * 0.5f; };
    scene.add_objective(&scene.marker("Level 5 Marker", middle(kFlights[0])),
                        "Shoot down the alien craft over the streets");
    // The mission manager shows these as each earlier flight falls.
    for (std::size_t i = 1; i < kFlights.size(); ++i) {
        SceneObject& task = scene.marker("Level 5 Task " + std::to_string(i + 1), middle(kFlights[i]));
        task.set_active(false);
        scene.missions.Level5Tasks.emplace_back(task);
    }
}

}  // namespace hero_city
