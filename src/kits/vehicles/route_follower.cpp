// Route following: straight legs between authored points, a turn towards each leg, a bob for craft.
#include "kits/vehicles/route_follower.h"

#include <cmath>
#include <numbers>

#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

namespace {
constexpr float kArrivalSlack = 1e-4f;  // world units: a point this close counts as reached

float yaw_degrees(Vec3 direction) {
    return std::atan2(direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>;
}
}  // namespace

void RouteFollower::start() {
    if (Route.empty()) {
        log().error("Route of RouteFollower on '", object().name(),
                    "' has not been assigned in the inspector !");
        return;
    }
    if (!std::isfinite(Speed) || Speed <= 0.0f) {
        log().warning("RouteFollower on '", object().name(), "' has speed ", Speed, "; it stays where it is");
        return;
    }
    usable_ = true;
    track_ = Route.front();
    object().set_position(track_);
    next_ = Route.size() > 1 ? 1 : 0;
    if (Route.size() > 1) object().set_rotation(euler(0.0f, yaw_degrees(Route[1] - Route[0]), 0.0f));
    finished_ = Route.size() == 1 && !Loop;
}

void RouteFollower::update() {
    if (!usable_ || finished_) return;
    const auto dt = static_cast<float>(world().delta_time());
    if (dt <= 0.0f) return;
    const Vec3 before = track_;
    track_ = advance(track_, Speed * dt);
    face(track_ - before, dt);

    Vec3 shown = track_;
    if (HoverAmplitude != 0.0f && HoverPeriod > 0.0f) {
        hover_clock_ = std::fmod(hover_clock_ + dt, HoverPeriod);
        shown.y += HoverAmplitude * std::sin(2.0f * std::numbers::pi_v<float> * hover_clock_ / HoverPeriod);
    }
    object().set_position(shown);
    if (finished_) reached_end.run();
}

Vec3 RouteFollower::advance(Vec3 from, float distance) {
    // A long frame may pass several points; each leg takes what is left of the distance.
    for (std::size_t legs = 0; distance > 0.0f && legs <= Route.size(); ++legs) {
        const Vec3 to = Route[next_];
        const Vec3 leg = to - from;
        const float left = length(leg);
        if (left > distance + kArrivalSlack) {
            travelled_ += distance;
            return from + leg * (distance / left);
        }
        travelled_ += left;
        distance -= left;
        from = to;
        if (next_ + 1 < Route.size()) {
            ++next_;
        } else if (Loop) {
            next_ = 0;
        } else {
            next_ = Route.size();
            finished_ = true;
            return from;
        }
    }
    return from;
}

void RouteFollower::face(Vec3 direction, float dt) {
    direction.y = 0.0f;
    if (length(direction) < 1e-6f) return;
    // The heading this follower last gave still holds unless a script turned the object since: a
    // car on a straight leg spares reading the angles back out of its rotation and making it anew.
    const Quat rotation = object().rotation();
    const bool own_turn = has_turned_ && rotation == turned_to_;
    const float current = own_turn ? heading_ : euler_angles(rotation).y;
    const float target = yaw_degrees(direction);
    // The shortest way round, limited by the turn speed.
    float turn = std::remainder(target - current, 360.0f);
    const float most = TurnSpeed * dt;
    if (std::isfinite(most) && std::fabs(turn) > most) turn = std::copysign(most, turn);
    if (own_turn && turn == 0.0f) return;
    heading_ = std::remainder(current + turn, 360.0f);
    turned_to_ = euler(0.0f, heading_, 0.0f);
    has_turned_ = true;
    object().set_rotation(turned_to_);
}

}  // namespace hero_city
