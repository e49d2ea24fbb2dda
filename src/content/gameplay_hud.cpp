/*
 * Builds the game screen's object tree under a canvas and stores the pieces in fields of the level
 * controller and the mission manager, which is how those two reach them during play. In the other
 * direction, the buttons call back into the controller, the manager or a PausePanel through bound
 * actions. The steps run from the HUD to the loading screen because siblings built later lie over
 * earlier ones. Several pieces meant for later moments start hidden, while the titled panels are
 * left active.
 */
#include "content/gameplay_hud.h"

#include <memory>
#include <string>
#include <vector>

#include "content/menu_widgets.h"
#include "frontend/fake_loading_script.h"
#include "level/game_controller.h"
#include "level/pause_panel.h"
#include "missions/free_heros_dialoge.h"
#include "missions/gamemanager_hero.h"
#include "missions/type_writer.h"
#include "platform/ui/button.h"
#include "platform/ui/control_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace hero_city {

namespace {

// Sets both the number of freed-hero dialogs and the numbers in their names, which run from 1.
constexpr int kFreedHeroes = 3;
constexpr const char* kBackdrop = "Dialogue Background";
/// Under the end panels: deeper, since a level can end while a dialogue is still up.
constexpr const char* kOutcomeBackdrop = "Outcome Background";

// The HUD keeps to the top edge, as a phone player's thumbs hold the bottom corners.
constexpr ScreenArea kTimerTextArea{0.5f, 0.93f, 0.12f, 0.07f};
// Areas are centre x, centre y, width and height as fractions of the screen, with y growing
// upward. This ring covers x 0.395 to 0.445 and y 0.885 to 0.975.
constexpr ScreenArea kTimeRingArea{0.42f, 0.93f, 0.05f, 0.09f};
constexpr ScreenArea kInstructionArea{0.5f, 0.82f, 0.62f, 0.1f};
constexpr ScreenArea kCoinsIconArea{0.8f, 0.93f, 0.03f, 0.055f};
constexpr ScreenArea kCoinsTextArea{0.865f, 0.93f, 0.09f, 0.07f};
// Shares the coin icon's x, so the burst hangs straight below it.
constexpr ScreenArea kCoinsCollectArea{0.8f, 0.83f, 0.04f, 0.16f};
constexpr ScreenArea kHealthBarArea{0.17f, 0.93f, 0.22f, 0.035f};
constexpr ScreenArea kPauseArea{0.955f, 0.925f, 0.06f, 0.1f};
constexpr ScreenArea kGetReadyArea{0.5f, 0.6f, 0.4f, 0.12f};
// 0.035 of the width and 0.062 of the height come out square on a 16:9 screen, since 0.035 * 16 /
// 9 is about 0.062.
constexpr ScreenArea kCrosshairArea{0.5f, 0.5f, 0.035f, 0.062f};
// Level 6's counters: a caption and its figure on each row, at the left below the objective and
// the minimap.
constexpr float kCounterCaptionX = 0.1f;
constexpr float kCounterCaptionWidth = 0.18f;
// The caption ends at 0.1 + 0.09 = 0.19 and the figure starts at 0.22 - 0.025 = 0.195, so widening
// either makes them overlap.
constexpr float kCounterFigureX = 0.22f;
constexpr float kCounterFigureWidth = 0.05f;
constexpr float kFirstCounterY = 0.7f;
// Must stay above the rows' height of 0.06; the three rows sit at y 0.7, 0.63 and 0.56.
constexpr float kCounterSpacing = 0.07f;

// Every dialogue and panel: a title or text above its buttons, over the darkened game.
constexpr ScreenArea kTitleArea{0.5f, 0.7f, 0.6f, 0.12f};
constexpr ScreenArea kDialogTextArea{0.5f, 0.56f, 0.72f, 0.42f};
constexpr ScreenArea kTitledTextArea{0.5f, 0.45f, 0.72f, 0.34f};  // below a panel's title
constexpr ScreenArea kDialogCloseArea{0.5f, 0.2f, 0.2f, 0.1f};
// The two answers mirror each other about the middle: this one ends at x 0.48 and the right one
// starts at 0.52.
constexpr ScreenArea kLeftAnswerArea{0.38f, 0.32f, 0.2f, 0.11f};
constexpr ScreenArea kRightAnswerArea{0.62f, 0.32f, 0.2f, 0.11f};
// The failure's icon above the crosshair, which the panel's backdrop only dims, and its words below it.
constexpr ScreenArea kReasonLogoArea{0.5f, 0.6f, 0.05f, 0.09f};
// Its top edge, 0.465, stays just under the crosshair's lower edge at 0.469, and its bottom,
// 0.395, clears the answer buttons, which reach up to 0.375.
constexpr ScreenArea kReasonTextArea{0.5f, 0.43f, 0.5f, 0.07f};
// Four rows follow at y 0.58, 0.45, 0.32 and 0.19. The first reaches up to 0.63, just short of the
// title's lower edge at 0.64, so there is no room to move it up.
constexpr float kPauseButtonsTop = 0.58f;
constexpr float kPauseButtonSpacing = 0.13f;
constexpr ScreenArea kLoadingTextArea{0.5f, 0.24f, 0.4f, 0.08f};
constexpr ScreenArea kLoadingBarArea{0.5f, 0.15f, 0.6f, 0.04f};
constexpr ScreenArea kFullScreen{0.5f, 0.5f, 1.0f, 1.0f};

constexpr Color kWinColour{1.0f, 0.85f, 0.25f, 1.0f};
constexpr Color kLossColour{1.0f, 0.3f, 0.25f, 1.0f};

// Hands back the same object, so a piece can be created, hidden and stored in one expression.
SceneObject& hidden(SceneObject& o) {
    o.set_active(false);
    return o;
}

SceneObject& hidden(SceneBuilder& b, const std::string& name, SceneObject& parent) {
    return hidden(b.object(name, &parent));
}

TextLabel& label(SceneBuilder& b, const std::string& name, SceneObject& parent, ScreenArea area,
                 std::string text = "") {
    return place_label(b, name, &parent, area, std::move(text));
}

// T is deduced from both the target and the method, so the method must be declared in the target's
// own class; one inherited from a base would not compile here. The button is returned so that
// callers can append further actions.
template <class T>
Button& button(SceneBuilder& b, const char* name, SceneObject& parent, ScreenArea area, const char* caption,
               T& target, void (T::*action)()) {
    return place_button(b, name, &parent, area, caption, {ButtonAction::bind(target, action)});
}

/// A button that opens or closes `panel`.
void panel_button(SceneBuilder& b, const char* name, SceneObject& parent, ScreenArea area,
                  const char* caption, SceneObject& panel, bool open) {
    // Placed without an action first, because the action needs the button's own object, which
    // exists only after this call.
    Button& button = place_button(b, name, &parent, area, caption, {});
    button.onClick = {panel_action(button.object(), panel, open)};
}

/// A full-screen panel over a darkened game, with its title.
SceneObject& titled_panel(SceneBuilder& b, const char* name, SceneObject& canvas, const char* title,
                          Color colour = kWhite, const char* backdrop = kBackdrop) {
    SceneObject& panel = place_panel(b, name, &canvas, backdrop);
    // The title takes the panel's name plus " Title", as in "PauseMenu Title", so each panel's
    // title has its own name.
    label(b, std::string(name) + " Title", panel, kTitleArea, title).color = colour;
    return panel;
}

// Lays out three rows of caption and figure under one hidden parent. The manager gets the parent
// and the three figures, but of the captions only the civilian one, since the other two are fixed
// text.
void build_level6_counters(SceneBuilder& b, SceneObject& hud, gamemanager_hero& m) {
    SceneObject& counters = hidden(b, "Car Counter Panel", hud);
    m.DstoryCarCounterPanal = counters;
    // Rows count downward from 0: row 2 sits at 0.7 - 0.07 * 2 = 0.56.
    const auto caption = [](int row) {
        return ScreenArea{kCounterCaptionX, kFirstCounterY - kCounterSpacing * static_cast<float>(row),
                          kCounterCaptionWidth, 0.06f};
    };
    const auto figure = [](int row) {
        return ScreenArea{kCounterFigureX, kFirstCounterY - kCounterSpacing * static_cast<float>(row),
                          kCounterFigureWidth, 0.06f};
    };
    label(b, "Target Cars Caption", counters, caption(0), "Cars destroyed");
    m.CountText11 = label(b, "Target Cars Text", counters, figure(0));
    label(b, "Cars Left Caption", counters, caption(1), "Cars left");
    m.totalleftCars = label(b, "Cars Left Text", counters, figure(1));
    m.CivillianCarText = label(b, "Civilian Car Text", counters, figure(2));
    // Only the caption is hidden; its figure is a sibling and keeps its own active flag, so hiding
    // one does not hide the other.
    m.civillainCarDestoryText =
        hidden(label(b, "Civilian Car Caption", counters, caption(2), "Civilians hit").object());
    m.civillainCarDestoryText2 = hidden(b, "Civilian Car Warning", counters);
    m.fillCarDestoryCivillian = b.object("Civilian Car Fill", &counters).add_component<Image>();
}

void build_hud(SceneBuilder& b, SceneObject& canvas, Game_Dialogues& ui, gamemanager_hero& m) {
    SceneObject& hud = b.object("HUD", &canvas);
    // The HUD only shows: a click or a finger on the crosshair or the health bar is the view's, for
    // looking round and firing, and the touch controls' where one lies under them.
    hud.add_component<ControlGroup>().catches_touches = false;
    place_image(b, "Crosshair", &hud, kCrosshairArea, "Crosshair");
    // An unplaced parent for the text and the ring, so one flag shows or hides the whole
    // countdown.
    SceneObject& timer = b.object("Timer", &hud);
    ui.Timer = timer;
    ui.Timer_txt = label(b, "Timer Text", timer, kTimerTextArea);
    // With the timer, so a level without a countdown shows no empty ring.
    m.TimeCricle = place_image(b, "Time Ring", &timer, kTimeRingArea, "Countdown Ring");
    ui.InstructionText = label(b, "Instruction Text", hud, kInstructionArea);
    place_image(b, "Coins Icon", &hud, kCoinsIconArea, "Coin");
    m.Obj_Datas.ShowtotalCoins = label(b, "Coins Text", hud, kCoinsTextArea);
    m.HealthImageIron = place_image(b, "Health Bar", &hud, kHealthBarArea, "Health Bar");
    // The manager's field takes the object rather than the image component, as its active flag is
    // what keeps the burst off screen.
    m.CoinsCollect = hidden(place_image(b, "Coins Collect", &hud, kCoinsCollectArea, "Coin Burst").object());
    m.GetReadyText = hidden(label(b, "Get Ready", hud, kGetReadyArea, "Get Ready!").object());
    build_level6_counters(b, hud, m);
}

// Builds the dialogs that belong to the mission manager. Only the briefing starts shown; the
// freed-hero dialogs and the tutorial start hidden.
void build_dialogs(SceneBuilder& b, SceneObject& canvas, gamemanager_hero& m) {
    SceneObject& briefing = place_panel(b, "Objective Dialog", &canvas, kBackdrop);
    m.ObjectDialoges = briefing;
    SceneObject& briefing_text = label(b, "Briefing Text", briefing, kDialogTextArea).object();
    // The typing script sits on the label's own object, not on the panel.
    briefing_text.add_component<TypeWriter>().letterPause = GameplayHud::kLetterPause;
    button(b, "Close Button", briefing, kDialogCloseArea, "Close", m,
           &gamemanager_hero::ObjectiveDialogeSkip);

    for (int i = 1; i <= kFreedHeroes; ++i) {
        SceneObject& dialog = hidden(place_panel(b, "Freed Dialog " + std::to_string(i), &canvas, kBackdrop));
        SceneObject& praise = label(b, "Praise Text", dialog, kDialogTextArea).object();
        praise.add_component<FreeHerosDialoge>().letterPause = GameplayHud::kLetterPause;
        // The same skip method as the briefing's button, so the manager gets no argument telling
        // which dialog was closed.
        button(b, "Close Button", dialog, kDialogCloseArea, "Close", m,
               &gamemanager_hero::ObjectiveDialogeSkip);
        // Filled in name order from index 0: "Freed Dialog 1" is entry 0 and "Freed Dialog 3" is
        // entry 2.
        m.Obj_Datas.ObjectDialougeInFreeSuperhero.emplace_back(dialog);
    }

    SceneObject& tutorial = hidden(place_panel(b, "Tutorial Images", &canvas, kBackdrop));
    m.TutorialImages = tutorial;
    button(b, "Close Button", tutorial, kDialogCloseArea, "Close", m, &gamemanager_hero::skipTutorail);
}

// Wires the pause button, the outcome panels and the pause menu with its two sub-panels. Help and
// exit are created before the menu's rows, because the rows' buttons need references to them.
void build_panels(SceneBuilder& b, SceneObject& canvas, GameController& c) {
    Game_Dialogues& ui = c.Game_Elements;
    // Before the panels, which lie over it while they show.
    Button& pause_button = button(b, "Pause Button", canvas, kPauseArea, "II", c, &GameController::PauseGame);
    GameplayHud::build_outcome_panels(b, canvas, c);
    c.ReasonBased = true;
    // The list's single entry is index 0, the number the losses report; a loss with another number
    // would need an entry of its own here.
    c.States = {
        {std::make_shared<const Picture>(Picture{"Mission Failed Icon"}), GameplayHud::kFailureReason}};

    SceneObject& pause = titled_panel(b, "PauseMenu", canvas, "Paused");
    ui.PauseMenu = pause;
    // Opened over the pause menu: a deeper backdrop keeps the menu's captions from showing through.
    SceneObject& help = titled_panel(b, "HelpScreen", canvas, "How to Play", kWhite, "Help Background");
    ui.HelpScreen = help;
    SceneObject& exit = titled_panel(b, "GameExit", canvas, "Leave the mission?");
    ui.GameExit = exit;

    // The pause menu stops play behind it; its buttons pause and resume the sound as well.
    PausePanel& pausing = pause_button.object().add_component<PausePanel>();
    pausing.Panel = pause;
    // Appended, not assigned: the button already carries the controller's PauseGame, and assigning
    // would drop it. Resume below pairs ResumeGame with Close in the same way, and both halves
    // must stay matched.
    pause_button.onClick.push_back(ButtonAction::bind(pausing, &PausePanel::Open));
    const auto pause_row = [](int i) {
        return ScreenArea{0.5f, kPauseButtonsTop - kPauseButtonSpacing * static_cast<float>(i), 0.24f, 0.1f};
    };
    Button& resume =
        button(b, "Resume Button", pause, pause_row(0), "Resume", c, &GameController::ResumeGame);
    resume.onClick.push_back(ButtonAction::bind(pausing, &PausePanel::Close));
    button(b, "Retry Button", pause, pause_row(1), "Retry", c, &GameController::RetryLevel);
    panel_button(b, "Help Button", pause, pause_row(2), "Help", help, true);
    // The empty braces give a HelpKeys with its defaults, so the panel starts out naming the
    // default keys.
    label(b, "Help Text", help, kTitledTextArea, GameplayHud::help_text({}));
    panel_button(b, "Close Button", help, kDialogCloseArea, "Close", help, false);
    panel_button(b, "Exit Button", pause, pause_row(3), "Exit", exit, true);
    button(b, "Yes Button", exit, kLeftAnswerArea, "Yes", c, &GameController::MainMenu);
    // Closes only the question; the pause menu underneath is not touched, so play stays paused.
    panel_button(b, "No Button", exit, kRightAnswerArea, "No", exit, false);
}

// Built last of all so that it covers the HUD, dialogs and panels. Within it the background comes
// first, leaving the text and the bar on top.
void build_loading_screen(SceneBuilder& b, SceneObject& canvas, GameController& c) {
    // The controller hides this object at the start of a level: it must be the loading script's
    // own, or the script's registration would never see it shown.
    SceneObject& screen = placed(b, "LoadingScreen", &canvas, kFullScreen);
    FakeLoadingScript& loading = screen.add_component<FakeLoadingScript>();
    loading.maxLoadingTime = GameplayHud::kLoadingSeconds;
    loading.bgImage = place_image(b, "Loading Background", &screen, kFullScreen, "Loading Background");
    for (const char* name : {"Loading City Night", "Loading City Day", "Loading Harbour"})
        loading.arrayOfBg.push_back(std::make_shared<const Picture>(Picture{name}));
    label(b, "Loading Text", screen, kLoadingTextArea, "Loading...");
    loading.loadingSlider = placed(b, "Loading Bar", &screen, kLoadingBarArea).add_component<Slider>();
    c.Game_Elements.LoadingScreen = screen;
}

}  // namespace

