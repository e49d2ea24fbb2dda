// A car's road through the city, kept on its own object so that level content finds it by name and
// hands its points to a car's route follower.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hero_city {

/// Holds the points only: a car copies them into its `RouteFollower::Route`, so one road serves
/// every car that drives it.
class CityRoute final : public Component {
public:
    std::vector<Vec3> Points;  ///< authored: world points in driving order, on the streets

    template <class V>
    void visit_fields(V& v) {
        v(Points, "Points");
    }
};

}  // namespace hero_city
