#include "content/gameplay_hud.h"

#include <memory>
#include <string>
#include <vector>

#include "frontend/fake_loading_script.h"
#include "level/game_controller.h"
#include "level/pause_panel.h"
#include "missions/free_heros_dialoge.h"
#include "missions/gamemanager_hero.h"
#include "missions/type_writer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/panel_switch.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace hero_city {

namespace {

constexpr int kFreedHeroes = 3;

SceneObject& hidden(SceneBuilder& b, const std::string& name, SceneObject& parent) {
    SceneObject& o = b.object(name, &parent);
    o.set_active(false);
    return o;
}

TextLabel& label(SceneBuilder& b, const std::string& name, SceneObject& parent) {
    return b.object(name, &parent).add_component<TextLabel>();
}

template <class T>
Button& button(SceneBuilder& b, const char* name, SceneObject& parent, T& target, void (T::*action)()) {
    Button& button = b.object(name, &parent).add_component<Button>();
    button.onClick.push_back(ButtonAction::bind(target, action));
    return button;
}

/// A button that opens or closes `panel`.
void panel_button(SceneBuilder& b, const char* name, SceneObject& parent, SceneObject& panel, bool open) {
    SceneObject& o = b.object(name, &parent);
    PanelSwitch& with = o.add_component<PanelSwitch>();
    with.panel = panel;
    o.add_component<Button>().onClick.push_back(
        ButtonAction::bind(with, open ? &PanelSwitch::open : &PanelSwitch::close));
}

void build_hud(SceneBuilder& b, SceneObject& canvas, Game_Dialogues& ui, gamemanager_hero& m) {
    SceneObject& hud = b.object("HUD", &canvas);
    SceneObject& timer = b.object("Timer", &hud);
    ui.Timer = timer;
    ui.Timer_txt = label(b, "Timer Text", timer);
    m.TimeCricle = b.object("Time Ring", &hud).add_component<Image>();
    ui.InstructionText = label(b, "Instruction Text", hud);
    m.Obj_Datas.ShowtotalCoins = label(b, "Coins Text", hud);
    m.HealthImageIron = b.object("Health Bar", &hud).add_component<Image>();
    m.CoinsCollect = hidden(b, "Coins Collect", hud);
    m.GetReadyText = hidden(b, "Get Ready", hud);
    SceneObject& counters = hidden(b, "Car Counter Panel", hud);
    m.DstoryCarCounterPanal = counters;
    m.CountText11 = label(b, "Target Cars Text", counters);
    m.totalleftCars = label(b, "Cars Left Text", counters);
    m.CivillianCarText = label(b, "Civilian Car Text", counters);
    m.civillainCarDestoryText = hidden(b, "Civilian Car Caption", counters);
    m.civillainCarDestoryText2 = hidden(b, "Civilian Car Warning", counters);
    m.fillCarDestoryCivillian = b.object("Civilian Car Fill", &counters).add_component<Image>();
}

void build_dialogs(SceneBuilder& b, SceneObject& canvas, gamemanager_hero& m) {
    SceneObject& briefing = b.object("Objective Dialog", &canvas);
    m.ObjectDialoges = briefing;
    SceneObject& briefing_text = b.object("Briefing Text", &briefing);
    briefing_text.add_component<TextLabel>();
    briefing_text.add_component<TypeWriter>().letterPause = GameplayHud::kLetterPause;
    button(b, "Close Button", briefing, m, &gamemanager_hero::ObjectiveDialogeSkip);

    for (int i = 1; i <= kFreedHeroes; ++i) {
        SceneObject& dialog = hidden(b, "Freed Dialog " + std::to_string(i), canvas);
        SceneObject& praise = b.object("Praise Text", &dialog);
        praise.add_component<TextLabel>();
        praise.add_component<FreeHerosDialoge>().letterPause = GameplayHud::kLetterPause;
        button(b, "Close Button", dialog, m, &gamemanager_hero::ObjectiveDialogeSkip);
        m.Obj_Datas.ObjectDialougeInFreeSuperhero.emplace_back(dialog);
    }

    SceneObject& tutorial = hidden(b, "Tutorial Images", canvas);
    m.TutorialImages = tutorial;
    button(b, "Close Button", tutorial, m, &gamemanager_hero::skipTutorail);
}

void build_panels(SceneBuilder& b, SceneObject& canvas, GameController& c) {
    Game_Dialogues& ui = c.Game_Elements;
    GameplayHud::build_outcome_panels(b, canvas, c);
    c.ReasonBased = true;
    c.States = {
        {std::make_shared<const Picture>(Picture{"Mission Failed Icon"}), GameplayHud::kFailureReason}};

    SceneObject& pause = b.object("PauseMenu", &canvas);
    ui.PauseMenu = pause;
    SceneObject& help = b.object("HelpScreen", &canvas);
    ui.HelpScreen = help;
    SceneObject& exit = b.object("GameExit", &canvas);
    ui.GameExit = exit;

    // The pause menu stops play behind it; its buttons pause and resume the sound as well.
    Button& pause_button = button(b, "Pause Button", canvas, c, &GameController::PauseGame);
    PausePanel& pausing = pause_button.object().add_component<PausePanel>();
    pausing.Panel = pause;
    pause_button.onClick.push_back(ButtonAction::bind(pausing, &PausePanel::Open));
    Button& resume = button(b, "Resume Button", pause, c, &GameController::ResumeGame);
    resume.onClick.push_back(ButtonAction::bind(pausing, &PausePanel::Close));
    button(b, "Retry Button", pause, c, &GameController::RetryLevel);
    panel_button(b, "Help Button", pause, help, true);
    panel_button(b, "Close Button", help, help, false);
    panel_button(b, "Exit Button", pause, exit, true);
    button(b, "Yes Button", exit, c, &GameController::MainMenu);
    panel_button(b, "No Button", exit, exit, false);
}

void build_loading_screen(SceneBuilder& b, SceneObject& canvas, GameController& c) {
    // The controller hides this object at the start of a level: it must be the loading script's
    // own, or the script's registration would never see it shown.
    SceneObject& screen = b.object("LoadingScreen", &canvas);
    FakeLoadingScript& loading = screen.add_component<FakeLoadingScript>();
    loading.maxLoadingTime = GameplayHud::kLoadingSeconds;
    loading.bgImage = b.object("Loading Background", &screen).add_component<Image>();
    for (const char* name : {"Loading City Night", "Loading City Day", "Loading Harbour"})
        loading.arrayOfBg.push_back(std::make_shared<const Picture>(Picture{name}));
    loading.loadingSlider = b.object("Loading Bar", &screen).add_component<Slider>();
    c.Game_Elements.LoadingScreen = screen;
}

}  // namespace

