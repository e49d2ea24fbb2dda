// Walking by the navigation graph: plan once per goal, follow the waypoints, and steer round water.
#include "app/street_walker.h"

#include <array>
#include <cmath>

#include "app/bot_aim.h"
#include "kits/soldier/nav_graph.h"
#include "platform/core/math.h"
#include "platform/kits/character_motion.h"

namespace hero_city {

namespace {

/// World units the goal may move before the way to it is planned again.
constexpr float kReplanDistance = 6.0f;
/// Degrees tried, in order, when the straight way leads into the water.
constexpr std::array<float, 6> kDryTurns = {45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f};

float across(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

Vec3 turned(Vec3 way, float degrees) { return rotate(euler(0.0f, degrees, 0.0f), way); }

}  // namespace

void StreetWalker::forget() { *this = StreetWalker{}; }

void StreetWalker::plan(const BotSenses& senses, Vec3 feet, Vec3 goal) {
    if (!planned_) {
        senses.no_go_areas(water_);
        checked_feet_ = feet;
        frames_since_check_ = 0;
    }
    planned_ = true;
    planned_goal_ = goal;
    next_ = 0;
    NavGraph* streets = senses.streets();
    if (streets == nullptr || !streets->find_path(feet, goal, path_)) path_.assign(1, goal);
}

Vec3 StreetWalker::next_way(Vec3 feet) {
    // Past a waypoint already (he stands between it and the next): go on to the next.
    while (next_ + 1 < path_.size() &&
           (across(feet, path_[next_]) < kWaypointReach ||
            across(feet, path_[next_ + 1]) < across(path_[next_], path_[next_ + 1])))
        ++next_;
    return capsule_move::flat(path_[next_] - feet);
}

Vec3 StreetWalker::dry_way(Vec3 feet, Vec3 way) const {
    const auto wet = [&](Vec3 w) {
        const Vec3 ahead = feet + normalized(w) * kWaterLookAhead;
        for (const NoGoArea& area : water_)
            if (area.holds(ahead, 0.5f)) return true;
        return false;
    };
    if (!wet(way)) return way;
    for (float degrees : kDryTurns)
        if (const Vec3 w = turned(way, degrees); !wet(w)) return w;
    return Vec3{};
}

bool StreetWalker::stuck(Vec3 feet) {
    if (++frames_since_check_ < kStuckCheckFrames) return false;
    frames_since_check_ = 0;
    const bool held = across(feet, checked_feet_) < kStuckDistance;
    checked_feet_ = feet;
    return held;
}

bool StreetWalker::walk(const BotSenses& senses, const Camera& view, Vec3 feet, Vec3 goal, float near,
                        FrameInput& out, std::mt19937_64& random) {
    if (across(feet, goal) <= near) {
        frames_since_check_ = 0;
        checked_feet_ = feet;
        return true;
    }
    if (!planned_ || across(goal, planned_goal_) > kReplanDistance) plan(senses, feet, goal);
    Vec3 way;
    ++frames_since_detour_;
    if (detour_left_ > 0) {
        frames_since_detour_ = 0;
        --detour_left_;
        way = detour_;
        if (detour_left_ == 0) plan(senses, feet, goal);
    } else if (stuck(feet)) {
        // Something holds him: a jump and a few steps off to one side, then the way is planned
        // afresh. Held again soon after, he keeps to the same side and goes farther, so a long wall
        // is got round in the end; the first side is a random choice.
        const bool again = frames_since_detour_ < kDetourFrames * 2;
        if (!again) {
            std::bernoulli_distribution left(0.5);
            detour_side_ = left(random) ? -1.0f : 1.0f;
            detours_in_a_row_ = 0;
        }
        ++detours_in_a_row_;
        std::uniform_real_distribution<float> degrees(60.0f, 120.0f);
        detour_ = turned(next_way(feet), detour_side_ * degrees(random));
        detour_left_ = kDetourFrames * detours_in_a_row_;
        out.held[static_cast<std::size_t>(Action::Jump)] = true;
        way = detour_;
    } else {
        way = next_way(feet);
    }
    out.move = BotAim::stick_along(view, dry_way(feet, way));
    out.held[static_cast<std::size_t>(Action::Sprint)] = true;
    return false;
}

}  // namespace hero_city
