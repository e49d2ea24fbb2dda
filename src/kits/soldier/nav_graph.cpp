// Way-finding over the authored waypoints: adjacency built once, A* with reused scratch space.
#include "kits/soldier/nav_graph.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"

namespace hero_city {

// Packs the links into adjacency lists, then answers path requests with an A* search between the
// waypoints nearest the two ends. The build runs at start, or on the first search if that comes
// earlier, and sizes the scratch arrays to the points, so points and links must stay unchanged
// afterwards. Searches share that scratch space and therefore cannot overlap.
void NavGraph::start() { build(); }

void NavGraph::build() {
    built_ = true;
    const int count = static_cast<int>(Points.size());
    std::vector<int> degree(Points.size(), 0);
    std::vector<NavLink> usable;
    usable.reserve(Links.size());
    for (std::size_t i = 0; i < Links.size(); ++i) {
        const NavLink& link = Links[i];
        // Checked before either end is used as an index; a bad link is dropped and the rest still
        // build.
        if (link.From < 0 || link.From >= count || link.To < 0 || link.To >= count) {
            log().error("Link at Index->", i, " of NavGraph on '", object().name(),
                        "' joins a waypoint that does not exist in the inspector !");
            continue;
        }
        usable.push_back(link);
        ++degree[static_cast<std::size_t>(link.From)];
        ++degree[static_cast<std::size_t>(link.To)];
    }
    first_neighbour_.assign(Points.size() + 1, 0);
    // Running totals turn neighbour counts into list starts: counts 1, 2, 1 give 0, 1, 3, 4, so
    // point 1 owns slots 1 and 2.
    for (std::size_t i = 0; i < Points.size(); ++i)
        first_neighbour_[i + 1] = first_neighbour_[i] + degree[i];
    neighbours_.assign(static_cast<std::size_t>(first_neighbour_.back()), 0);
    // Next free slot of each point, copied so that filling leaves the list starts intact.
    std::vector<int> filled(first_neighbour_.begin(), first_neighbour_.end() - 1);
    for (const NavLink& link : usable) {
        neighbours_[static_cast<std::size_t>(filled[static_cast<std::size_t>(link.From)]++)] = link.To;
        neighbours_[static_cast<std::size_t>(filled[static_cast<std::size_t>(link.To)]++)] = link.From;
    }
    cost_.assign(Points.size(), 0.0f);
    came_from_.assign(Points.size(), -1);
    visited_in_.assign(Points.size(), 0);
    open_.clear();
    open_.reserve(neighbours_.size() + Points.size());
}

int NavGraph::nearest_point(Vec3 where) const {
    int best = -1;
    float best_distance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < Points.size(); ++i) {
        const float d = distance(Points[i], where);
        // Strictly less, so the lowest index wins a tie.
        if (d < best_distance) {
            best_distance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

bool NavGraph::find_path(Vec3 from, Vec3 to, std::vector<Vec3>& path) {
    path.clear();
    if (!built_) build();
    const int start = nearest_point(from);
    const int goal = nearest_point(to);
    if (start < 0 || goal < 0) return false;

    // A fresh search number marks which entries of the scratch arrays belong to this search.
    if (++search_ == 0) {
        // After the counter wraps, old marks could match a new search; 0 stays reserved for never
        // visited.
        std::fill(visited_in_.begin(), visited_in_.end(), 0u);
        search_ = 1;
    }
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    const Vec3 goal_point = Points[at(goal)];
    open_.clear();
    cost_[at(start)] = 0.0f;
    came_from_[at(start)] = -1;
    visited_in_[at(start)] = search_;
    open_.emplace_back(distance(Points[at(start)], goal_point), start);
    const auto later = std::greater<std::pair<float, int>>();
    bool reached = false;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), later);
        const auto [estimate, current] = open_.back();
        open_.pop_back();
        // Tested when popped, not when queued, because a cheaper way to the goal may still be
        // waiting.
        if (current == goal) {
            reached = true;
            break;
        }
        // A stale entry: this point was reached more cheaply after it was queued.
        if (estimate - distance(Points[at(current)], goal_point) > cost_[at(current)] + 1e-4f) continue;
        for (int n = first_neighbour_[at(current)]; n < first_neighbour_[at(current) + 1]; ++n) {
            const int next = neighbours_[at(n)];
            const float through = cost_[at(current)] + distance(Points[at(current)], Points[at(next)]);
            // Costs left by earlier searches are ignored; within this search only a strictly
            // shorter way replaces the known one.
            if (visited_in_[at(next)] == search_ && through >= cost_[at(next)]) continue;
            visited_in_[at(next)] = search_;
            cost_[at(next)] = through;
            came_from_[at(next)] = current;
            open_.emplace_back(through + distance(Points[at(next)], goal_point), next);
            std::push_heap(open_.begin(), open_.end(), later);
        }
    }
    if (!reached) return false;
    // Walks back from the goal until the start's -1, hence the reversal below.
    for (int i = goal; i >= 0; i = came_from_[at(i)])
        path.push_back(Points[at(i)]);
    std::reverse(path.begin(), path.end());
    path.push_back(to);
    return true;
}

}  // namespace hero_city
