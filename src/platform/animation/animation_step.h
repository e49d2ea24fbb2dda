// The frame's animation step: every running animation controller consumes its triggers and tells
// the scripts of the states it enters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/frame_step_hook.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

class Animator;
class World;

/// Installs itself as `world`'s animation step; controllers already running there sign up at once,
/// later ones as they are enabled. Make it after the world and destroy it before the world, which it
/// then leaves with no animation step. Controllers run in creation order; one that starts running
/// during the step waits for the next frame's. Main thread only.
class AnimationStep final : public FrameStepHook {
public:
    explicit AnimationStep(World& world);
    ~AnimationStep() override;
    AnimationStep(const AnimationStep&) = delete;
    AnimationStep& operator=(const AnimationStep&) = delete;

    /// The step installed on `world`; none when its run has no animation.
    static AnimationStep* of(const World& world);

    /// Called by controllers as they start and stop running; twice, or off when never on, is nothing.
    void sign_up(Animator& animator);
    void sign_off(Animator& animator);
    std::size_t animator_count() const { return animators_.size(); }

    void run_step(World& world, double dt) override;

private:
    struct Entry {
        WeakRef<Animator> animator;
        std::uint64_t serial = 0;  // creation order
    };

    World& world_;
    std::vector<Entry> animators_;  // by creation order
    std::vector<Entry> running_;    // scratch of the step
};

}  // namespace hero_city
