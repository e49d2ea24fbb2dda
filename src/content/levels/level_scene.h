// What a level's author is handed while the "GamePlay" scene is built: the builder, the city and its
// named places, the level's own root and record, the scene's controllers, the prefabs and the one
// random source.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/city_layout.h"
#include "level/level_records.h"
#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"

namespace hero_city {

class CityRoute;
class GameController;
class RandomSource;
class gamemanager_hero;

/// Templates shared by every level, built once by the scene's frame under `holder` (inactive, out of
/// sight), so only copies take part in play. A level author copies them into its level's root; an
/// author may add templates of its own under `holder`.
struct ScenePrefabs {
    SceneObject* holder = nullptr;
    SceneObject* civilian_car = nullptr;  ///< "Civilian Car": its collider tagged "carDestory"
    SceneObject* marked_car = nullptr;    ///< "Marked Car": its collider tagged "CardCars"
    SceneObject* target_car = nullptr;    ///< "Target Car": tagged "Level6Cars", counts a getaway
    SceneObject* alien_craft = nullptr;   ///< "Alien Craft": its collider tagged "Spaceship"
    SceneObject* car_blast = nullptr;     ///< explosion left where a car goes up
    SceneObject* level6_car_blast = nullptr;
    SceneObject* spaceship_blast = nullptr;
};

/// One level's authoring context. Every reference is owned by the world or by the frame that builds
/// the scene and outlives the author's call; nothing here is kept once the scene is built.
class LevelScene {
public:
    LevelScene(SceneBuilder& builder, SceneObject& city, const CityLayout& layout, int number,
               SceneObject& root, Level_Data& data, GameController& controller, gamemanager_hero& missions,
               ScenePrefabs& prefabs, std::vector<SceneObject*> heroes, RandomSource& random);

    SceneBuilder& builder;
    SceneObject& city;         ///< the "City" root with its named places and routes
    const CityLayout& layout;  ///< the city's plan, for questions such as "is this on a street"
    const int number;          ///< the level, from 1
    /// The level's root (`Level_Data.LevelObject`), "Level <number>": built inactive; the level
    /// controller activates it for the played level and destroys it for every other one.
    SceneObject& root;
    /// The level's record, already holding its root, its hero and spawn point ("Spawn Level <n>").
    Level_Data& data;
    GameController& controller;
    gamemanager_hero& missions;  ///< its `Obj_Datas` and per-level fields are the author's to fill
    ScenePrefabs& prefabs;
    /// The five heroes' characters, hero number − 1; the required one is `hero(required)`.
    const std::vector<SceneObject*> heroes;
    RandomSource& random;  ///< the run's one random source: draw from it, never from another

    World& world() const { return builder.world(); }
    /// The city's named place (spawn, finish, pick-up, drop or patrol point) or route object; none
    /// after an error line naming it.
    SceneObject* place(std::string_view name) const;
    /// The points of the city's route `name`; none after an error line naming it.
    const CityRoute* route(std::string_view name) const;
    /// A new object under the level's root (or under `parent`), at world position `at`.
    SceneObject& object(std::string name, Vec3 at, SceneObject* parent = nullptr) const;
    /// Adds an objective at the end of the level's list; `finish_point` may be none.
    void add_objective(SceneObject* finish_point, std::string instruction) const;
    /// Makes the city's sea deadly in this level only: a trigger volume under the level's root over
    /// each sea, whose `waterScriptlevelfail` loses the level when the hero enters it.
    void sea_hazard() const;
    /// A copy of the template `prefab` under the level's root (or `parent`), named `name`, at `at`
    /// turned `yaw_degrees` about the vertical, active.
    SceneObject& copy(const SceneObject& prefab, std::string name, Vec3 at, float yaw_degrees = 0.0f,
                      SceneObject* parent = nullptr) const;
    /// A copy of a car template standing at `at`, turned `yaw_degrees`, its engine off.
    SceneObject& park(const SceneObject& prefab, std::string name, Vec3 at, float yaw_degrees) const;
    /// A copy of a vehicle template (a craft, a car) going round `points` (world positions, its
    /// height included) at `speed` world units per game second, for ever.
    SceneObject& patrol(const SceneObject& prefab, std::string name, std::vector<Vec3> points,
                        float speed) const;
    /// A copy of a car template driving the city's route `route` once at `speed`, starting `lead_in`
    /// world units back along the line of its first leg; a car that counts its getaway (`Carfunction`)
    /// counts it at the route's end. None after an error line when the city has no such route.
    SceneObject* drive(const SceneObject& prefab, std::string name, std::string_view route, float speed,
                       float lead_in = 0.0f) const;
    /// A goal marker at `at` under the level's root: what an objective or a task shows the player,
    /// with a minimap marker pinned to the map's edge so it can be found from anywhere.
    SceneObject& marker(std::string name, Vec3 at) const;
    /// Gives `target` a minimap marker, so the player finds it on the map.
    void mark_on_minimap(SceneObject& target, const char* icon) const;
};

}  // namespace hero_city
