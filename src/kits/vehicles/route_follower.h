// Drives a car along its road or flies an alien craft around its patrol: the vehicles of the city.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/hook_list.h"
#include "platform/core/math.h"

namespace hero_city {

/// Moves its object through `Route` at `Speed`, facing where it goes, in game time: a paused level
/// (time scale 0) and a destroyed target (deactivated) stand still. A car's route is open: at its
/// last point the follower stops and runs `reached_end` once (the content binds a getaway there). A
/// craft's patrol loops back to its first point for ever and bobs by `HoverAmplitude`.
class RouteFollower final : public Component {
public:
    std::vector<Vec3> Route;      ///< authored: world points in order; the object starts at the first
    float Speed = 8.0f;           ///< authored: world units per game second along the route
    bool Loop = false;            ///< authored: back to the first point after the last (patrols)
    float TurnSpeed = 270.0f;     ///< authored: degrees of heading per game second
    float HoverAmplitude = 0.0f;  ///< authored: world units of the craft's up-and-down bob
    float HoverPeriod = 2.0f;     ///< authored: game seconds per bob

    template <class V>
    void visit_fields(V& v) {
        v(Route, "Route");
        v(Speed, "Speed");
        v(Loop, "Loop");
        v(TurnSpeed, "TurnSpeed");
        v(HoverAmplitude, "HoverAmplitude");
        v(HoverPeriod, "HoverPeriod");
    }

    /// Runs once, the frame an open route's last point is reached. Not a field: a copy starts with none.
    HookList<> reached_end;

    /// Index of the point driven towards; `Route.size()` once an open route is done.
    std::size_t next_point() const { return next_; }
    bool finished() const { return finished_; }
    /// World units along the route since the start, bob excluded.
    float travelled() const { return travelled_; }

protected:
    void start() override;
    void update() override;

private:
    /// Moves up to `distance` towards the next points; returns the track position reached.
    Vec3 advance(Vec3 from, float distance);
    void face(Vec3 direction, float dt);

    std::size_t next_ = 0;
    bool finished_ = false;
    bool usable_ = false;
    float travelled_ = 0.0f;
    float hover_clock_ = 0.0f;
    Vec3 track_{};  // where the follower is on its route; the bob is added on top
    // The heading, in degrees, this follower last turned its object to, and the rotation it gave.
    float heading_ = 0.0f;
    Quat turned_to_{};
    bool has_turned_ = false;
};

}  // namespace hero_city
