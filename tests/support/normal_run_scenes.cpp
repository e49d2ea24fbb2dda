// The run's scenes: the shipped menus, then the gameplay fixture.
#include "support/normal_run_scenes.h"

#include "content/game_scenes.h"
#include "support/front_end_loading_fixture.h"
#include "support/gameplay_fixture.h"

namespace hero_city {

namespace {

constexpr float kGameplayLoadingSeconds = 4.0f;

}  // namespace

void register_normal_run_scenes(World& world) {
    register_game_scenes(world);
    world.register_scene("GamePlay", [](SceneBuilder& b) {
        build_gameplay_scene(b, {.author = [](AuthoredGameplay& a) {
                                 add_loading_screen(a.builder, {.maxLoadingTime = kGameplayLoadingSeconds});
                             }});
    });
}

}  // namespace hero_city
