// The game's steps at a death of the character kit.
#include "missions/character_death_hook.h"

#include "level/game_manager.h"
#include "missions/fire_particle_on.h"
#include "missions/gamemanager_hero.h"
#include "missions/mission_manager_lookup.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"
#include "platform/kits/minimap_marker.h"

namespace hero_city {

namespace {

constexpr int kHeroDeathReason = 0;

}  // namespace

void CharacterDeathHook::awake() {
    // The health must sit on this same object. It is looked up once, here, so a health added later
    // gets no hook.
    CharacterHealth* health = get_component<CharacterHealth>();
    if (health == nullptr) {
        world().log().error("No CharacterHealth on '", object().name(),
                            "' for its death hook in the inspector !");
        return;
    }
    // The hook list skips this hook once this component is gone, so `this` never dangles.
    health->add_death_hook(*this, [this](CharacterHealth& dead) { on_death(dead); });
}

void CharacterDeathHook::on_death(CharacterHealth& health) {
    SceneObject& character = health.object();
    if (character.compare_tag("Player")) {
        GameManager::Instance().GameLoose(kHeroDeathReason);
        // The hero stops here: he is not counted as a kill, paid for or destroyed.
        return;
    }
    count_kill(character);
}

void CharacterDeathHook::count_kill(SceneObject& enemy) {
    // Without a manager the kill is neither counted nor paid, but the marker, the fire and the
    // removal below still happen. `CounteNumber` only records the kill; the manager's next update
    // applies the level's rules to it.
    if (gamemanager_hero* manager = find_mission_manager(world())) {
        manager->CounteNumber();
        manager->OnKillCoinsBounce();
    }
    if (MinimapMarker* marker = enemy.get_component<MinimapMarker>()) marker->remove();
    // No `FireParticleOn` is a normal case and stays silent; one with an empty reference is a
    // scene mistake and is logged.
    if (FireParticleOn* fire = enemy.get_component<FireParticleOn>()) {
        if (SceneObject* particles = fire->FireParticles.get()) {
            particles->set_active(true);
        } else {
            world().log().warning("FireParticles of '", enemy.name(), "' is not set in the inspector !");
        }
    }
    // The removal is delayed so that the body and its fire stay in view for a while.
    world().destroy(enemy, kEnemyRemovalSeconds);
}

}  // namespace hero_city
