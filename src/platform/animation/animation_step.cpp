// Which controllers run in the animation step, and in what order.
#include "platform/animation/animation_step.h"

#include <algorithm>
#include <memory>

#include "platform/animation/animator.h"
#include "platform/core/world.h"

namespace hero_city {

namespace {

/// The steps living in one process context, one per world; usually there is a single one.
struct InstalledSteps {
    std::vector<AnimationStep*> steps;
};

/// Its address keys the process context's slot for the installed steps.
constexpr char kInstalledStepsKey = 0;

InstalledSteps& installed_steps(const World& world) {
    std::shared_ptr<void>& slot = world.context().static_slot(&kInstalledStepsKey);
    if (slot == nullptr) slot = std::make_shared<InstalledSteps>();
    return *static_cast<InstalledSteps*>(slot.get());
}

/// Enough for a crowded street, so signing up rarely grows the lists.
constexpr std::size_t kReservedAnimators = 256;

}  // namespace

AnimationStep::AnimationStep(World& world) : world_(world) {
    animators_.reserve(kReservedAnimators);
    running_.reserve(kReservedAnimators);
    InstalledSteps& installed = installed_steps(world);
    std::erase_if(installed.steps, [&world](const AnimationStep* s) { return &s->world_ == &world; });
    installed.steps.push_back(this);
    world.set_step_hook(FrameStep::Animation, this);
    for (Animator* animator : world.find_objects_of_type<Animator>())
        if (animator->active_and_enabled()) sign_up(*animator);
}

AnimationStep::~AnimationStep() {
    std::erase(installed_steps(world_).steps, this);
    world_.set_step_hook(FrameStep::Animation, nullptr);
}

AnimationStep* AnimationStep::of(const World& world) {
    for (AnimationStep* step : installed_steps(world).steps)
        if (&step->world_ == &world) return step;
    return nullptr;
}

void AnimationStep::sign_up(Animator& animator) {
    const std::uint64_t serial = animator.serial();
    const auto place = std::lower_bound(animators_.begin(), animators_.end(), serial,
                                        [](const Entry& e, std::uint64_t s) { return e.serial < s; });
    if (place != animators_.end() && place->serial == serial) return;
    animators_.insert(place, Entry{WeakRef<Animator>(&animator), serial});
}

void AnimationStep::sign_off(Animator& animator) {
    std::erase_if(animators_, [&animator](const Entry& e) { return e.serial == animator.serial(); });
}

void AnimationStep::run_step(World& /*world*/, double /*dt*/) {
    // Those running when the step begins; scripts may enable or disable controllers meanwhile.
    running_.assign(animators_.begin(), animators_.end());
    for (const Entry& entry : running_) {
        Animator* animator = entry.animator.get();
        if (animator != nullptr && animator->active_and_enabled()) animator->advance();
    }
    running_.clear();
}

}  // namespace hero_city
