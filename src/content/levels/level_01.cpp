// Level 1, Iron Man: three fellow heroes held by the evil force along the harbour road. Fifteen of
// its marked cars and craft go down, and each captured hero is freed at 3, 9 and 15.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/levels/level_authors.h"
#include "missions/gamemanager_hero.h"

namespace hero_city {

namespace {

/// Three guard posts one after another along the harbour road east of the spawn, so every car and
/// craft is in sight from where the hero starts once the ones in front of it are down.
struct GuardPost {
    Vec3 captive;                 ///< where the captured hero is held, on the road past the post
    std::array<Vec3, 2> parking;  ///< first and last of the marked cars parked on the road
    int cars;
    int craft;  ///< hovering over its cars
};

constexpr std::array<GuardPost, 3> kPosts = {{
    {{70, 0, 2}, {{{44, 0, -2}, {60, 0, -2}}}, 3, 0},
    {{122, 0, 2}, {{{78, 0, -2}, {113, 0, -2}}}, 6, 0},
    {{166, 0, 2}, {{{130, 0, -2}, {154, 0, -2}}}, 4, 2},
}};
constexpr float kCraftHeight = 8.0f;  ///< world units above the road
constexpr float kCraftSpeed = 3.0f;   ///< world units per game second
constexpr float kCraftBeat = 10.0f;   ///< world units each craft sways along its street

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

/// Degrees about the vertical that face along `from` → `to`.
float heading(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

void author_level_01(LevelScene& scene) {
    scene.data.Minutes = 5;
    scene.data.GiveReward = true;
    scene.data.RewardLevels = {{0, 49, {{RewardTypes::Coins, 200}}}, {50, 100, {{RewardTypes::Coins, 500}}}};

    gamemanager_hero& m = scene.missions;
    SceneObject& captives = scene.object("Captured Heroes", Vec3{});
    m.Level1unlockSuperHeros = captives;
    int car_number = 0;
    int craft_number = 0;
    for (std::size_t post = 0; post < kPosts.size(); ++post) {
        const GuardPost& p = kPosts[post];
        const std::string number = std::to_string(post + 1);
        SceneObject& captive = scene.object("Captured Hero " + number, p.captive, &captives);
        scene.object("Cage", p.captive, &captive);
        m.Obj_Datas.SuperHeroFree.emplace_back(captive);

        for (int i = 0; i < p.cars; ++i) {
            const float t = p.cars > 1 ? static_cast<float>(i) / static_cast<float>(p.cars - 1) : 0.0f;
            SceneObject& car =
                scene.park(*scene.prefabs.marked_car, "Marked Car " + std::to_string(++car_number),
                           lerp(p.parking[0], p.parking[1], t), heading(p.parking[0], p.parking[1]));
            scene.mark_on_minimap(car, "marked car");
        }
        for (int i = 0; i < p.craft; ++i) {
            const Vec3 over =
                p.parking[0] + (p.parking[1] - p.parking[0]) * (0.3f + 0.4f * static_cast<float>(i));
            const Vec3 a{over.x - kCraftBeat / 2.0f, kCraftHeight, over.z};
            const Vec3 b{over.x + kCraftBeat / 2.0f, kCraftHeight, over.z};
            scene.patrol(*scene.prefabs.alien_craft, "Alien Craft " + std::to_string(++craft_number), {a, b},
                         kCraftSpeed);
        }
    }

    // The first post is the objective; the mission manager shows the next two as their tasks.
    SceneObject& first = scene.marker("Level 1 Marker", kPosts[0].captive);
    scene.add_objective(&first, "Free the three captured heroes: destroy the evil force's cars and craft");
    m.Task1 = first;
    m.task1_L1 = first;
    SceneObject& second = scene.marker("Level 1 Task 2", kPosts[1].captive);
    second.set_active(false);
    m.Task2 = second;
    SceneObject& third = scene.marker("Level 1 Task 3", kPosts[2].captive);
    third.set_active(false);
    m.task3 = third;
}

}  // namespace hero_city
