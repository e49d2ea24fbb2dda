// The character kit's gun: the fire action shoots, at most at the gun's rate, a ray from the camera
// through the crosshair that hurts what it strikes through its hit boxes or its character health.
#pragma once
#include <cstdint>

#include "platform/core/component_look_up.h"
#include "platform/core/weak_ref.h"
#include "platform/kits/character_gun.h"
#include "platform/kits/player_actions.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ui/camera.h"

namespace hero_city {

class CharacterBrain;

/// Sits on a hero's character or below it. While its character is alive (no `CharacterHealth` on
/// the gun's object or above it that reads dead) and the game runs (time scale above 0), the fire
/// action shoots: once per press, or for as long as it is held when `automatic`, never faster than
/// `rounds_per_second`; scripts may also call `fire`. A shot casts a ray `range` long from `aim`
/// (the main camera found at start when none is authored) along its view, so it strikes what the
/// crosshair in the screen's middle covers. A gun carried by a character with a `CharacterBrain`
/// (an enemy) fires while the brain's orders hold its trigger, at its rate, along the brain's aim;
/// the player's fire action never pulls it. A struck `HitBox` takes `damage`; otherwise the struck
/// object's `CharacterHealth` (or its nearest ancestor's) loses it. The shooter's own parts (under
/// the gun's top ancestor) are never hurt. A shot copies `muzzle_flash` at the gun and `impact` where
/// it strikes, facing back along the ray, from the scene's copy pool.
class Gun final : public CharacterGun {
public:
    Action fire_action = Action::Fire;  ///< authored: the action that pulls the trigger
    bool automatic = false;             ///< authored: held down, it keeps firing at its rate
    float rounds_per_second = 8.0f;     ///< authored: the fastest it fires, above 0
    float damage = 25.0f;               ///< authored: hit points a shot takes
    float range = 200.0f;               ///< authored: world units a shot reaches
    WeakRef<Camera> aim;                ///< authored: the camera whose view shots follow
    WeakRef<SceneObject>
        muzzle_flash;             ///< authored: template copied at the gun at each shot; none = no flash
    WeakRef<SceneObject> impact;  ///< authored: template copied where a shot strikes; none = none
    float effect_seconds = 0.5f;  ///< authored: game seconds an effect copy lasts before it goes back

    /// Shots the kit has handled since the gun was made.
    std::uint64_t shots_handled() const { return shots_handled_; }
    /// What the last shot's ray struck; empty after a miss.
    const RaycastHit& last_hit() const { return last_hit_; }

    template <class V>
    void visit_fields(V& v) {
        v(fire_action, "fire_action");
        v(automatic, "automatic");
        v(rounds_per_second, "rounds_per_second");
        v(damage, "damage");
        v(range, "range");
        v(aim, "aim");
        v(muzzle_flash, "muzzle_flash");
        v(impact, "impact");
        v(effect_seconds, "effect_seconds");
    }

protected:
    void start() override;
    void update() override;
    void handle_shot() override;

private:
    const CharacterBrain* brain() const;
    bool trigger_pulled() const;
    /// Where this shot starts and the way it goes, unit length; false when it has no aim.
    bool line_of_fire(Vec3& from, Vec3& along) const;
    void show_effect(const WeakRef<SceneObject>& effect, Vec3 at, Quat facing);

    std::uint64_t shots_handled_ = 0;
    RaycastHit last_hit_;
    double next_shot_ = 0.0;  // game time from which the gun may fire again
    mutable ComponentLookUp<CharacterBrain, LookUpReach::OwnOrAncestors> brain_;
};

}  // namespace hero_city
