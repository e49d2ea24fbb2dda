// The run's scenes, with the menus' own scripts: the splash waits and loads the menu, the menu's play
// loads level selection, and hero selection's turntable finds the hero in view with the camera's ray.
#include "support/normal_run_scenes.h"

#include <string>

#include "ads/ad_manager.h"
#include "frontend/loading_manager.h"
#include "frontend/main_menu.h"
#include "frontend/music.h"
#include "frontend/player_selection.h"
#include "frontend/playerselection_new.h"
#include "frontend/splash_screen.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/core/scene_builder.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "support/front_end_loading_fixture.h"
#include "support/gameplay_fixture.h"

namespace hero_city {

namespace {

constexpr float kSplashSeconds = 2.0f;
constexpr float kHeroPanelSeconds = 3.0f;
constexpr float kGameplayLoadingSeconds = 4.0f;
constexpr int kHeroes = 5;
constexpr float kTurntableDegreesPerHero = 72.0f;

/// What a button bound to an object's activation does in the engine's editor: shows a panel.
class PanelOpener final : public Component {
public:
    WeakRef<SceneObject> panel;
    void Open() {
        if (SceneObject* p = panel.get()) p->set_active(true);
    }
};

SceneObject& button(SceneBuilder& b, const std::string& name, SceneObject* parent,
                    std::vector<ButtonAction> actions) {
    SceneObject& o = b.object(name, parent);
    o.add_component<Button>().onClick = std::move(actions);
    return o;
}

void build_splash(SceneBuilder& b) {
    auto& manager = b.object("Ads Manager").add_component<Quorvane::AdManager>();
    manager.android_AppID = "test-app";
    manager.Android_arrayOfBannerID = {{Quorvane::BannerAdType::BANNER, "test-banner"},
                                       {Quorvane::BannerAdType::MEDIUM_RECTANGLE, "test-mrec"}};
    manager.Android_arrayOfInterstitialID = {"test-inter"};
    SceneObject& music = b.object("Music");
    auto& theme = music.add_component<AudioSource>();
    theme.clip = std::make_shared<const AudioClip>(AudioClip{"Theme", 60.0f});
    theme.playOnAwake = true;
    theme.loop = true;
    music.add_component<Music>();
    auto& splash = b.object("Splash").add_component<SplashScreen>();
    splash.NextScene = Scenes::MainMenu;
    splash.WaitTime = kSplashSeconds;
}

void build_main_menu(SceneBuilder& b) {
    auto& menu = b.object("Main Menu").add_component<MainMenu>();
    menu.NextScene = Scenes::LevelSelection;
    SceneObject& canvas = b.object("Menu Canvas");
    menu.HelpScreen = b.object("Help Screen", &canvas);
    menu.ExitDialogue = b.object("Exit Dialogue", &canvas);
    button(b, "Play Button", &canvas, {ButtonAction::bind(menu, &MainMenu::PlayBtn)});
}

void build_hero_selection(SceneBuilder& b) {
    SceneObject& canvas = b.object("Hero Canvas");
    SceneObject& loading = b.object("Hero Loading", &canvas);
    auto& panel = loading.add_component<loadingManager>();
    panel.LoadingTime = kHeroPanelSeconds;
    panel.NextScen = all_Scen::GamePlay;
    auto& bar = b.object("Hero Loading Bar", &loading).add_component<Slider>();
    panel.loadingSlider = bar;

    SceneObject& controller = b.object("Selection Controller");
    auto& selection = controller.add_component<PlayerSelection>();
    selection.PreviousScene = Scenes::LevelSelection;
    Selection_Elements& ui = selection.Selection_UI;
    ui.LoadingScreen = loading;
    ui.FillBar = bar;
    ui.Speed_Bar = b.object("Speed Bar", &canvas).add_component<Image>();
    ui.Handling_Bar = b.object("Handling Bar", &canvas).add_component<Image>();
    ui.Acceleration_Bar = b.object("Acceleration Bar", &canvas).add_component<Image>();
    ui.InfoText = b.object("Info Text", &canvas).add_component<TextLabel>();
    for (int hero = 1; hero <= kHeroes; ++hero) {
        PlayerAttributes a;
        a.Speed = 20 * hero;
        a.Handling = 50;
        a.Acceleration = 60;
        selection.Players.push_back(a);
    }
    auto& opener = controller.add_component<PanelOpener>();
    opener.panel = loading;
    ui.PlayBtn = button(b, "Play Button", &canvas,
                        {ButtonAction::bind(selection, &PlayerSelection::PlayLevel),
                         ButtonAction::bind(opener, &PanelOpener::Open)});
    ui.NextBtn = button(b, "Next Button", &canvas, {ButtonAction::bind(selection, &PlayerSelection::Next)});
    ui.PrevBtn =
        button(b, "Previous Button", &canvas, {ButtonAction::bind(selection, &PlayerSelection::Previous)});

    SceneObject& eye = b.object("Selection Camera");
    // Far enough that the ray (35 units) never reaches a model behind the turntable's middle.
    eye.set_position(Vec3{0.0f, 1.0f, -34.0f});
    auto& camera = eye.add_component<Camera>();
    camera.is_main = true;
    SceneObject& table = b.object("Turntable");
    auto& turntable = table.add_component<Playerselection_new>();
    turntable.cam = camera;
    turntable.platform_playerSelection = table;
    turntable.Playersnames = b.object("Hero Name", &canvas).add_component<TextLabel>();
    const char* tags[kHeroes] = {"One", "Two", "Three", "Four", "Five"};
    for (int k = 0; k < kHeroes; ++k) {
        // Hero k + 1 faces the camera while the turntable stands at yaw 72k.
        SceneObject& model = b.tagged("Hero Model " + std::to_string(k + 1), tags[k], &table);
        model.set_local_position(rotate(euler(0.0f, -kTurntableDegreesPerHero * static_cast<float>(k), 0.0f),
                                        Vec3{0.0f, 1.0f, -3.0f}));
        auto& collider = model.add_component<Collider>();
        collider.shape = ColliderShape::Sphere;
        collider.radius = 0.6f;
    }
    button(b, "Right Arrow", &canvas, {ButtonAction::bind(turntable, &Playerselection_new::Rightbtn)});
    button(b, "Left Arrow", &canvas, {ButtonAction::bind(turntable, &Playerselection_new::Leftbutn)});
}

}  // namespace

void register_normal_run_scenes(World& world) {
    world.register_scene("SplashScreen", build_splash);
    // The loading panel's enumeration calls the first scene "Splash".
    world.register_scene("Splash", build_splash);
    world.register_scene("MainMenu", build_main_menu);
    world.register_scene("LevelSelection", [](SceneBuilder& b) { build_level_selection(b); });
    world.register_scene("PlayerSelection", build_hero_selection);
    world.register_scene("GamePlay", [](SceneBuilder& b) {
        build_gameplay_scene(b, {.author = [](AuthoredGameplay& a) {
                                 add_loading_screen(a.builder, {.maxLoadingTime = kGameplayLoadingSeconds});
                             }});
    });
}

}  // namespace hero_city
