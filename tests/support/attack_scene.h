// The heroes' beam and web fitted into the missions fixture, and targets built as a scene's author
// tags them, for the attack tests and the scene-level tests that shoot.
#pragma once
#include <string>
#include <string_view>

#include "kits/minimap/minimap_icon.h"
#include "missions/character_death_hook.h"
#include "missions/fire_particle_on.h"
#include "missions/health_script.h"
#include "missions/iron_man_attack.h"
#include "missions/web_rob_attack.h"
#include "platform/kits/character_health.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/camera.h"
#include "platform/ui/line_graphic.h"
#include "support/missions_fixture.h"

namespace hero_city::attack_scene {

/// Where the beam's eyes are and where the web hero is put: the fixture's camera, looking along +Z.
inline constexpr Vec3 kAim = MissionsFixture::kCameraPosition;
/// World units from `kAim` to a target straight ahead.
inline constexpr float kTargetAhead = 30.0f;
/// Full extent of every target collider's box, world units.
inline constexpr float kTargetBox = 2.0f;
/// The web hero's capsule.
inline constexpr float kHeroRadius = 0.5f;
inline constexpr float kHeroHeight = 2.0f;

/// Levels from a target collider up to the object that a hit takes out, by the collider's tag.
inline int levels_above(std::string_view tag) {
    if (tag == "Spaceship") return 2;
    if (tag == "carDestory" || tag == "CardCars") return 3;
    return 0;
}

/// A target named `name` at `at` with a minimap marker on its root; its box collider `levels` below
/// the root (the root itself at 0, named "<name> Collider" otherwise) carries `tag`. A "TAI" collider
/// gets a soldier's `HealthScript` with `soldier_health` (none at 0) and no shields; an "Enemy"
/// collider gets the character kit's health with its death hook and a kinematic body. Both get a
/// hidden fire effect "<name> Fire".
inline SceneObject& add_target(SceneBuilder& b, const std::string& name, const std::string& tag, Vec3 at,
                               int levels, float soldier_health = 100.0f) {
    SceneObject& root = b.object(name);
    root.set_position(at);
    root.add_component<MinimapIcon>();
    SceneObject* holder = &root;
    for (int i = 1; i <= levels; ++i)
        holder = &b.object(i == levels ? name + " Collider" : name + " Part " + std::to_string(i), holder);
    holder->set_tag(tag);
    holder->add_component<Collider>().size = Vec3{kTargetBox, kTargetBox, kTargetBox};
    if (tag == "TAI" && soldier_health > 0.0f) {
        HealthScript& health = holder->add_component<HealthScript>();
        health.health = soldier_health;
        health.shields = 0.0f;
    }
    if (tag == "Enemy") {
        holder->add_component<CharacterHealth>();
        holder->add_component<CharacterDeathHook>();
        Rigidbody& body = holder->add_component<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
    }
    if (tag == "TAI" || tag == "Enemy") {
        SceneObject& fire = b.object(name + " Fire", holder);
        fire.set_active(false);
        holder->add_component<FireParticleOn>().FireParticles = fire;
    }
    return root;
}

inline Camera& main_camera(AuthoredMissions& a) { return *a.manager.MainCamera->get_component<Camera>(); }

/// Hero 1's beam on his data object: eyes "Beam Eyes" at `kAim`, the visible beam "Beam Line"
/// (hidden) starting at "Beam Start" under the hero, the fixture's main camera.
inline IronManAttack& fit_beam(AuthoredMissions& a) {
    SceneBuilder& b = a.builder;
    SceneObject& eyes = b.object("Beam Eyes");
    eyes.set_position(kAim);
    SceneObject& start = b.object("Beam Start", a.controller.Players[0].PlayerObject.get());
    LineGraphic& line = b.object("Beam Line").add_component<LineGraphic>();
    line.set_enabled(false);
    IronManAttack& beam = a.manager.IronManData_V->add_component<IronManAttack>();
    beam.MainCamera = main_camera(a);
    beam.Eyes = eyes;
    beam.lns = line;
    beam.pointS = start;
    return beam;
}

/// The web on hero `hero` (4 or 5): an upright capsule body without gravity, the web starting at
/// "Web Start" (the hero's own position), the visible web "Web Line" (hidden), the main camera.
inline WebRobAttack& fit_web(AuthoredMissions& a, int hero) {
    SceneBuilder& b = a.builder;
    SceneObject& character = *a.controller.Players[static_cast<std::size_t>(hero - 1)].PlayerObject;
    Collider& capsule = character.add_component<Collider>();
    capsule.shape = ColliderShape::Capsule;
    capsule.radius = kHeroRadius;
    capsule.height = kHeroHeight;
    character.add_component<Rigidbody>().useGravity = false;
    SceneObject& start = b.object("Web Start", &character);
    LineGraphic& line = b.object("Web Line").add_component<LineGraphic>();
    line.set_enabled(false);
    WebRobAttack& web = character.add_component<WebRobAttack>();
    web.pointS = start;
    web.ln = line;
    web.Cam = main_camera(a);
    web.player_Hero = character;
    return web;
}

/// The web of the started scene's hero `hero`, whose character is put at `kAim`, unturned.
inline WebRobAttack& web_at_aim(MissionsFixture& f, int hero) {
    SceneObject& character = *f.find_any("Hero " + std::to_string(hero));
    character.set_position(kAim);
    character.set_rotation(Quat{});
    return *character.get_component<WebRobAttack>();
}

inline IronManAttack& beam_of(MissionsFixture& f) {
    return *f.find_any("IronManData_V")->get_component<IronManAttack>();
}

inline LineGraphic& line_of(MissionsFixture& f, std::string_view name) {
    return *f.find_any(name)->get_component<LineGraphic>();
}

/// Active copies of the explosion template `name` (the template itself, kept active out of sight,
/// not counted).
inline int explosions(MissionsFixture& f, std::string_view name) {
    int n = 0;
    for (const SceneObject* o : f.world().all_objects())
        if (o->name() == name && o->active_in_hierarchy() && !o->doomed()) ++n;
    return n - 1;
}

}  // namespace hero_city::attack_scene
