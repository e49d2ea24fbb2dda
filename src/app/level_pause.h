// What a window needs to know of the level being played: whether it plays (so the mouse can look
// around), and the level's own pause, resume and dialogue buttons, which the window presses for the
// player who left it or pressed Escape.
#pragma once

namespace hero_city {

class Button;
class SceneObject;
class World;
class WidgetInput;

/// Reads the gameplay scene as its player sees it; changes nothing but through its buttons.
class LevelPause {
public:
    /// A level is being played: the gameplay scene with time running and its pause button ready,
    /// and no panel or dialog with buttons of its own (a briefing, a completion panel) up, which the
    /// player needs the pointer for.
    static bool level_playing(const World& world);
    /// Asks for a click on the level's pause button, as its player would press it, when it can be
    /// pressed and time runs (a briefing may be up: its countdown would run on behind the player's
    /// back); true when asked.
    static bool pause(const World& world, WidgetInput& widgets);
    /// Asks for a click on the pause menu's resume button when the pause menu is up; true when asked.
    static bool resume(const World& world, WidgetInput& widgets);
    /// The pause menu is up.
    static bool paused(const World& world);
    /// The back key in a level, as a player expects of it: it closes the dialogue opened over the pause
    /// menu (the exit question, then the help) through its own close button, else pauses, else resumes.
    /// A dialogue whose close button cannot be pressed keeps the key: nothing resumes behind it. True
    /// when it did something or a dialogue kept it.
    static bool back(const World& world, WidgetInput& widgets);

private:
    static Button* pressable(const World& world, const char* name);
    /// `object`'s button when it can be pressed now; none for no object.
    static Button* pressable(const SceneObject* object);
    /// Asks for a click on the close button of the topmost dialogue up over the pause menu; true when
    /// one is up, pressed or not.
    static bool close_dialogue(const World& world, WidgetInput& widgets);
};

}  // namespace hero_city
