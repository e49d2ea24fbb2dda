// The "GamePlay" scene's screen: the HUD, the briefing and hero-freed dialogs, the tutorial, the
// end-of-level, pause, help and exit panels, and the loading screen.
#pragma once
#include <string>

#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"

namespace hero_city {

class GameController;
class gamemanager_hero;

/// Everything goes under `canvas`, placed on screen (the panels over the whole of it, each with a
/// title over a darkening backdrop), wired into the level controller's `Game_Elements` and its failure
/// reasons, and into the mission manager's HUD, dialog and tutorial fields:
/// - HUD: "Crosshair", "Timer" with "Timer Text" and "Time Ring", "Instruction Text", "Coins Icon",
///   "Coins Text", "Health Bar", "Coins Collect" and "Get Ready" (hidden), and the level-6 "Car Counter
///   Panel" (hidden) with "Target Cars Text", "Cars Left Text", "Civilian Car Text", their captions, and
///   "Civilian Car Caption" (hidden);
/// - "Objective Dialog" (shown) typing the level's briefing into "Briefing Text", closed by its
///   "Close Button"; "Freed Dialog 1".."Freed Dialog 3" (hidden) typing the praise line; "Tutorial
///   Images" (hidden) closed by its "Close Button";
/// - "Pause Button" (pauses the sound and opens "PauseMenu", which freezes play); "PauseMenu" with
///   "Resume Button", "Retry Button", "Help Button", "Exit Button"; "HelpScreen" and "GameExit" (its
///   "Yes Button" leaves for the main menu, "No Button" closes it);
/// - "LevelComplete" ("Next Button", "Menu Button"), "FinalComplete" ("Menu Button"), "LevelFailed"
///   ("Retry Button", "Menu Button", and "Reason" with "Reason Logo" and "Reason Text");
/// - "LoadingScreen": the `FakeLoadingScript` on its own object, with "Loading Background" and
///   "Loading Bar".
class GameplayHud {
public:
    /// Game seconds between the briefing's letters.
    static constexpr float kLetterPause = 0.03f;
    /// Game seconds of the loading screen's fake load.
    static constexpr float kLoadingSeconds = 3.0f;
    /// The one failure reason: every loss of the game reports reason 0.
    static constexpr const char* kFailureReason = "Mission failed !";
    /// What the help panel calls the keys of each action; the defaults name the game's default keys.
    struct HelpKeys {
        std::string move = "WASD";
        std::string look = "the arrow keys";
        std::string fire = "Left mouse button";
        std::string melee = "Right mouse button";
        std::string jump = "Space";
        std::string fly = "F";
        std::string descend = "C";
        std::string sprint = "Left Shift";
        std::string beam = "H";
        std::string web = "L";
        std::string back = "Escape";
    };
    /// What the pause menu's help panel tells the player, naming `keys`.
    static std::string help_text(const HelpKeys& keys);

    static void build(SceneBuilder& builder, SceneObject& canvas, GameController& controller,
                      gamemanager_hero& missions);
    /// The end-of-level panels alone, shown, under `canvas` and wired into the controller's
    /// `Game_Elements`: "LevelComplete" ("Next Button", "Menu Button"), "FinalComplete" ("Menu Button")
    /// and "LevelFailed" ("Retry Button", "Menu Button", and "Reason", hidden, with "Reason Logo" and
    /// "Reason Text"). The failure reasons are the caller's.
    static void build_outcome_panels(SceneBuilder& builder, SceneObject& canvas, GameController& controller);
};

}  // namespace hero_city
