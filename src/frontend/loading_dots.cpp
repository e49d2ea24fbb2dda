// The dots routine: one more dot every 0.2 s of real time, then all off, one cycle every 1.2 s.
#include "frontend/loading_dots.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

namespace {

constexpr double kDotStepRealSeconds = 0.2;

}  // namespace

void loadingDots::on_enable() {
    isStart = true;
    StartLoadingDods();
}

void loadingDots::on_disable() {
    isStart = false;
    stop_all_routines();
}

void loadingDots::StartLoadingDods() {
    if (!has_every_dot()) return;
    start_routine(waiting());
}

bool loadingDots::has_every_dot() const {
    if (AllDots.size() < kDotCount) {
        log().error("AllDots holds ", AllDots.size(), " of its ", kDotCount, " dots in the inspector !");
        return false;
    }
    return true;
}

Routine loadingDots::waiting() {
    while (isStart) {
        for (std::size_t i = 0; i < kDotCount; ++i) {
            set_dot(i, true);
            co_await wait_real_seconds(kDotStepRealSeconds);
        }
        for (std::size_t i = 0; i < kDotCount; ++i)
            set_dot(i, false);
        co_await wait_real_seconds(kDotStepRealSeconds);
    }
}

void loadingDots::set_dot(std::size_t index, bool active) {
    // A dot that has gone leaves a gap in the row; the others go on.
    if (index >= AllDots.size()) return;
    if (SceneObject* dot = AllDots[index].get()) dot->set_active(active);
}

}  // namespace hero_city
