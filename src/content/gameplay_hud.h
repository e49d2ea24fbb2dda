// The "GamePlay" scene's screen: the HUD, the briefing and hero-freed dialogs, the tutorial, the
// end-of-level, pause, help and exit panels, and the loading screen.
#pragma once
#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"

namespace hero_city {

class GameController;
class gamemanager_hero;

/// Everything goes under `canvas`, wired into the level controller's `Game_Elements` and its failure
/// reasons, and into the mission manager's HUD, dialog and tutorial fields:
/// - HUD: "Timer" with "Timer Text", "Time Ring", "Instruction Text", "Coins Text", "Health Bar",
///   "Coins Collect" and "Get Ready" (hidden), and the level-6 "Car Counter Panel" (hidden) with
///   "Target Cars Text", "Cars Left Text", "Civilian Car Text" and "Civilian Car Caption" (hidden);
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

    static void build(SceneBuilder& builder, SceneObject& canvas, GameController& controller,
                      gamemanager_hero& missions);
    /// The end-of-level panels alone, shown, under `canvas` and wired into the controller's
    /// `Game_Elements`: "LevelComplete" ("Next Button", "Menu Button"), "FinalComplete" ("Menu Button")
    /// and "LevelFailed" ("Retry Button", "Menu Button", and "Reason", hidden, with "Reason Logo" and
    /// "Reason Text"). The failure reasons are the caller's.
    static void build_outcome_panels(SceneBuilder& builder, SceneObject& canvas, GameController& controller);
};

}  // namespace hero_city
