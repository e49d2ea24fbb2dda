// The character kit's melee: the melee action strikes what stands in front of the hero within reach,
// at most at the blow's rate.
#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/kits/player_actions.h"
#include "platform/physics/raycast_hit.h"

namespace hero_city {

/// Sits on a hero's character: its object's position is the feet, its forward the way it faces. While the
/// character is alive and the game runs (time scale above 0), each press of `action` strikes, never faster
/// than `strikes_per_second`: a ball `strike_radius` across at `strike_height` above the feet sweeps `reach`
/// world units along the hero's heading, and the first solid collider it meets (the hero's own parts aside,
/// those under his topmost ancestor too) takes `damage` through its hit box or its character health.
class Melee final : public Component {
public:
    Action action = Action::Melee;    ///< authored: the action that strikes
    float damage = 50.0f;             ///< authored: hit points a blow takes
    float reach = 1.5f;               ///< authored: world units the blow sweeps from the hero's middle
    float strikes_per_second = 2.0f;  ///< authored: the fastest it strikes, above 0
    float strike_height = 1.2f;       ///< authored: world units above the feet the blow lands
    float strike_radius = 0.3f;       ///< authored: world units, the blow's own size

    template <class V>
    void visit_fields(V& v) {
        v(action, "action");
        v(damage, "damage");
        v(reach, "reach");
        v(strikes_per_second, "strikes_per_second");
        v(strike_height, "strike_height");
        v(strike_radius, "strike_radius");
    }

    /// Blows struck since the component was made, whether they met anything or not.
    std::uint64_t strikes() const { return strikes_; }
    /// What the last blow met; empty after a miss.
    const RaycastHit& last_hit() const { return last_hit_; }

protected:
    void start() override;
    void update() override;

private:
    void strike();

    std::uint64_t strikes_ = 0;
    RaycastHit last_hit_;
    double next_strike_ = 0.0;  // game time from which the next blow may land
};

}  // namespace hero_city
