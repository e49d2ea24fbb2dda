// The touch-input kit's on-screen stick: a finger on it pushes the move stick, or turns the view at a
// rate, beside whatever the keyboard or a script does.
#pragma once
#include "kits/input/action_map.h"
#include "platform/core/component.h"

namespace hero_city {

/// A round stick on a hero's controls. The runner calls `press` when a touch or the pointer goes down,
/// `slide` as it moves and `lift` when it goes up; the frame's actions see each change at the next
/// input step. The finger's offset from the middle, in radii and at most 1 long, is where the desktop
/// draws the knob. Near the middle a dead zone gives nothing, so a resting thumb does not creep the
/// hero along; beyond it the push grows from 0 to 1 at the rim. The move stick pushes the move action
/// by that much; the look stick turns the view at `degrees_per_second` times that (real time, as the
/// arrow keys do).
class TouchStick final : public Component {
public:
    StickRole role = StickRole::Move;   ///< authored: the move stick or the look stick
    ActionAxes place{0.15f, 0.25f};     ///< authored: the middle, fractions of the screen from bottom-left
    float radius = 0.15f;               ///< authored: middle to rim, a fraction of the screen's height
    float dead_zone = 0.15f;            ///< authored: share of the radius round the middle that gives nothing
    float degrees_per_second = 180.0f;  ///< authored: the look stick's turn with the finger at the rim

    template <class V>
    void visit_fields(V& v) {
        v(role, "role");
        v(place, "place");
        v(radius, "radius");
        v(dead_zone, "dead_zone");
        v(degrees_per_second, "degrees_per_second");
    }

    /// A finger lands at `at` (fractions of the screen from bottom-left). Taken, and true, when it
    /// falls within the rim, no other finger holds the stick, the stick is in play and every control
    /// group above lets touches through. No action map to give to, or a radius that is not above 0:
    /// an error line, and the touch is not taken.
    bool press(ActionAxes at);
    /// The same press given as the finger's offset from the middle in radii (x right, y up), as a
    /// recording keeps it: the offset does not change with the screen's shape, a screen point does.
    bool press_knob(ActionAxes offset);
    /// The finger holding the stick moves to `at`; past the rim the knob stays on the rim.
    void slide(ActionAxes at);
    /// The same slide to an offset from the middle in radii.
    void slide_knob(ActionAxes offset);
    /// The finger lifts; the stick gives nothing from the next input step on.
    void lift();

    bool pressed() const { return pressed_; }
    /// Where the knob sits: the finger's offset from the middle in radii, x right and y up.
    ActionAxes offset() const { return offset_; }
    /// How far the stick pushes, past the dead zone: 0 up to it, 1 at the rim, in the knob's direction.
    ActionAxes push() const;
    /// Whether a touch at `at` falls within the rim.
    bool covers(ActionAxes at) const;
    /// The offset of a touch at `at` from the middle in radii, unclamped, on the screen as it is now.
    /// The radius must be above 0.
    ActionAxes offset_at(ActionAxes at) const;

protected:
    /// A stick hidden or switched off under a finger lets go, so the hero never walks on by himself.
    void on_disable() override { lift(); }

private:
    /// `offset` kept within the rim.
    static ActionAxes on_stick(ActionAxes offset);
    /// What the stick gives the action map now: the push, or the view's turn rate.
    ActionAxes given() const;

    bool pressed_ = false;
    ActionAxes offset_;
    StickRole held_role_ = StickRole::Move;  // the role given to, kept in case it is changed meanwhile
    ActionAxes given_;                       // what the action map holds from this stick
};

}  // namespace hero_city
