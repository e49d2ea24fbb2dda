// How the autoplay bot goes through the menus: play on the main menu, the next unlocked level's card
// on level selection, and on hero selection the turntable's arrows until the level's hero shows Play.
#pragma once
#include <string_view>

#include "app/bot_senses.h"
#include "app/frame_input.h"

namespace hero_city {

/// One menu scene at a time; `forget` when a new scene comes. Main thread only.
class MenuPlan {
public:
    /// Frames to wait after a click before the next one: the page turns, the loading panel opens.
    static constexpr int kClickPauseFrames = 15;
    /// Frames an arrow press of the turntable takes to come to rest (72 degrees at 50 a second).
    static constexpr int kTurntableFrames = 95;

    /// Sets this frame's clicks in `out` for the menu scene `scene`; nothing on a scene that is no menu.
    void act(const BotSenses& senses, std::string_view scene, FrameInput& out);
    void forget();

private:
    void main_menu(const BotSenses& senses, FrameInput& out);
    void level_selection(const BotSenses& senses, FrameInput& out);
    void hero_selection(const BotSenses& senses, FrameInput& out);
    void click(const SceneObject& button, FrameInput& out, int pause);

    int pause_ = 0;
    bool chosen_ = false;  ///< the scene's choice is made; its loading panel moves on
};

}  // namespace hero_city
