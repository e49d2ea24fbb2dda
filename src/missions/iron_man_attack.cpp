// Hero 1's beam: the fire key, one ray a frame, and what each target tag makes of a hit.
#include "missions/iron_man_attack.h"

#include "level/game_manager.h"
#include "missions/attack_targets.h"
#include "missions/fire_particle_on.h"
#include "missions/gamemanager_hero.h"
#include "missions/health_script.h"
#include "missions/mission_manager_lookup.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"
#include "platform/kits/player_actions.h"
#include "platform/physics/physics_world.h"

namespace hero_city {

namespace {

constexpr int kLevelCountingCivilianCars = 6;  // the beam counts civilian cars in this level only
constexpr const char* kAttackName = "IronManAttack";

}  // namespace

// The manager is held weakly and tested again at each use. Without one the beam still hurts
// soldiers and removes craft and cars, but gives no sound, coins, counts or explosions.
void IronManAttack::start() {
    manager_ = find_mission_manager(world());
    attack_targets::report_missing_physics(world(), kAttackName);
    attack_targets::report_missing_actions(world(), kAttackName);
    attack_targets::report_unassigned(MainCamera.is_none(), "MainCamera");
    attack_targets::report_unassigned(Eyes.is_none(), "Eyes");
    attack_targets::report_unassigned(lns.is_none(), "lns");
    attack_targets::report_unassigned(pointS.is_none(), "pointS");
}

void IronManAttack::late_update() {
    // Fires before reading the key, so the press itself only arms the beam for the next frame.
    if (ispressfire) AttakIronMan();
    const PlayerActions* actions = PlayerActions::of(world());
    if (actions == nullptr) return;
    gamemanager_hero* manager = manager_.get();
    AudioSource* sound = manager != nullptr ? manager->Obj_Datas.Lazer.get() : nullptr;
    if (actions->pressed(Action::Beam)) {
        if (sound != nullptr) sound->play();
        log().info("Hit H");
        ispressfire = true;
    }
    // Release is tested after press, so if both are reported in one frame the flag ends false and
    // the next frame fires no ray.
    if (actions->released(Action::Beam)) {
        if (sound != nullptr) sound->pause();
        ispressfire = false;
    }
}

void IronManAttack::AttakIronMan() {
    // The key is still followed while paused, so a beam held through the pause fires again after it.
    if (attack_targets::game_paused(world())) return;
    log().info("CALL");
    const SceneObject* eyes = Eyes.get();
    const Camera* camera = MainCamera.get();
    PhysicsWorld* physics = world().physics();
    if (eyes == nullptr || camera == nullptr || physics == nullptr) {
        // Clears the result, so `hit` does not keep an earlier ray's target when no ray can be
        // cast.
        hit = RaycastHit{};
        return;
    }
    if (!physics->raycast(eyes->position(), camera->forward(), range, hit)) return;
    // A miss has already returned, so the line moves and flashes only on a hit. Without `pointS`,
    // end 0 stays where it was while end 1 still goes to the hit point.
    if (LineGraphic* line = lns.get()) {
        if (const SceneObject* start = pointS.get()) line->set_position(0, start->position());
        line->set_position(1, hit.point);
    }
    // A hit that yields no struck object skips the damage but still starts the flash below.
    if (SceneObject* struck = attack_targets::struck_object(hit, kAttackName)) strike(*struck);
    start_routine(WebDisanble());
}

Routine IronManAttack::WebDisanble() {
    if (LineGraphic* line = lns.get()) line->set_enabled(true);
    co_await wait_seconds(kBeamFlashSeconds);
    // Looked up again because the line may be destroyed during the wait, which would leave a
    // pointer taken before it dangling.
    if (LineGraphic* line = lns.get()) line->set_enabled(false);
}

// The order of the tests decides, and two of them need a component as well as a tag: "TAI" needs a
// `HealthScript`, which `strike_soldier` then uses without a null test, and "Enemy" needs a
// `CharacterHealth`. A struck object that meets no test is left alone.
void IronManAttack::strike(SceneObject& struck) {
    if (struck.compare_tag("TAI") && struck.get_component<HealthScript>() != nullptr) {
        strike_soldier(struck);
    } else if (CharacterHealth* health = struck.get_component<CharacterHealth>();
               health != nullptr && struck.compare_tag("Enemy")) {
        log().info(struck.tag());
        // The kit's death hook does the rest: the kill, its coins, its marker and its removal.
        health->change_health(0.0f);
    } else if (struck.compare_tag("Spaceship")) {
        strike_craft(struck);
    } else if (struck.compare_tag("Level6Cars")) {
        strike_level6_car(struck);
    } else if (struck.compare_tag("carDestory")) {
        strike_car(struck, false);
    } else if (struck.compare_tag("CardCars")) {
        strike_car(struck, true);
    }
}

void IronManAttack::strike_soldier(SceneObject& struck) {
    // This runs on every frame that hits. A soldier with the default 100 health and shields that
    // do not block goes 100, 50, 0, and so dies on the second frame. Its disabled component then
    // refuses further hits, so the kill is not paid again.
    struck.get_component<HealthScript>()->Damage(kSoldierDamage);
    if (const FireParticleOn* fire = struck.get_component<FireParticleOn>()) {
        if (SceneObject* effect = fire->FireParticles.get()) effect->set_active(true);
    }
    log().info("new Ai");
}

void IronManAttack::strike_craft(SceneObject& struck) {
    SceneObject* craft = attack_targets::target_of(struck, attack_targets::kCraftLevelsAboveCollider);
    // Returns before the coins and the count, so a collider with no craft found above it earns
    // nothing.
    if (craft == nullptr) return;
    log().info("SPaceShip Deduct");
    gamemanager_hero* manager = manager_.get();
    if (manager != nullptr) {
        manager->OnCarDestoryCoinsBounce();
        manager->CounteNumber();
    }
    play_explosion_sound();
    attack_targets::remove_minimap_marker(*craft);
    craft->set_active(false);
    // The template belongs to the manager, hence the second test. The struck object is passed
    // here, not the craft, and `SpaceShipprfab` receives the copy.
    if (manager != nullptr)
        attack_targets::leave_explosion(manager->SpacehipBlast, "SpacehipBlast", struck, SpaceShipprfab);
}

// Unlike craft and the other cars, the struck object is itself the car, so no parent is looked up
// and it is hidden directly.
void IronManAttack::strike_level6_car(SceneObject& struck) {
    play_explosion_sound();
    log().info("SPaceShip Deduct");
    gamemanager_hero* manager = manager_.get();
    if (manager != nullptr) {
        manager->OnCarDestoryCoinsBounce();
        manager->CountforLevelSix();
    }
    struck.set_active(false);
    attack_targets::remove_minimap_marker(struck);
    if (manager != nullptr)
        attack_targets::leave_explosion(manager->Level6CarBlast, "Level6CarBlast", struck,
                                        Level6CarBlastprefab);
}

// `marked` is false for "carDestory" and true for "CardCars". In level 3, for example, an unmarked
// car gives coins but no count, while a marked one updates the fill image, then gives coins and a
// count.
void IronManAttack::strike_car(SceneObject& struck, bool marked) {
    SceneObject* car = attack_targets::target_of(struck, attack_targets::kCarLevelsAboveCollider);
    if (car == nullptr) return;
    play_explosion_sound();
    gamemanager_hero* manager = manager_.get();
    if (marked && manager != nullptr) manager->fillimageLevel6CarDestoryCivillian();
    log().info("cars");
    if (manager != nullptr) {
        // A civilian car counts against level 6 only; a marked car always counts, after its coins.
        if (!marked && GameManager::Instance().CurrentLevel == kLevelCountingCivilianCars)
            manager->CounteNumber();
        manager->OnCarDestoryCoinsBounce();
        if (marked) manager->CounteNumber();
    }
    car->set_active(false);
    if (manager != nullptr)
        attack_targets::leave_explosion(manager->CarBlast, "CarBlast", struck, CarBlastprefab);
}

// Silent when the manager is gone or its `Fire` source is unset.
void IronManAttack::play_explosion_sound() {
    const gamemanager_hero* manager = manager_.get();
    if (AudioSource* sound = manager != nullptr ? manager->Obj_Datas.Fire.get() : nullptr) sound->play();
}

}  // namespace hero_city
