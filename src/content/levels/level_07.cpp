// Level 7, Iron Man: two alien craft hover over the eastern streets to take his fellows away. Both
// shot down wins, before the countdown runs out.
#include <array>
#include <string>

#include "content/levels/level_authors.h"
#include "missions/gamemanager_hero.h"

namespace hero_city {

namespace {

constexpr float kHeight = 16.0f;  ///< world units above the street
constexpr float kSpeed = 3.0f;    ///< world units per game second

/// Both over the spawn's own street, one up it and one down it, so he sees each from where he starts.
constexpr std::array<std::array<Vec3, 2>, 2> kBeats = {{
    {{{364, kHeight, 170}, {364, kHeight, 200}}},
    {{{364, kHeight, 84}, {364, kHeight, 108}}},
}};

constexpr Vec3 kCrossing{364, 0, 156};

}  // namespace

void author_level_07(LevelScene& scene) {
    scene.data.isTimeBased = true;
    scene.data.Minutes = 2;
    scene.data.GiveReward = true;
    scene.data.RewardLevels = {{0, 49, {{RewardTypes::Coins, 200}}}, {50, 100, {{RewardTypes::Coins, 400}}}};

    for (std::size_t i = 0; i < kBeats.size(); ++i) {
        SceneObject& craft =
            scene.patrol(*scene.prefabs.alien_craft, std::string("Spaceship ") + (i == 0 ? "A" : "B"),
                         {kBeats[i][0], kBeats[i][1]}, kSpeed);
        scene.missions.Obj_Datas.hideSpacceship.emplace_back(craft);
    }

    scene.add_objective(&scene.marker("Level 7 Marker", kCrossing), "Stop the two alien spaceships");
}

}  // namespace hero_city
