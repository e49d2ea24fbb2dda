#include "content/gameplay_scene.h"

#include <string>
#include <vector>

#include "content/city_builder.h"
#include "content/game_city.h"
#include "content/hero_prefabs.h"
#include "content/levels/level_authors.h"
#include "content/vehicle_prefabs.h"
#include "frontend/hero_roster.h"
#include "kits/character/third_person_camera.h"
#include "level/game_controller.h"
#include "missions/gamemanager_hero.h"
#include "platform/core/world.h"
#include "platform/ui/camera.h"
#include "platform/ui/control_group.h"

namespace hero_city {

namespace {

/// Templates wait below the city, where no ray or trigger of play reaches.
constexpr Vec3 kTemplatePosition{0, -500, 0};

ScenePrefabs build_prefabs(SceneBuilder& b) {
    ScenePrefabs p;
    SceneObject& holder = b.object("Prefabs");
    holder.set_position(kTemplatePosition);
    holder.set_active(false);
    p.holder = &holder;
    p.civilian_car = &VehiclePrefabs::civilian_car(b, holder);
    p.marked_car = &VehiclePrefabs::marked_car(b, holder);
    p.target_car = &VehiclePrefabs::target_car(b, holder);
    p.alien_craft = &VehiclePrefabs::alien_craft(b, holder);
    return p;
}

Camera& build_camera_rig(SceneBuilder& b) {
    SceneObject& o = b.object("Main Camera");
    Camera& camera = o.add_component<Camera>();
    camera.is_main = true;
    o.add_component<ThirdPersonCamera>();
    return camera;
}

}  // namespace

void build_gameplay_city_scene(SceneBuilder& builder) {
    World& world = builder.world();
    // The level controller's object comes first, so its start runs before every other script's.
    GameController& controller =
        builder.tagged("GameController", "GameController").add_component<GameController>();
    const CityLayout layout = game_city_layout(world.log());
    SceneObject& city = CityBuilder(builder).build(layout);
    gamemanager_hero& missions = builder.object("Mission Manager").add_component<gamemanager_hero>();
    SceneObject& canvas = builder.object("Canvas");
    ScenePrefabs prefabs = build_prefabs(builder);
    Camera& camera = build_camera_rig(builder);
    missions.MainCamera = camera.object();
    const std::vector<SceneObject*> heroes =
        HeroPrefabs::build(builder, {camera, canvas, controller, missions});

    controller.Levels.resize(kLevelAuthors.size());
    for (int n = 1; n <= static_cast<int>(kLevelAuthors.size()); ++n) {
        Level_Data& data = controller.Levels[static_cast<std::size_t>(n - 1)];
        SceneObject& root = builder.object("Level " + std::to_string(n));
        root.set_active(false);
        data.LevelObject = root;
        LevelScene scene(builder, city, layout, n, root, data, controller, missions, prefabs, heroes,
                         world.context().random());
        SceneObject* spawn = scene.place("Spawn Level " + std::to_string(n));
        data.PrimaryPlayer = {required_hero(n) - 1, spawn};
        missions.SpawnPostion.emplace_back(spawn);
        kLevelAuthors[static_cast<std::size_t>(n - 1)](scene);
    }
}

}  // namespace hero_city
