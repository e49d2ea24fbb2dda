// Draws the heroes' on-screen touch buttons and sticks where a phone player presses them, and lets
// the mouse press them as a finger would.
#pragma once
#include "backends/desktop/overlay_presses.h"
#include "backends/desktop/pointer_event.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

class World;
class TouchButton;
class TouchStick;

/// Needs a current ImGui frame to paint. Main thread only.
class TouchControlsPainter {
public:
    /// Draws every touch button and stick in play whose control groups leave it visible (opacity above
    /// 0), at its place on a `width` by `height` pixel screen, lit while held, a stick's knob where the
    /// finger has it.
    void paint(const World& world, int width, int height);
    /// The mouse as one finger: a press on a visible stick or button whose control groups catch touches
    /// takes it (the stick's or button's own rules decide whether it holds anything), a drag moves the
    /// held stick's knob, the lift lets go; each goes to `presses`. False for a press on none of them,
    /// which is then the game's.
    bool pointer(const World& world, const PointerEvent& event, OverlayPresses& presses);

    /// Buttons and sticks drawn by the last `paint`.
    int controls_drawn() const { return controls_drawn_; }

private:
    void let_go(OverlayPresses& presses);

    int controls_drawn_ = 0;
    int width_ = 0;  // the window as last painted, which the mouse's presses fall on
    int height_ = 0;
    WeakRef<TouchButton> held_button_;
    WeakRef<TouchStick> held_stick_;
};

}  // namespace hero_city
