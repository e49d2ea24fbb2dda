// Hero selection's turntable: one fifth of a turn per arrow press, and the ray that finds the hero
// the camera looks at.
#pragma once
#include "frontend/player_selection.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ui/camera.h"
#include "platform/ui/text_label.h"

namespace hero_city {

/// Turns its own object (the turntable carrying the five tagged hero models) and, every frame, casts
/// the selection ray from `cam`: the hero model it meets becomes the scene's `PlayerSelection`
/// current hero, with its name and the level pairing applied.
class Playerselection_new final : public Component {
public:
    /// Degrees of yaw per arrow press: one fifth of a turn.
    static constexpr int kStepDegrees = 72;
    /// Turning speed towards the target, degrees per second of game time.
    static constexpr float kTurnDegreesPerSecond = 50.0f;
    /// Length of the selection ray, world units.
    static constexpr float range = 35.0f;

    WeakRef<SceneObject> platform_playerSelection;  ///< authored; not read (the script turns its own object)
    WeakRef<Camera> cam;                            ///< authored: the selection ray's origin and direction
    bool isRoatate = false;                         ///< false until the first arrow press
    Quat currentRotation;                           ///< the turntable's rotation as read this frame
    Quat wantedRotation;                            ///< target world rotation: `angle` degrees of yaw
    WeakRef<TextLabel> Playersnames;                ///< authored: the name of the hero in view
    int angle = 0;                                  ///< target yaw in degrees; not wrapped
    RaycastHit hit;                                 ///< the latest selection ray's result
    WeakRef<PlayerSelection> ps;                    ///< the scene's selection controller, found at start

    template <class V>
    void visit_fields(V& v) {
        v(platform_playerSelection, "platform_playerSelection");
        v(cam, "cam");
        v(isRoatate, "isRoatate");
        v(currentRotation, "currentRotation");
        v(wantedRotation, "wantedRotation");
        v(Playersnames, "Playersnames");
        v(angle, "angle");
    }

    /// Arrow buttons: the target yaw goes 72 degrees down or up; presses during a turn add up.
    void Leftbutn();
    void Rightbtn();
    /// The selection ray of one frame.
    void Raycastfun();
    /// Next interactable, Previous hidden: what a recognised hero does to the arrows.
    void btnfunctionality();
    /// The level pairing for the hero in view, applied through `ps`.
    void currentPlayerAndCurrentLevelCheck();

protected:
    void start() override;
    void update() override;

private:
    void turn_by(int degrees);
    void turn_towards_target();
    void set_next_interactable(bool interactable);
    /// Logs once that the ray cannot be cast, and why.
    void report_no_ray(const char* why);

    bool reported_no_ray_ = false;
};

}  // namespace hero_city
