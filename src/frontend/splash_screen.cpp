// Splash: a fresh time scale and audio, the progress loaded, then the next scene after the wait.
#include "frontend/splash_screen.h"

#include "frontend/authored_scene.h"
#include "level/game_manager.h"
#include "platform/core/world.h"

namespace hero_city {

void SplashScreen::start() {
    ProcessContext& context = world().context();
    context.time_scale = 1.0f;
    context.audio_paused = false;
    ensure_progress_initialized();
    start_routine(wait_and_load(WaitTime));
}

Routine SplashScreen::wait_and_load(double seconds) {
    co_await wait_seconds(seconds);
    load_authored_scene(*this, NextScene, "NextScene");
}

}  // namespace hero_city
