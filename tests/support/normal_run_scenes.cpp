// The run's scenes. The splash waits through a loading panel; the main menu's play and hero
// selection's Play are small stand-ins that do what those buttons do, until the menus' own scripts
// are part of these scenes.
#include "support/normal_run_scenes.h"

#include "ads/ad_manager.h"
#include "frontend/loading_manager.h"
#include "level/game_manager.h"
#include "platform/core/scene_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "support/front_end_loading_fixture.h"
#include "support/gameplay_fixture.h"

namespace hero_city {

namespace {

constexpr float kSplashSeconds = 2.0f;
constexpr float kHeroPanelSeconds = 3.0f;
constexpr float kGameplayLoadingSeconds = 4.0f;

/// The main menu's play: loads its next scene at once.
class MenuPlayStandIn final : public Component {
public:
    std::string NextScene;
    void PlayBtn() { world().load_scene(NextScene); }
};

/// Hero selection's Play: stores the hero in view, then opens the loading panel.
class HeroPlayStandIn final : public Component {
public:
    int hero = 1;
    WeakRef<SceneObject> LoadingScreen;
    void PlayLevel() {
        GameManager::Instance().SessionStatus = 1;
        GameManager::Instance().CurrentPlayer = hero;
        if (SceneObject* panel = LoadingScreen.get()) panel->set_active(true);
    }
};

loadingManager& add_panel(SceneBuilder& b, const char* name, float seconds, all_Scen next) {
    SceneObject& holder = b.object(name);
    auto& panel = holder.add_component<loadingManager>();
    panel.LoadingTime = seconds;
    panel.NextScen = next;
    panel.loadingSlider = b.object(std::string(name) + " Bar", &holder).add_component<Slider>();
    return panel;
}

void build_splash(SceneBuilder& b) {
    auto& manager = b.object("Ads Manager").add_component<Quorvane::AdManager>();
    manager.android_AppID = "test-app";
    manager.Android_arrayOfBannerID = {{Quorvane::BannerAdType::MEDIUM_RECTANGLE, "test-mrec"}};
    manager.Android_arrayOfInterstitialID = {"test-inter"};
    add_panel(b, "Splash Wait", kSplashSeconds, all_Scen::MainMenu);
}

void build_main_menu(SceneBuilder& b) {
    auto& play = b.object("Main Menu").add_component<MenuPlayStandIn>();
    play.NextScene = "LevelSelection";
    b.object("Play Button")
        .add_component<Button>()
        .onClick.push_back(ButtonAction::bind(play, &MenuPlayStandIn::PlayBtn));
}

void build_hero_selection(SceneBuilder& b) {
    auto& play = b.object("Hero Selection").add_component<HeroPlayStandIn>();
    loadingManager& panel = add_panel(b, "Hero Loading", kHeroPanelSeconds, all_Scen::GamePlay);
    panel.object().set_active(false);
    play.LoadingScreen = panel.object();
    b.object("Play Button")
        .add_component<Button>()
        .onClick.push_back(ButtonAction::bind(play, &HeroPlayStandIn::PlayLevel));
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
