// A soldier's legs: what it does next, the way there over the waypoints, and a short look ahead.
#include "kits/soldier/soldier_pursuit.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

namespace hero_city {

namespace {

constexpr float kArrival = 0.3f;          // world units: a waypoint this near is reached
constexpr float kGoalMovedReplan = 2.0f;  // world units the goal may move before the way is found again
// Tried in this order by steer: the smaller turns come first, and of each pair the positive one,
// so with equal openings the unit passes on that side. Nothing beyond 110 degrees is tried, so a
// detour is never straight back.
constexpr float kDetourDegrees[] = {35.0f, -35.0f, 70.0f, -70.0f, 110.0f, -110.0f};

Vec3 flat(Vec3 v) { return Vec3{v.x, 0.0f, v.z}; }

// Rotates about the vertical and keeps the length, so a unit vector stays one, which walk_to needs
// when it multiplies the heading by a step. Turning (0, 0, 1) by 35 degrees gives about (0.57, 0,
// 0.82).
Vec3 turned(Vec3 flat_direction, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    // A positive turn goes from +Z towards +X, as headings do.
    return Vec3{flat_direction.x * c + flat_direction.z * s, 0.0f,
                flat_direction.z * c - flat_direction.x * s};
}

}  // namespace

void SoldierPursuit::start() {
    if (navigation.is_none()) navigation = world().find_object_of_type<NavGraph>();
    // The longest way visits every waypoint once, then the goal: no chase allocates once it started.
    if (const NavGraph* graph = navigation.get()) way_.reserve(graph->Points.size() + 1);
    if (lookout.is_none()) lookout = object().get_component_in_parent<SoldierLookout>();
    if (tactics.is_none()) tactics = object().get_component_in_parent<SoldierTactics>();
    if (voice.is_none()) voice = object().get_component_in_parent<SoldierVoice>();
    if (lookout.is_none())
        log().error("No SoldierLookout for the SoldierPursuit of '", object().name(), "' in the inspector !");
}

// Runs one frame: early exits, then decide, then the legs for the chosen state. The exits for a
// zero time step and for staggering or dodging come before decide, so state_ and had_target_ keep
// their values; a target that appears during a stagger is called out once the stagger is over.
void SoldierPursuit::update() {
    const SoldierTactics* brain = tactics.get();
    if (brain != nullptr && brain->dead()) {
        state_ = SoldierState::Dead;
        return;
    }
    const auto dt = static_cast<float>(world().delta_time());
    SoldierLookout* eyes = lookout.get();
    if (eyes == nullptr || dt <= 0.0f) return;
    if (brain != nullptr && (brain->staggering() || brain->dodging())) return;

    SceneObject* target = eyes->target();
    if (target != nullptr && !had_target_) say(VoiceLine::Spotted);
    had_target_ = target != nullptr;
    state_ = decide(*eyes, target);

    Vec3 goal{};
    switch (state_) {
        case SoldierState::Chase:
            walk_to(target->position(), run_speed, dt);
            break;
        case SoldierState::TakeCover:
            // walk_to is true on arrival, and only then does the state become InCover. From the
            // next frame on, decide keeps that state only while the tactics report in_cover().
            if (SceneObject* cover = brain != nullptr ? brain->cover.get() : nullptr;
                cover != nullptr && walk_to(cover->position(), run_speed, dt))
                state_ = SoldierState::InCover;
            break;
        case SoldierState::Search:
            // The countdown and the turning run only in frames where walk_to reports arrival, so
            // the walk there costs no search time. With the defaults, 4 seconds at 90 degrees per
            // second make one full circle. Forgetting the place is what lets decide leave Search
            // on the next frame.
            if (eyes->last_known(goal) && walk_to(goal, run_speed, dt)) {
                const Vec3 angles = object().euler_angles();
                object().set_euler_angles(Vec3{angles.x, angles.y + search_turn_speed * dt, angles.z});
                search_left_ -= dt;
                if (search_left_ <= 0.0f) {
                    eyes->forget_last_known();
                    say(VoiceLine::LostTarget);
                }
            }
            break;
        case SoldierState::Patrol:
            // A point that no longer exists is skipped, one per frame. With three points the index
            // goes 0, 1, 2, 0; decide returns Patrol only for a non-empty list, so the modulus is
            // not zero.
            if (const SceneObject* point = patrol_points[patrol_next_].get();
                point == nullptr || walk_to(point->position(), walk_speed, dt))
                patrol_next_ = (patrol_next_ + 1) % patrol_points.size();
            break;
        case SoldierState::Idle:
        case SoldierState::Attack:
        case SoldierState::InCover:
        case SoldierState::Dead:
            break;
    }
}

// Besides choosing, this refills search_left_ while a target is seen and sets or clears the cover
// held by the tactics. During the call state_ still holds the previous frame's state, because
// update assigns the result afterwards.
SoldierState SoldierPursuit::decide(const SoldierLookout& eyes, SceneObject* target) {
    SoldierTactics* brain = tactics.get();
    if (target != nullptr) {
        search_left_ = search_seconds;
        if (brain == nullptr)
            return distance(target->position(), object().position()) > attack_range ? SoldierState::Chase
                                                                                    : SoldierState::Attack;
        // Cover is sought once, when the fight begins; a unit that found none fights in the open.
        if (!took_cover_) {
            // Set before the search, so a unit that finds no cover does not go through the list
            // again every frame. It is cleared only further down, when there is neither a target
            // nor a last known place.
            took_cover_ = true;
            if (SceneObject* cover = nearest_cover()) {
                brain->cover = *cover;
                say(VoiceLine::TakingCover);
                return SoldierState::TakeCover;
            }
        }
        if (brain->in_cover()) return SoldierState::InCover;
        // Keeps a run to cover going over the frames until update turns it into InCover; without
        // this the unit would fall through to Chase or Attack one frame after setting out.
        if (state_ == SoldierState::TakeCover && brain->cover.get() != nullptr)
            return SoldierState::TakeCover;
        return distance(target->position(), object().position()) > attack_range ? SoldierState::Chase
                                                                                : SoldierState::Attack;
    }
    Vec3 where{};
    if (eyes.last_known(where)) {
        // Out of sight: it leaves its cover to look for it.
        if (brain != nullptr) brain->cover = WeakRef<SceneObject>();
        return SoldierState::Search;
    }
    took_cover_ = false;
    return patrol_points.empty() ? SoldierState::Idle : SoldierState::Patrol;
}

// Starting from the radius with <= lets a point exactly at the limit count, and of two equally
// near points the later wins. With a radius of 15 and points at 16, 9 and 9, the third is
// returned. Distance is straight, not along the waypoints; nullptr means none is in reach.
SceneObject* SoldierPursuit::nearest_cover() const {
    SceneObject* best = nullptr;
    float best_distance = cover_search_radius;
    for (const WeakRef<SceneObject>& point : cover_points) {
        SceneObject* cover = point.get();
        if (cover == nullptr || !cover->active_in_hierarchy()) continue;
        const float d = distance(cover->position(), object().position());
        if (d <= best_distance) {
            best = cover;
            best_distance = d;
        }
    }
    return best;
}

bool SoldierPursuit::walk_to(Vec3 goal, float speed, float dt) {
    // A new way is found on the first call, when the goal has moved more than kGoalMovedReplan,
    // which also covers a switch to another goal, or when repath_interval has run out.
    if (!has_way_ || distance(goal, way_goal_) > kGoalMovedReplan || until_replan_ <= 0.0f) plan_way(goal);
    until_replan_ -= dt;
    Vec3 position = object().position();
    // Waypoints already passed, or the start's own, are skipped.
    while (way_next_ + 1 < way_.size() && length(flat(way_[way_next_] - position)) <= kArrival)
        ++way_next_;
    // The last leg heads for the goal passed in now, not for the end of the stored way, so a goal
    // that drifts less than the replan distance is still followed exactly.
    const Vec3 waypoint = way_next_ + 1 < way_.size() ? way_[way_next_] : goal;
    const Vec3 towards = waypoint - position;
    const float left = length(flat(towards));
    const bool last = way_next_ + 1 >= way_.size();
    if (left <= kArrival) {
        if (last) return true;
        ++way_next_;
        return false;
    }
    // The arrival check above has returned for short distances, so left is greater than kArrival
    // and the division is not by zero.
    const Vec3 wanted = flat(towards) * (1.0f / left);
    const Vec3 heading = steer(wanted, speed, dt);
    if (length(heading) == 0.0f) return false;
    // Capped at left so a long frame cannot overshoot. The height below uses the same share: a
    // step of 0.5 with 2 left climbs a quarter of the remaining difference.
    const float step = std::min(speed * dt, left);
    position = position + heading * step;
    // Follow the ground the waypoints give, in proportion to the way covered.
    position.y += (waypoint.y - position.y) * (step / left);
    object().set_position(position);
    // With a target in sight the yaw is left alone, since SoldierAimTurn turns the unit towards
    // that target; setting it here as well would make the two fight over it.
    if (lookout.get() == nullptr || lookout->target() == nullptr) face(heading);
    return false;
}

// Without a graph or a path, the way is just the goal, walked straight. Otherwise leading
// waypoints are dropped when the unit is no farther from the second than the first is: with
// waypoints at 0 and 10, a unit at 4 starts with the second (6 <= 10), one at -3 with the first
// (13 > 10).
void SoldierPursuit::plan_way(Vec3 goal) {
    has_way_ = true;
    way_goal_ = goal;
    until_replan_ = repath_interval;
    way_next_ = 0;
    NavGraph* graph = navigation.get();
    const Vec3 position = object().position();
    if (graph == nullptr || !graph->find_path(position, goal, way_)) {
        way_.clear();
        way_.push_back(goal);
        return;
    }
    // The waypoint nearest the start may lie behind: a unit already along the way to the next one
    // goes on rather than back.
    while (way_next_ + 1 < way_.size() &&
           distance(position, way_[way_next_ + 1]) <= distance(way_[way_next_], way_[way_next_ + 1]))
        ++way_next_;
}

Vec3 SoldierPursuit::steer(Vec3 wanted, float speed, float dt) {
    until_feel_ -= dt;
    PhysicsWorld* physics = world().physics();
    if (physics == nullptr) return wanted;
    if (until_feel_ > 0.0f) return length(detour_) > 0.0f ? detour_ : wanted;
    until_feel_ = feel_interval;
    const Vec3 eye = object().position() + Vec3{0.0f, eye_height, 0.0f};
    // Looks past the ground covered before the next ray: at the default run speed 0.4 + 4.5 x 0.25
    // + 0.5 = 2.025 units, on patrol 1.4.
    const float reach = body_radius + speed * feel_interval + 0.5f;
    const SceneObject* target = lookout.get() != nullptr ? lookout->target() : nullptr;
    const auto clear = [&](Vec3 direction) {
        RaycastHit hit;
        if (!physics->raycast(eye, direction, reach, hit)) return true;
        // Walking up to what it fights is the point; a trigger volume is no obstacle either.
        if (hit.collider->isTrigger) return true;
        const SceneObject* struck = hit.object();
        return target != nullptr && (struck == target || struck->is_descendant_of(*target));
    };
    // Cleared before testing, so an old detour does not outlast the obstacle it went round.
    detour_ = Vec3{};
    if (clear(wanted)) return wanted;
    for (const float degrees : kDetourDegrees) {
        const Vec3 option = turned(wanted, degrees);
        if (clear(option)) {
            detour_ = option;
            return option;
        }
    }
    // A zero heading makes walk_to stand still this frame and report that it has not arrived.
    return Vec3{};
}

// Sets the yaw at once, without a turning speed. The x, z order of atan2 puts yaw 0 at +Z, so +X
// gives 90 degrees.
void SoldierPursuit::face(Vec3 direction) {
    const float yaw = std::atan2(direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>;
    const Vec3 angles = object().euler_angles();
    object().set_euler_angles(Vec3{angles.x, yaw, angles.z});
}

void SoldierPursuit::say(VoiceLine line) {
    if (SoldierVoice* speaker = voice.get()) speaker->call_out(line);
}

}  // namespace hero_city
