// The character kit's camera rig: follows the chosen hero from behind and over the shoulder, turns
// with the look action, and comes in front of any wall between the hero and itself.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

/// Sits on the gameplay camera's object (the one the mission scripts know as `MainCamera`) and
/// places it every frame after the updates. It follows `target`, or, while that is none or
/// inactive, the first active object tagged "Player" (the chosen hero). The view passes over the
/// hero's right shoulder, so the screen's middle, where the crosshair is, never shows the hero
/// itself: a ray from the camera along its forward direction reaches what the crosshair covers.
/// Turning stops at time scale 0; following goes on.
class ThirdPersonCamera final : public Component {
public:
    WeakRef<SceneObject> target;   ///< authored: the hero followed; none = the active "Player"
    float pivot_height = 1.6f;     ///< authored: world units above the hero's feet the view turns about
    float shoulder_offset = 0.7f;  ///< authored: world units to the right of the hero the view passes
    float distance = 3.5f;         ///< authored: world units from the pivot back to the camera
    float min_pitch = -60.0f;      ///< authored: degrees, the lowest the view looks
    float max_pitch = 70.0f;       ///< authored: degrees, the highest the view looks
    float clearance = 0.2f;        ///< authored: world units the camera keeps from walls
    float yaw = 0.0f;              ///< degrees about +Y, 0 looking along +Z; turned by the look action
    float pitch = 0.0f;            ///< degrees, above 0 looking up; turned by the look action

    template <class V>
    void visit_fields(V& v) {
        v(target, "target");
        v(pivot_height, "pivot_height");
        v(shoulder_offset, "shoulder_offset");
        v(distance, "distance");
        v(min_pitch, "min_pitch");
        v(max_pitch, "max_pitch");
        v(clearance, "clearance");
        v(yaw, "yaw");
        v(pitch, "pitch");
    }

    /// The hero followed now; nullptr when there is none to follow.
    SceneObject* followed() const { return followed_.get(); }

protected:
    void start() override;
    void late_update() override;

private:
    SceneObject* find_hero();
    void turn();
    void place(const SceneObject& hero);

    WeakRef<SceneObject> followed_;
};

}  // namespace hero_city
