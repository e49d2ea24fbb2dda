#include "content/levels/level_scene.h"

#include <utility>

#include "content/city_route.h"
#include "platform/core/world.h"

namespace hero_city {

LevelScene::LevelScene(SceneBuilder& builder_, SceneObject& city_, const CityLayout& layout_, int number_,
                       SceneObject& root_, Level_Data& data_, GameController& controller_,
                       gamemanager_hero& missions_, ScenePrefabs& prefabs_, std::vector<SceneObject*> heroes_,
                       RandomSource& random_)
    : builder(builder_),
      city(city_),
      layout(layout_),
      number(number_),
      root(root_),
      data(data_),
      controller(controller_),
      missions(missions_),
      prefabs(prefabs_),
      heroes(std::move(heroes_)),
      random(random_) {}

SceneObject* LevelScene::place(std::string_view name) const {
    // Places and routes sit one level down, in their kind's group under the city's root.
    for (SceneObject* group : city.children())
        if (SceneObject* found = group->find_child(name)) return found;
    world().log().error("Level ", number, ": the city has no place named '", name, "'");
    return nullptr;
}

const CityRoute* LevelScene::route(std::string_view name) const {
    SceneObject* holder = place(name);
    if (holder == nullptr) return nullptr;
    const CityRoute* points = holder->get_component<CityRoute>();
    if (points == nullptr) world().log().error("Level ", number, ": '", name, "' is no route");
    return points;
}

SceneObject& LevelScene::object(std::string name, Vec3 at, SceneObject* parent) const {
    SceneObject& o = builder.object(std::move(name), parent != nullptr ? parent : &root);
    o.set_position(at);
    return o;
}

void LevelScene::add_objective(SceneObject* finish_point, std::string instruction) const {
    Objectives_Info objective;
    objective.FinishPoint = finish_point;
    objective.Instruction = std::move(instruction);
    data.Objectives.push_back(std::move(objective));
}

SceneObject& LevelScene::copy(const SceneObject& prefab, std::string name, Vec3 at, float yaw_degrees,
                              SceneObject* parent) const {
    SceneObject& o = world().instantiate(prefab, at, euler(Vec3{0, yaw_degrees, 0}));
    o.set_parent(parent != nullptr ? parent : &root);
    o.set_position(at);
    o.set_name(std::move(name));
    o.set_active(true);
    return o;
}

}  // namespace hero_city
