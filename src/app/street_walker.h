// The autoplay bot's feet: walks the hero along the streets' navigation graph to a place, keeping out
// of the water and working loose when something holds him.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "app/bot_senses.h"
#include "app/frame_input.h"
#include "platform/core/math.h"

namespace hero_city {

class Camera;

/// One walk at a time; `forget` drops it (a new scene). Main thread only.
class StreetWalker {
public:
    /// World units within which a waypoint on the way counts as reached.
    static constexpr float kWaypointReach = 1.5f;
    /// Frames between two looks at whether the hero still gets anywhere.
    static constexpr int kStuckCheckFrames = 45;
    /// World units he must have covered in that time.
    static constexpr float kStuckDistance = 0.75f;
    /// Frames a detour lasts once he is stuck.
    static constexpr int kDetourFrames = 90;
    /// World units ahead that are looked at for water.
    static constexpr float kWaterLookAhead = 2.5f;

    /// Sets this frame's move stick (and sprint, and a jump to work loose) in `out` to walk the hero
    /// from `feet` towards `goal` by the streets. True, with the stick left alone, once he is within
    /// `near` of `goal` across the ground.
    bool walk(const BotSenses& senses, const Camera& view, Vec3 feet, Vec3 goal, float near, FrameInput& out,
              std::mt19937_64& random);
    void forget();
    /// Where the walk of the last frame heads for now: the next waypoint, or the goal itself.
    Vec3 next_stop() const { return path_.empty() ? Vec3{} : path_[next_]; }
    /// Whether the walk of the last frame had a way planned.
    bool walking() const { return planned_ && !path_.empty(); }

private:
    void plan(const BotSenses& senses, Vec3 feet, Vec3 goal);
    Vec3 next_way(Vec3 feet);
    /// `way` turned as little as needed to keep the next steps out of the water.
    Vec3 dry_way(Vec3 feet, Vec3 way) const;
    bool stuck(Vec3 feet);

    std::vector<Vec3> path_;
    std::size_t next_ = 0;
    Vec3 planned_goal_;
    bool planned_ = false;
    std::vector<NoGoArea> water_;
    Vec3 checked_feet_;
    int frames_since_check_ = 0;
    int detour_left_ = 0;
    Vec3 detour_;
    float detour_side_ = 1.0f;  // -1 left of the way, 1 right of it
    int detours_in_a_row_ = 0;
    int frames_since_detour_ = kDetourFrames * 2;
};

}  // namespace hero_city
