// The turntable: rotation towards an absolute yaw, and the per-frame selection ray.
#include "frontend/playerselection_new.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frontend/hero_roster.h"
#include "level/game_manager.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/button.h"

namespace hero_city {

namespace {

constexpr float kRadiansToDegrees = 180.0f / std::numbers::pi_v<float>;
// Closer than this the two rotations count as one: the target is taken as it is.
constexpr float kSameRotationCosine = 0.999999f;

}  // namespace

void Playerselection_new::start() {
    ps = world().find_object_of_type<PlayerSelection>();
    if (!ps)
        log().error("No PlayerSelection found in the scene for '", object().name(), "' in the inspector !");
}

// The ray goes first, so the hero is looked for before this frame's turn is applied.
void Playerselection_new::update() {
    Raycastfun();
    if (isRoatate) turn_towards_target();
}

void Playerselection_new::turn_by(int degrees) {
    // The step is added to the target yaw, not to the rotation reached so far: two right presses
    // from 0 aim at 144 degrees even when the second comes mid-turn.
    angle += degrees;
    wantedRotation = euler(0.0f, static_cast<float>(angle), 0.0f);
    isRoatate = true;
}

void Playerselection_new::Leftbutn() { turn_by(-kStepDegrees); }

void Playerselection_new::Rightbtn() { turn_by(kStepDegrees); }

void Playerselection_new::turn_towards_target() {
    currentRotation = object().rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // lift the dot product just above 1, where acos has no result.
    const float cosine = std::min(std::abs(dot(currentRotation, wantedRotation)), 1.0f);
    if (cosine > kSameRotationCosine) {
        object().set_rotation(wantedRotation);
        return;
    }
    // The dot product is the cosine of half the angle between the rotations: 72 degrees apart
    // gives about 0.809, whose acos is 36 degrees, doubled here.
    const float degrees_apart = 2.0f * std::acos(cosine) * kRadiansToDegrees;
    if (degrees_apart == 0.0f) return;
    // Dividing by the degrees left keeps the speed even: a 0.02 s frame covers 1 degree, which is
    // 1/72 of the way at 72 degrees apart and 1/36 at 36. The cap at 1 below stops the unclamped
    // slerp from passing the target.
    const float step = kTurnDegreesPerSecond * static_cast<float>(world().delta_time()) / degrees_apart;
    object().set_rotation(slerp_unclamped(currentRotation, wantedRotation, std::min(1.0f, step)));
}

void Playerselection_new::report_no_ray(const char* why) {
    if (reported_no_ray_) return;
    reported_no_ray_ = true;
    log().error("The selection ray of '", object().name(), "' cannot be cast: ", why, " in the inspector !");
}

void Playerselection_new::Raycastfun() {
    log().info("Raycast hitting");
    const Camera* camera = cam.get();
    if (camera == nullptr) {
        report_no_ray("cam is not set");
        return;
    }
    PhysicsWorld* physics = world().physics();
    if (physics == nullptr) {
        report_no_ray("the scene has no physics");
        return;
    }
    // A miss only disables Next; the current hero, its name and PlayBtn stay as they were.
    if (!physics->raycast(camera->position(), camera->forward(), range, hit)) {
        set_next_interactable(false);
        log().info("call");
        return;
    }
    SceneObject* model = hit.object();
    log().info(model->name());
    const int hero = hero_for_model_tag(model->tag());
    if (hero == 0) return;
    btnfunctionality();
    if (PlayerSelection* selection = ps.get()) {
        // Set before the calls that read it. While a hero model is in the ray, this replaces in
        // each frame whatever PlayerSelection's Next or Previous chose.
        selection->current = hero;
        selection->GetPlayerInfo();
    }
    currentPlayerAndCurrentLevelCheck();
    if (Playersnames) Playersnames->text = hero_name(hero);
}

// Only the Button component changes, not whether the arrow is shown; if the controller, the arrow
// or its Button is missing, nothing happens.
void Playerselection_new::set_next_interactable(bool interactable) {
    PlayerSelection* selection = ps.get();
    SceneObject* next = selection != nullptr ? selection->Selection_UI.NextBtn.get() : nullptr;
    if (Button* button = next != nullptr ? next->get_component<Button>() : nullptr)
        button->interactable = interactable;
}

void Playerselection_new::btnfunctionality() {
    set_next_interactable(true);
    PlayerSelection* selection = ps.get();
    if (SceneObject* previous = selection != nullptr ? selection->Selection_UI.PrevBtn.get() : nullptr)
        previous->set_active(false);
}

void Playerselection_new::currentPlayerAndCurrentLevelCheck() {
    PlayerSelection* selection = ps.get();
    if (selection == nullptr) return;
    selection->apply_pairing();
    const int level = GameManager::Instance().CurrentLevel;
    if (level == 1 && selection->current == 1 && Playersnames) Playersnames->text = hero_name(1);
    if (level == 9 && selection->current == 2) log().info("level 9");
}

}  // namespace hero_city
