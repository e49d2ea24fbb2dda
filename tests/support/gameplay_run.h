// The real "GamePlay" scene started on a chosen level, stepped at 1/60 s and played through the action
// map as a player would: turn the view, hold a power's action, click the screen's buttons.
#pragma once
#include <string>
#include <string_view>

#include "kits/character/third_person_camera.h"
#include "level/game_controller.h"
#include "missions/gamemanager_hero.h"
#include "platform/services/preference_store.h"
#include "support/test_world.h"

namespace hero_city {

struct GameplayRunOptions {
    int level = 1;
    int hero = 0;            ///< GameManager.CurrentPlayer; 0 = the hero the level requires
    bool from_menus = true;  ///< GameManager.SessionStatus 1, as level and hero selection leave it
    int saved_level = 0;     ///< above 0: the save file's highest unlocked level before the start
};

class GameplayRun {
public:
    explicit GameplayRun(GameplayRunOptions options);

    TestWorld w;

    GameController& controller();
    gamemanager_hero& missions();
    ThirdPersonCamera& rig();
    /// The current hero's character; stops the test program when none is active.
    SceneObject& hero();
    int pref(std::string_view key) { return w.prefs().get_int(key, 0); }
    /// Active in the hierarchy (and not being destroyed); false when there is no such object.
    bool shown(std::string_view name);
    std::string label_text(std::string_view name);
    /// The object, active or not; stops the test program when there is none.
    SceneObject& object(std::string_view name);

    /// Turns the view, through the look action, so the camera's line of sight runs to `point`; the
    /// turn reaches the camera in the next frame.
    void aim_at(Vec3 point);
    /// Holds the beam on `target` (aimed at every frame) until it is gone; false after `max_frames`.
    bool beam_down(std::string_view target, int max_frames = 600);
    /// Walks the hero, turning the view and pushing the move stick forward, until his feet are within
    /// `near` of `point` across the ground; false after `max_frames`.
    bool walk_to(Vec3 point, int max_frames = 1200, float near = 0.5f);
    /// Clicks the button `name` under the active object `panel` and steps the frame that takes it.
    bool click(std::string_view panel, std::string_view name);
};

}  // namespace hero_city
