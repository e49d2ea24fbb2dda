// Hero 1's take-off, flight through the city's sweeps, and landing on the ground.
#include "kits/flight/hero_flight.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/character_motion.h"

namespace hero_city {

namespace {

using capsule_move::kNegligible;
using capsule_move::kSkin;
using capsule_move::kSlideIterations;
using capsule_move::kUp;

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

}  // namespace

void HeroFlight::start() {
    if (view.is_none()) view = WeakRef<Camera>(Camera::main(world()));
}

void HeroFlight::update() {
    const auto dt = static_cast<float>(world().delta_time());
    const PlayerActions* actions = PlayerActions::of(world());
    // A paused level neither takes off nor lands: the pause panel is what the player is pressing.
    if (!(dt > 0.0f) || actions == nullptr) return;
    if (actions->pressed(toggle_action)) {
        // Health is looked up only for a take-off, so a null here means that he is flying already
        // or has no health at all; neither blocks the toggle.
        const CharacterHealth* h = flying() ? nullptr : health();
        if (h == nullptr || !h->dead()) toggle_flight();
        // The frame of a toggle ends here, so a take-off's lift or a landing is not mixed with a
        // frame of stick flight.
        return;
    }
    if (flying()) fly(*actions, dt);
}

UprightCapsule HeroFlight::capsule_at(Vec3 feet) const {
    if (const CharacterMotion* motion = get_component<CharacterMotion>()) return motion->capsule_at(feet);
    // The capsule's middle lies half its height above the feet: 0.9 up for a height of 1.8.
    return UprightCapsule{feet + kUp * (height * 0.5f), radius, height};
}

void HeroFlight::take_off() {
    watch_health();
    if (CharacterMotion* motion = get_component<CharacterMotion>()) motion->hold(*this);
    Vec3 feet = object().position();
    // The lift is swept like other flight, so a low ceiling cuts it short.
    move(feet, kUp * take_off_height);
    object().set_position(feet);
}

void HeroFlight::watch_health() {
    CharacterHealth* h = health();
    // Later take-offs with the same health stop here; signing up again would run the death
    // callback twice.
    if (h == nullptr || h == watched_.get()) return;
    watched_ = WeakRef<CharacterHealth>(h);
    // The kit's own death event, so the flight is over before the game's death steps run.
    h->add_death_listener(*this, [this](CharacterHealth&) { end_flight(); });
}

void HeroFlight::land() {
    Vec3 feet = object().position();
    RaycastHit ground;
    const CharacterHealth* h = health();
    // A dead hero is not set down: let go, he falls.
    if ((h == nullptr || !h->dead()) && sweep(feet, kUp * -kLandingReach, ground)) {
        // The feet stop kSkin above the ground. A hit nearer than that would give a negative drop
        // and raise him, hence the floor of 0.
        feet.y -= std::max(ground.distance - kSkin, 0.0f);
        object().set_position(feet);
    }
    // The release stands outside the branch above, so a dead hero, or one with no ground within
    // reach, gets his controller back too.
    if (CharacterMotion* motion = get_component<CharacterMotion>()) motion->release(*this);
}

void HeroFlight::fly(const PlayerActions& actions, float dt) {
    const float climb =
        (actions.held(Action::Jump) ? 1.0f : 0.0f) - (actions.held(Action::Descend) ? 1.0f : 0.0f);
    const Vec3 across = stick_direction(world(), view.get(), object());
    Vec3 wish = across + kUp * climb;
    // A full level push with Jump is about 1.41 long and is cut to 1, so slanting flight is no
    // faster; a half push stays at half speed.
    if (length(wish) > 1.0f) wish = normalized(wish);
    if (length(wish) < kNegligible) return;
    const float speed = actions.held(Action::Sprint) ? sprint_speed : fly_speed;

    Vec3 feet = object().position();
    if (PhysicsWorld* physics = world().physics())
        feet = feet + physics->capsule_push_out(capsule_at(feet), &object());
    const bool met_ground = move(feet, wish * (speed * dt));
    object().set_position(feet);
    if (length(across) > kNegligible) object().set_rotation(euler(0.0f, heading_of(across), 0.0f));
    // A slide can bend level flight downward onto ground, so landing also needs Descend to
    // outweigh Jump.
    if (climb < 0.0f && met_ground) toggle_flight();
}

bool HeroFlight::sweep(Vec3 feet, Vec3 motion, RaycastHit& hit) const {
    PhysicsWorld* physics = world().physics();
    return physics != nullptr && physics->sweep_capsule(capsule_at(feet), motion, &object(), hit);
}

bool HeroFlight::move(Vec3& feet, Vec3 motion) const {
    // About 0.707 for 45 degrees, less a little so that rounding does not refuse a slope of just
    // that angle.
    const float ground_normal_y = std::cos(kMaxGroundSlopeDegrees * kRadiansPerDegree) - kNegligible;
    const Vec3 intended = motion;
    bool met_ground = false;
    for (int i = 0; i < kSlideIterations && length(motion) > kNegligible; ++i) {
        RaycastHit hit;
        if (!sweep(feet, motion, hit)) {
            feet = feet + motion;
            return met_ground;
        }
        const float span = length(motion);
        const float travel = std::max(hit.distance - kSkin, 0.0f);
        const Vec3 along = motion * (1.0f / span);
        feet = feet + along * travel;
        if (along.y < 0.0f && hit.normal.y >= ground_normal_y) met_ground = true;
        // What is left runs along the surface met.
        const Vec3 left = along * (span - travel);
        // Taking out the part along the normal leaves the slide: (1, -1, 0) left over on level
        // ground becomes (1, 0, 0).
        motion = left - hit.normal * dot(left, hit.normal);
        // Into a corner: the slide would turn back against the flight.
        if (dot(motion, intended) <= 0.0f) return met_ground;
    }
    // Reached when the passes run out or too little motion is left to matter; any remainder is
    // dropped.
    return met_ground;
}

}  // namespace hero_city
