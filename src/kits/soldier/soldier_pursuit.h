// The soldier-AI kit's legs: a unit patrols, chases what it fights through the streets, takes cover,
// stands to fight, and searches where it last saw or heard it.
#pragma once
#include <cstddef>
#include <vector>

#include "kits/soldier/nav_graph.h"
#include "kits/soldier/soldier_lookout.h"
#include "kits/soldier/soldier_tactics.h"
#include "kits/soldier/soldier_voice.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

enum class SoldierState { Idle, Patrol, Chase, Attack, TakeCover, InCover, Search, Dead };

/// Moves its unit kinematically in game time (nothing moves at time scale 0), along the scene's
/// `NavGraph` where there is one and straight otherwise, steering round what a short ray ahead
/// strikes. What it does follows from its lookout and tactics, in this order: dead units stand;
/// staggering or dodging ones leave their legs to the tactics; a unit that sees what it fights takes
/// the nearest authored cover point within reach the first time it sees it, else closes in to
/// `attack_range` and stands there (its aim and rifle do the fighting); one that saw or heard
/// something goes there and turns to look round for `search_seconds`; otherwise it walks its patrol points in
/// a loop, or idles.
class SoldierPursuit final : public Component {
public:
    float walk_speed = 2.0f;            ///< authored: world units per second on patrol
    float run_speed = 4.5f;             ///< authored: world units per second chasing and taking cover
    float attack_range = 25.0f;         ///< authored: world units from a seen target where it stands to fight
    float cover_search_radius = 15.0f;  ///< authored: world units within which a cover point is taken
    float search_seconds = 4.0f;        ///< authored: game seconds spent where it last saw or heard
    float search_turn_speed = 90.0f;    ///< authored: degrees per second it turns to look round there
    float repath_interval = 1.0f;       ///< authored: game seconds between two ways found to a moving goal
    float feel_interval = 0.25f;        ///< authored: game seconds between two steering rays
    float body_radius = 0.4f;           ///< authored: world units kept clear of what is ahead
    float eye_height = 1.2f;            ///< authored: world units above its feet of the steering ray
    std::vector<WeakRef<SceneObject>> patrol_points;  ///< authored: walked in order, in a loop
    std::vector<WeakRef<SceneObject>> cover_points;   ///< authored: places it may fight from
    /// authored: none = the first enabled one of the scene, found when it starts
    WeakRef<NavGraph> navigation;
    /// authored: none = the first on this object or its ancestors, found when it starts
    WeakRef<SoldierLookout> lookout;
    /// authored: none = the first on this object or its ancestors, found when it starts
    WeakRef<SoldierTactics> tactics;
    /// authored: none = the first on this object or its ancestors, found when it starts; none = silent
    WeakRef<SoldierVoice> voice;

    template <class V>
    void visit_fields(V& v) {
        v(walk_speed, "walk_speed");
        v(run_speed, "run_speed");
        v(attack_range, "attack_range");
        v(cover_search_radius, "cover_search_radius");
        v(search_seconds, "search_seconds");
        v(search_turn_speed, "search_turn_speed");
        v(repath_interval, "repath_interval");
        v(feel_interval, "feel_interval");
        v(body_radius, "body_radius");
        v(eye_height, "eye_height");
        v(patrol_points, "patrol_points");
        v(cover_points, "cover_points");
        v(navigation, "navigation");
        v(lookout, "lookout");
        v(tactics, "tactics");
        v(voice, "voice");
    }

    SoldierState state() const { return state_; }

protected:
    void start() override;
    void update() override;

private:
    SoldierState decide(const SoldierLookout& eyes, SceneObject* target);
    SceneObject* nearest_cover() const;
    /// Moves towards `goal` by `speed` x `dt`; true once there.
    bool walk_to(Vec3 goal, float speed, float dt);
    void plan_way(Vec3 goal);
    /// The way to go this frame: `wanted` (flat, unit length), or a detour round what is ahead.
    Vec3 steer(Vec3 wanted, float speed, float dt);
    void face(Vec3 direction);
    void say(VoiceLine line);

    SoldierState state_ = SoldierState::Idle;
    std::vector<Vec3> way_;
    std::size_t way_next_ = 0;
    Vec3 way_goal_{};
    bool has_way_ = false;
    float until_replan_ = 0.0f;  // game seconds
    float until_feel_ = 0.0f;    // game seconds
    Vec3 detour_{};              // zero while the way ahead is clear
    float search_left_ = 0.0f;   // game seconds
    std::size_t patrol_next_ = 0;
    bool had_target_ = false;
    bool took_cover_ = false;
};

}  // namespace hero_city
