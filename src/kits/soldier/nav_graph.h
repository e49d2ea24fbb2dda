// The streets as the soldiers know them: authored waypoints, the links between them, and the way
// from one place to another.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hero_city {

/// Two waypoints that a unit can walk between in a straight line, both ways.
struct NavLink {
    int From = 0;  ///< index into `NavGraph::Points`
    int To = 0;

    template <class V>
    void visit_fields(V& v) {
        v(From, "From");
        v(To, "To");
    }
};

/// One per scene, on any object. Paths run from the waypoint nearest the start through linked
/// waypoints to the one nearest the goal, shortest by length (A*), and end at the goal itself. The
/// graph is read when it starts; searching allocates nothing once it has.
class NavGraph final : public Component {
public:
    std::vector<Vec3> Points;    ///< authored: waypoints on the ground, world units
    std::vector<NavLink> Links;  ///< authored: walkable straight lines between two waypoints

    template <class V>
    void visit_fields(V& v) {
        v(Points, "Points");
        v(Links, "Links");
    }

    /// Index of the waypoint nearest `where`; -1 when there is none.
    int nearest_point(Vec3 where) const;
    /// Fills `path` (cleared first) with the waypoints to walk and then `to`; false, with `path`
    /// empty, when the graph has no waypoints or no linked way between the two ends.
    bool find_path(Vec3 from, Vec3 to, std::vector<Vec3>& path);

protected:
    void start() override;

private:
    void build();

    // Links as adjacency lists in one array: the neighbours of point i are
    // neighbours_[first_neighbour_[i] .. first_neighbour_[i + 1]).
    std::vector<int> first_neighbour_;
    std::vector<int> neighbours_;
    // Search scratch, one entry per point, reused by every search.
    std::vector<float> cost_;
    std::vector<int> came_from_;
    std::vector<std::uint32_t> visited_in_;
    std::vector<std::pair<float, int>> open_;
    std::uint32_t search_ = 0;
    bool built_ = false;
};

}  // namespace hero_city
