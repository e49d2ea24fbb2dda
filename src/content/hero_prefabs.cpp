#include "content/hero_prefabs.h"

#include <string>

#include "frontend/hero_roster.h"
#include "kits/character/character_controller.h"
#include "kits/character/gun.h"
#include "kits/character/melee.h"
#include "kits/character/wall_climber.h"
#include "kits/flight/hero_flight.h"
#include "kits/input/hero_touch_controls.h"
#include "level/game_controller.h"
#include "missions/character_death_hook.h"
#include "missions/gamemanager_hero.h"
#include "missions/health_script.h"
#include "missions/iron_man_attack.h"
#include "missions/web_rob_attack.h"
#include "platform/kits/character_health.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/camera.h"
#include "platform/ui/control_group.h"
#include "platform/ui/line_graphic.h"

namespace hero_city {

namespace {

constexpr int kIronMan = 1;
constexpr int kNanjaFighter = 2;
constexpr int kSuperMan = 3;
constexpr int kSpiderMan = 4;
constexpr int kSpiderGirl = 5;
/// Where a hero's powers leave his body: chest height, world units above the feet.
constexpr float kHandHeight = 1.3f;

Collider& capsule(SceneObject& o) {
    Collider& c = o.add_component<Collider>();
    c.shape = ColliderShape::Capsule;
    c.center = Vec3{0, HeroPrefabs::kHeight / 2.0f, 0};
    c.radius = HeroPrefabs::kRadius;
    c.height = HeroPrefabs::kHeight;
    return c;
}

ControlGroup& controls(SceneBuilder& b, const std::string& name, SceneObject& parent, HeroControlSet set) {
    SceneObject& group = b.object(name, &parent);
    add_hero_touch_controls(b, group, set);
    return group.add_component<ControlGroup>();
}

SceneObject& character(SceneBuilder& b, int hero, Camera& view) {
    SceneObject& body = b.tagged(std::string(hero_name(hero)), "Player");
    body.set_active(false);
    capsule(body);
    body.add_component<CharacterController>().view = view;
    body.add_component<CharacterHealth>().max_health = HeroPrefabs::kHeroHealth;
    body.add_component<CharacterDeathHook>();
    // The player-side unit rides with the hero, so the soldiers shooting at it shoot at him.
    SceneObject& unit = b.tagged(std::string(hero_name(hero)) + " Unit", "Players", &body);
    // A trigger, so the unit's body never pushes against the hero's own.
    capsule(unit).isTrigger = true;
    HealthScript& health = unit.add_component<HealthScript>();
    health.health = HeroPrefabs::kUnitHealth;
    health.shields = 0.0f;
    return body;
}

SceneObject& hand(SceneBuilder& b, const char* name, SceneObject& body) {
    SceneObject& o = b.object(name, &body);
    o.set_local_position(Vec3{0, kHandHeight, 0});
    return o;
}

LineGraphic& hidden_line(SceneBuilder& b, const char* name, SceneObject& parent) {
    LineGraphic& line = b.object(name, &parent).add_component<LineGraphic>();
    line.set_enabled(false);
    return line;
}

void fit_iron_man(SceneBuilder& b, SceneObject& body, const HeroRig& rig, Player_Attributes& attributes) {
    body.add_component<HeroFlight>().view = rig.camera;
    // The beam leaves from the camera, so it strikes what the crosshair covers.
    SceneObject& data = b.object("Iron Man Beam", &body);
    data.set_active(false);
    IronManAttack& beam = data.add_component<IronManAttack>();
    beam.MainCamera = rig.camera;
    beam.Eyes = rig.camera.object();
    beam.pointS = hand(b, "Beam Start", body);
    beam.lns = hidden_line(b, "Beam Line", data);
    rig.missions.IronManData_V = data;
    for (const char* side : {"Jet Flame Left", "Jet Flame Right"}) {
        SceneObject& flame = b.object(side, &body);
        flame.set_active(false);
        rig.missions.Obj_Datas.Iron_Man_particles.emplace_back(flame);
    }
    ControlGroup& group = controls(b, "Iron Man Controls", rig.canvas, HeroControlSet::IronMan);
    rig.missions.IronManControls_c = group.object();
    attributes.PlayerControls = group;
}

void fit_shooter(SceneObject& body, const HeroRig& rig) {
    Gun& gun = body.add_component<Gun>();
    gun.aim = rig.camera;
    body.add_component<Melee>();
}

void fit_web_hero(SceneBuilder& b, SceneObject& body, const HeroRig& rig) {
    // The controller carries him: a resting body that physics pushed about would shove him off his
    // spawn point. The web's pull switches it as it goes.
    Rigidbody& physics = body.add_component<Rigidbody>();
    physics.isKinematic = false;  // kinematic would tell the controller that the web carries him
    physics.useGravity = false;
    body.add_component<WallClimber>().view = rig.camera;
    WebRobAttack& web = body.add_component<WebRobAttack>();
    web.pointS = hand(b, "Web Start", body);
    web.ln = hidden_line(b, "Web Line", body);
    web.Cam = rig.camera;
    web.player_Hero = body;
}

}  // namespace

std::vector<SceneObject*> HeroPrefabs::build(SceneBuilder& b, const HeroRig& rig) {
    gamemanager_hero& m = rig.missions;
    // The shooters share one data object and the web heroes another; each hero has his own group of
    // controls, since the level controller shows one group and hides every other.
    SceneObject& shooter_data = b.object("Shooter Data");
    shooter_data.set_active(false);
    m.ShootingMaleeData_V = shooter_data;
    SceneObject& web_data = b.object("Web Data");
    web_data.set_active(false);
    m.SpiderData_V = web_data;
    SceneObject& web_controls = b.object("Web Controls", &rig.canvas);
    m.SpiderControls_c = web_controls;

    std::vector<SceneObject*> heroes;
    for (int hero = 1; hero <= kHeroCount; ++hero) {
        SceneObject& body = character(b, hero, rig.camera);
        Player_Attributes attributes;
        attributes.PlayerObject = body;
        const std::string controls_name = std::string(hero_name(hero)) + " Controls";
        switch (hero) {
            case kIronMan:
                fit_iron_man(b, body, rig, attributes);
                break;
            case kNanjaFighter:
            case kSuperMan: {
                fit_shooter(body, rig);
                ControlGroup& group = controls(b, controls_name, rig.canvas, HeroControlSet::Shooter);
                (hero == kNanjaFighter ? m.malee_C : m.Shootingmalee_C) = group.object();
                attributes.PlayerControls = group;
                break;
            }
            case kSpiderMan:
            case kSpiderGirl:
                fit_web_hero(b, body, rig);
                attributes.PlayerControls = controls(b, controls_name, web_controls, HeroControlSet::Spider);
                break;
            default:
                break;
        }
        rig.controller.Players.push_back(attributes);
        m.Players.emplace_back(body);
        heroes.push_back(&body);
    }
    return heroes;
}

}  // namespace hero_city
