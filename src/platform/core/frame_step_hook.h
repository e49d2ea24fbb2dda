// Registration points for the engine services that own a step of the frame (widget clicks, physics,
// animation, drawing), so the world runs them in their place without knowing them.
#pragma once

namespace hero_city {

class World;

enum class FrameStep {
    Actions,      ///< step 3, right after key states: the action map gathers its sources
    WidgetInput,  ///< step 3, after key states and hand-overs: clicks on buttons
    Physics,      ///< step 5: bodies move, trigger-enter callbacks; skipped when the frame's dt is 0
    Animation,    ///< step 8: triggers consumed, state-entered hooks
    Drawing,      ///< step 11, desktop only
    Count
};

/// A service's part of the frame. Registered hooks are not owned by the world and must outlive it
/// or be unregistered.
class FrameStepHook {
public:
    virtual ~FrameStepHook() = default;
    /// `dt` is the frame's scaled interval in seconds.
    virtual void run_step(World& world, double dt) = 0;
};

}  // namespace hero_city
