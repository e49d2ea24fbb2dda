// Clicks on buttons: queued by the runner's input (mouse, touch or a headless script) and delivered
// in the frame's input step.
#pragma once
#include <utility>
#include <vector>

#include "platform/core/frame_step_hook.h"
#include "platform/ui/button.h"

namespace hero_city {

/// Registered on a world as its WidgetInput step hook. Main thread only.
class WidgetInput final : public FrameStepHook {
public:
    /// Asks for a click on `button` at the next input step; it runs only if the button can be
    /// pressed then.
    void click(Button& button) { pending_.push_back(WeakRef<Button>(&button)); }
    /// Takes the clicks asked for and not yet delivered, oldest first: a runner that records its
    /// player's clicks hands them on itself.
    std::vector<WeakRef<Button>> take_pending() { return std::exchange(pending_, {}); }
    /// Clicks delivered so far that found their button pressable.
    int delivered() const { return delivered_; }

    void run_step(World& world, double dt) override;

private:
    std::vector<WeakRef<Button>> pending_;
    std::vector<WeakRef<Button>> delivering_;
    int delivered_ = 0;
};

}  // namespace hero_city
