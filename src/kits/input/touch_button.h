// The touch-input kit's on-screen button: while a finger is on it, it holds its action in the
// action map, beside whatever the keyboard or a script holds.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/kits/player_actions.h"

namespace hero_city {

/// Sits beside a `Button` (the beam's, the web's, the back button, a jump or fire button). The
/// runner calls `press` when a touch or the pointer goes down on the button and `release` when it
/// lifts; the frame's actions see the change at the next input step, as with a keyboard.
class TouchButton final : public Component {
public:
    Action action = Action::Beam;  ///< authored: the action this button stands for
    ActionAxes place{0.9f, 0.2f};  ///< authored: the middle, fractions of the screen from bottom-left
    ActionAxes size{0.1f, 0.1f};   ///< authored: full width and height, fractions of the screen
    std::string label;             ///< authored: what the button shows

    /// Holds `action` if the button can be pressed now (its `Button` is interactable and every
    /// control group above lets touches through); otherwise nothing. No `Button` beside it, or no
    /// action map to hold the action in: an error line.
    void press();
    /// Lets go of `action` if this button holds it.
    void release();
    /// A finger holds the button.
    bool pressed() const { return pressed_; }
    /// Whether a touch at `at` (fractions of the screen from bottom-left) falls on the button.
    bool covers(ActionAxes at) const;

    template <class V>
    void visit_fields(V& v) {
        v(action, "action");
        v(place, "place");
        v(size, "size");
        v(label, "label");
    }

protected:
    /// A button hidden or switched off under a finger lets go, so the action is never left held.
    void on_disable() override { release(); }

private:
    bool pressed_ = false;
};

}  // namespace hero_city