// Joins the key names into fixed sentences. The names for jump, beam and back open a sentence, so
// they should be capitalised, while move and look fall in the middle of one, as in "Move with WASD
// or the left stick".
std::string GameplayHud::help_text(const HelpKeys& keys) {
    return "Finish the objective shown at the top before the timer runs out. Move with " + keys.move +
           " or the left stick and look with the mouse or " + keys.look + "; " + keys.fire + " fires, " +
           keys.melee + " strikes. " + keys.jump + " jumps, " + keys.fly + " flies, " + keys.descend +
           " comes down, " + keys.sprint + " runs. " + keys.beam + " fires the beam, " + keys.web +
           " the web. " + keys.back + " goes back.";
}

// Uses nothing of the controller but its Game_Elements and the methods the buttons call, so it can
// run without the rest of the HUD.
void GameplayHud::build_outcome_panels(SceneBuilder& b, SceneObject& canvas, GameController& c) {
    Game_Dialogues& ui = c.Game_Elements;
    SceneObject& complete =
        titled_panel(b, "LevelComplete", canvas, "Level Complete", kWinColour, kOutcomeBackdrop);
    button(b, "Next Button", complete, kLeftAnswerArea, "Next", c, &GameController::NextLevel);
    button(b, "Menu Button", complete, kRightAnswerArea, "Menu", c, &GameController::MainMenu);
    ui.LevelComplete = complete;
    SceneObject& final_complete =
        titled_panel(b, "FinalComplete", canvas, "Every Mission Complete", kWinColour, kOutcomeBackdrop);
    // The only button on this panel, so it takes the centred close area instead of one of the
    // paired answer areas.
    button(b, "Menu Button", final_complete, kDialogCloseArea, "Menu", c, &GameController::MainMenu);
    ui.FinalComplete = final_complete;
    SceneObject& failed =
        titled_panel(b, "LevelFailed", canvas, "Level Failed", kLossColour, kOutcomeBackdrop);
    button(b, "Retry Button", failed, kLeftAnswerArea, "Retry", c, &GameController::RetryLevel);
    button(b, "Menu Button", failed, kRightAnswerArea, "Menu", c, &GameController::MainMenu);
    // Groups the logo and the words, so a single flag reveals both; until then a failure shows
    // just its title and buttons.
    SceneObject& reason = hidden(b, "Reason", failed);
    ui.ReasonObject = reason;
    ui.GameOverLogo = place_image(b, "Reason Logo", &reason, kReasonLogoArea, "");
    ui.GameOverText = label(b, "Reason Text", reason, kReasonTextArea);
    ui.LevelFailed = failed;
}

// The order of the calls is the stacking order, so moving the loading screen earlier would let
// other pieces show over it.
void GameplayHud::build(SceneBuilder& builder, SceneObject& canvas, GameController& controller,
                        gamemanager_hero& missions) {
    build_hud(builder, canvas, controller.Game_Elements, missions);
    build_dialogs(builder, canvas, missions);
    build_panels(builder, canvas, controller);
    build_loading_screen(builder, canvas, controller);
}

}  // namespace hero_city
