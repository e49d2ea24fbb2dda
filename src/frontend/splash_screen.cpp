// Splash: a fresh time scale and audio, the progress loaded, then the next scene after the wait.
#include "frontend/splash_screen.h"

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
    const std::string_view name = scene_name(NextScene);
    if (name.empty()) {
        log().error("NextScene of '", object().name(), "' names no scene in the inspector !");
        co_return;
    }
    world().load_scene(name);
}

}  // namespace hero_city
