// The soldier-AI kit's gun: shoots at what the unit has in sight, through the hit boxes it strikes.
#pragma once
#include <cstdint>

#include "kits/soldier/soldier_lookout.h"
#include "kits/soldier/soldier_tactics.h"
#include "platform/kits/soldier_gun.h"

namespace hero_city {

/// Fires `shots_per_second` while its lookout has a target within `range` and its tactics let it
/// (a unit without tactics fires whenever it has a target); the first shot goes at once. A shot is a
/// ray from the muzzle towards the target's chest, off by up to `spread_per_unit` x the distance in
/// a random direction across the line; the collider it strikes takes `damage` through its
/// `SoldierHitBox`, or through the character's `CharacterHealth` (the hero) above it, and anything
/// else stops the shot. Needs the world's physics to hit anything.
///
/// The chest is halfway from the middle to the top of the target's first enabled collider (its own,
/// else the first of its children's), so the spread scatters round the body rather than the feet;
/// a target with no collider is aimed at `aim_height` above its origin.
class SoldierRifle final : public SoldierGun {
public:
    float damage = 10.0f;            ///< authored: hit points per shot, before the hit box's multiplier
    float shots_per_second = 2.0f;   ///< authored: 0 or less never fires
    float range = 60.0f;             ///< authored: world units
    float spread_per_unit = 0.015f;  ///< authored: world units of miss per world unit of distance
    float aim_height = 1.3f;         ///< authored: world units above a collider-less target's origin
    WeakRef<SceneObject> muzzle;     ///< authored: where shots leave; none = its own object
    /// authored: none = the first on this object or its ancestors, found when it starts
    WeakRef<SoldierLookout> lookout;
    /// authored: none = the first on this object or its ancestors, found when it starts
    WeakRef<SoldierTactics> tactics;

    std::uint64_t shots_fired() const { return shots_fired_; }

    template <class V>
    void visit_fields(V& v) {
        v(damage, "damage");
        v(shots_per_second, "shots_per_second");
        v(range, "range");
        v(spread_per_unit, "spread_per_unit");
        v(aim_height, "aim_height");
        v(muzzle, "muzzle");
        v(lookout, "lookout");
        v(tactics, "tactics");
    }

protected:
    void start() override;
    void update() override;

private:
    /// False when the target is out of range, so no shot was fired.
    bool shoot(const SceneObject& target);
    /// Where a shot over `distance_to` goes off its line, in world units across it.
    Vec3 miss(Vec3 towards, float distance_to);

    float until_next_shot_ = 0.0f;  // game seconds
    std::uint64_t shots_fired_ = 0;
};

}  // namespace hero_city
