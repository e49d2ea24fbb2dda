// A hero selection scene built as its author would: five tagged hero models on a turntable before the
// selection camera, the selection controller with its on-screen elements, and the arrow buttons.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "frontend/player_selection.h"
#include "frontend/playerselection_new.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_switch.h"
#include "support/test_world.h"

namespace hero_city {

struct HeroSelectionOptions {
    int level = 1;        ///< GameManager's CurrentLevel when the scene starts
    int saved_level = 1;  ///< SaveData's Level; the game state counts as initialised
    /// LevelRequired of heroes 1 to 5.
    std::array<int, 5> level_required{1, 1, 1, 1, 1};
    int heroes_authored = 5;  ///< how many PlayerAttributes the author gave
    /// False: the process starts in this scene, with no progress loaded yet (saved_level unused).
    bool initialized = true;
};

/// Statistics of hero k (1 to 5) in the scene: speed 11k, handling 100 - 7k, acceleration 5k + 50.
inline int speed_of(int hero) { return 11 * hero; }
inline int handling_of(int hero) { return 100 - 7 * hero; }
inline int acceleration_of(int hero) { return 5 * hero + 50; }
inline std::string info_of(int hero) { return "Unlock at level " + std::to_string(hero * 2); }

class HeroSelectionScene {
public:
    /// Seconds one arrow press takes to turn the turntable to its next stop (72 degrees at 50 per
    /// second), with a few frames to spare.
    static constexpr double kStopSeconds = 72.0 / 50.0 + 0.1;

    explicit HeroSelectionScene(const HeroSelectionOptions& options = {}) {
        w.install_physics();
        GameManager& game = GameManager::Instance();
        game.CurrentLevel = options.level;
        if (options.initialized) {
            game.Initialized = true;
            SaveData::Instance = std::make_shared<SaveData>(options.saved_level, 0);
        }
        w.load_scene("PlayerSelection", [&](SceneBuilder& b) { build(b, options); });
    }

    /// Presses an arrow button (Right turns +72 degrees) and lets the turntable reach its stop.
    void turn_right() {
        w.click("RightArrow");
        w.step_seconds(kStopSeconds);
    }
    void turn_left() {
        w.click("LeftArrow");
        w.step_seconds(kStopSeconds);
    }
    bool play_visible() { return w.find_any("PlayBtn")->active_self(); }
    float yaw() { return turntable->object().euler_angles().y; }

    TestWorld w;
    PlayerSelection* selection = nullptr;
    Playerselection_new* turntable = nullptr;
    TextLabel* names = nullptr;
    TextLabel* info = nullptr;
    Image* speed = nullptr;
    Image* handling = nullptr;
    Image* acceleration = nullptr;
    Slider* fill_bar = nullptr;
    Button* next = nullptr;

private:
    void build(SceneBuilder& b, const HeroSelectionOptions& options) {
        SceneObject& ui = b.object("Canvas");
        SceneObject& loading = b.object("LoadingScreen", &ui);
        fill_bar = &b.object("FillBar", &loading).add_component<Slider>();
        fill_bar->set_value(0.7f);  // left over from the author's preview: start-up must reset it
        speed = &b.object("SpeedBar", &ui).add_component<Image>();
        handling = &b.object("HandlingBar", &ui).add_component<Image>();
        acceleration = &b.object("AccelerationBar", &ui).add_component<Image>();
        info = &b.object("InfoText", &ui).add_component<TextLabel>();
        names = &b.object("PlayerName", &ui).add_component<TextLabel>();
        SceneObject& play = b.object("PlayBtn", &ui);
        SceneObject& next_object = b.object("NextBtn", &ui);
        SceneObject& prev_object = b.object("PrevBtn", &ui);

        SceneObject& controller = b.object("SelectionController");
        selection = &controller.add_component<PlayerSelection>();
        selection->PreviousScene = Scenes::LevelSelection;
        auto& elements = selection->Selection_UI;
        elements.LoadingScreen = &loading;
        elements.FillBar = fill_bar;
        elements.Speed_Bar = speed;
        elements.Handling_Bar = handling;
        elements.Acceleration_Bar = acceleration;
        elements.InfoText = info;
        elements.PlayBtn = &play;
        elements.NextBtn = &next_object;
        elements.PrevBtn = &prev_object;
        for (int hero = 1; hero <= options.heroes_authored; ++hero) {
            PlayerAttributes a;
            a.Name = "Hero " + std::to_string(hero);
            a.Info = info_of(hero);
            a.Speed = speed_of(hero);
            a.Handling = handling_of(hero);
            a.Acceleration = acceleration_of(hero);
            a.LevelRequired = options.level_required[static_cast<std::size_t>(hero - 1)];
            selection->Players.push_back(a);
        }

        auto& opener = controller.add_component<PanelSwitch>();  // the loading panel, for now
        opener.panel = &loading;
        auto& play_button = play.add_component<Button>();
        play_button.onClick = {ButtonAction::bind(*selection, &PlayerSelection::PlayLevel),
                               ButtonAction::bind(opener, &PanelSwitch::open)};
        next = &next_object.add_component<Button>();
        next->onClick = {ButtonAction::bind(*selection, &PlayerSelection::Next)};
        prev_object.add_component<Button>().onClick = {
            ButtonAction::bind(*selection, &PlayerSelection::Previous)};
        b.object("BackBtn", &ui).add_component<Button>().onClick = {
            ButtonAction::bind(*selection, &PlayerSelection::BackBtn)};

        SceneObject& camera_object = b.object("SelectionCamera");
        // Far enough that the ray (35 units) never reaches the model behind the turntable's middle.
        camera_object.set_position(Vec3{0.0f, 1.0f, -34.0f});
        auto& camera = camera_object.add_component<Camera>();
        camera.is_main = true;

        SceneObject& table = b.object("Turntable");
        turntable = &table.add_component<Playerselection_new>();
        turntable->cam = &camera;
        turntable->Playersnames = names;
        turntable->platform_playerSelection = &table;
        const char* tags[] = {"One", "Two", "Three", "Four", "Five"};
        for (int k = 0; k < 5; ++k) {
            // Model k faces the camera when the turntable stands at yaw 72k.
            SceneObject& model = b.tagged("HeroModel" + std::to_string(k + 1), tags[k], &table);
            model.set_local_position(
                rotate(euler(0.0f, -72.0f * static_cast<float>(k), 0.0f), Vec3{0, 1, -3}));
            auto& collider = model.add_component<Collider>();
            collider.shape = ColliderShape::Sphere;
            collider.radius = 0.6f;
        }
        b.object("RightArrow", &ui).add_component<Button>().onClick = {
            ButtonAction::bind(*turntable, &Playerselection_new::Rightbtn)};
        b.object("LeftArrow", &ui).add_component<Button>().onClick = {
            ButtonAction::bind(*turntable, &Playerselection_new::Leftbutn)};
    }
};

}  // namespace hero_city