void GameplayHud::build_outcome_panels(SceneBuilder& b, SceneObject& canvas, GameController& c) {
    Game_Dialogues& ui = c.Game_Elements;
    SceneObject& complete = b.object("LevelComplete", &canvas);
    button(b, "Next Button", complete, c, &GameController::NextLevel);
    button(b, "Menu Button", complete, c, &GameController::MainMenu);
    ui.LevelComplete = complete;
    SceneObject& final_complete = b.object("FinalComplete", &canvas);
    button(b, "Menu Button", final_complete, c, &GameController::MainMenu);
    ui.FinalComplete = final_complete;
    SceneObject& failed = b.object("LevelFailed", &canvas);
    button(b, "Retry Button", failed, c, &GameController::RetryLevel);
    button(b, "Menu Button", failed, c, &GameController::MainMenu);
    SceneObject& reason = hidden(b, "Reason", failed);
    ui.ReasonObject = reason;
    ui.GameOverLogo = b.object("Reason Logo", &reason).add_component<Image>();
    ui.GameOverText = label(b, "Reason Text", reason);
    ui.LevelFailed = failed;
}

void GameplayHud::build(SceneBuilder& builder, SceneObject& canvas, GameController& controller,
                        gamemanager_hero& missions) {
    build_hud(builder, canvas, controller.Game_Elements, missions);
    build_dialogs(builder, canvas, missions);
    build_panels(builder, canvas, controller);
    build_loading_screen(builder, canvas, controller);
}

}  // namespace hero_city
