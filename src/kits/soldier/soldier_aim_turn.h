// The soldier-AI kit's aiming: the unit turns about the vertical towards what it has in sight.
#pragma once
#include "kits/soldier/soldier_lookout.h"
#include "kits/soldier/soldier_tactics.h"
#include "platform/kits/soldier_aim.h"

namespace hero_city {

/// Turns its object's heading towards its lookout's target at up to `turn_speed`, never past it,
/// keeping its pitch and roll; a unit whose tactics say it is dead or staggering does not turn.
class SoldierAimTurn final : public SoldierAim {
public:
    float turn_speed = 180.0f;  ///< authored: degrees per second of game time
    /// authored: none = the first on this object or its ancestors, found when it starts
    WeakRef<SoldierLookout> lookout;
    /// authored: none = the first on this object or its ancestors, found when it starts
    WeakRef<SoldierTactics> tactics;

    template <class V>
    void visit_fields(V& v) {
        v(turn_speed, "turn_speed");
        v(lookout, "lookout");
        v(tactics, "tactics");
    }

protected:
    void start() override;
    void update() override;
};

}  // namespace hero_city
