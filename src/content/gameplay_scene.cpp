#include "content/gameplay_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/city_builder.h"
#include "content/explosion_prefabs.h"
#include "content/game_city.h"
#include "content/gameplay_hud.h"
#include "content/gameplay_sounds.h"
#include "content/hero_prefabs.h"
#include "content/levels/level_authors.h"
#include "content/vehicle_prefabs.h"
#include "frontend/hero_roster.h"
#include "kits/character/third_person_camera.h"
#include "kits/minimap/minimap_view.h"
#include "level/game_controller.h"
#include "missions/cursorlock.h"
#include "missions/gamemanager_hero.h"
#include "missions/random_sky_boxes.h"
#include "missions/weather_changer.h"
#include "platform/core/world.h"
#include "platform/ui/camera.h"
#include "platform/ui/control_group.h"
#include "platform/ui/screen_rect.h"

namespace hero_city {

namespace {

/// Templates wait below the city, where no ray or trigger of play reaches.
constexpr Vec3 kTemplatePosition{0, -500, 0};
constexpr float kWinDelaySeconds = 2.0f;
constexpr float kLooseDelaySeconds = 2.0f;
/// The day clock's pace: one city day in four minutes of play.
constexpr float kDayClockPerSecond = 0.1f;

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
    p.car_blast = &ExplosionPrefabs::car_blast(b, holder);
    p.level6_car_blast = &ExplosionPrefabs::level6_car_blast(b, holder);
    p.spaceship_blast = &ExplosionPrefabs::spaceship_blast(b, holder);
    return p;
}

Camera& build_camera_rig(SceneBuilder& b) {
    SceneObject& o = b.object("Main Camera");
    Camera& camera = o.add_component<Camera>();
    camera.is_main = true;
    o.add_component<ThirdPersonCamera>();
    return camera;
}

void build_minimap(SceneBuilder& b, SceneObject& canvas, const std::vector<SceneObject*>& heroes) {
    SceneObject& o = b.object("Minimap", &canvas);
    // Top left, between the health bar above and the level's counters below, clear of the sticks and
    // buttons the thumbs cover; a square on a 16:9 screen.
    o.add_component<ScreenRect>().area = ScreenArea{0.06f, 0.83f, 0.087f, 0.155f};
    MinimapView& map = o.add_component<MinimapView>();
    for (SceneObject* hero : heroes)
        map.targets.emplace_back(hero);
}

void build_dressing(SceneBuilder& b) {
    SceneObject& sky = b.object("Sky");
    RandomSkyBoxes& skies = sky.add_component<RandomSkyBoxes>();
    for (const char* name : {"Sky Clear Day", "Sky Cloudy", "Sky Dusk"})
        skies.Skyboxes.push_back(std::make_shared<const Material>(Material{name}));
    sky.add_component<Weather_changer>().SpeedC = kDayClockPerSecond;
    sky.add_component<Cursorlock>();
}

}  // namespace

void build_gameplay_city_scene(SceneBuilder& builder) {
    World& world = builder.world();
    // The level controller's object comes first, so its start runs before every other script's.
    GameController& controller =
        builder.tagged("GameController", "GameController").add_component<GameController>();
    controller.PreviousScene = Scenes::PlayerSelection;
    controller.NextScene = Scenes::LevelSelection;
    controller.GameWinDelay = kWinDelaySeconds;
    controller.GameLooseDelay = kLooseDelaySeconds;

    const CityLayout layout = game_city_layout(world.log());
    SceneObject& city = CityBuilder(builder).build(layout);
    // The manager's object is tagged as the player's side, which lets the freed heroes' power-up heal
    // the hero's unit; it waits with the templates, out of every soldier's sight.
    SceneObject& manager_object = builder.tagged("Mission Manager", "Players");
    manager_object.set_position(kTemplatePosition);
    gamemanager_hero& missions = manager_object.add_component<gamemanager_hero>();
    SceneObject& canvas = builder.object("Canvas");
    Camera& camera = build_camera_rig(builder);
    missions.MainCamera = camera.object();
    // The heroes' units must be the scene's first soldier-kit health: nothing with one comes before.
    const std::vector<SceneObject*> heroes =
        HeroPrefabs::build(builder, {camera, canvas, controller, missions});
    GameplayHud::build(builder, canvas, controller, missions);
    GameplaySounds::build(builder, controller, missions);
    build_minimap(builder, canvas, heroes);
    build_dressing(builder);

    ScenePrefabs prefabs = build_prefabs(builder);
    missions.CarBlast = prefabs.car_blast;
    missions.Level6CarBlast = prefabs.level6_car_blast;
    missions.SpacehipBlast = prefabs.spaceship_blast;

    controller.Levels.resize(kLevelAuthors.size());
    controller.PlayableLevels = static_cast<int>(kLevelAuthors.size());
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
