// The splash and main-menu scenes built as their authors would, with the link provider and the
// menu's buttons wired, for tests that click through them.
#pragma once
#include <string>

#include "frontend/information_provider.h"
#include "frontend/main_menu.h"
#include "frontend/splash_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_switch.h"
#include "support/test_world.h"

namespace hero_city {

/// Links the author entered; the rating link is replaced when the provider starts.
inline constexpr const char* kAuthoredRateLink = "https://author.example/rate-us";
inline constexpr const char* kMoreGamesLink = "https://play.example/store/apps/dev?id=42";
inline constexpr const char* kPrivacyLink = "http://author.example/privacy.html";

struct MenuLinks {
    std::string more_games = kMoreGamesLink;
    std::string privacy = kPrivacyLink;
};

/// "MainMenu": the menu on "MenuController", its panels "HelpScreen" and "ExitDialogue" (with the
/// buttons "ExitYes" and "ExitNo"), the buttons "PlayButton", "RateButton", "MoreGamesButton",
/// "PrivacyButton", "ResetButton", and the link provider on "InformationProvider".
inline SceneBuildFunction main_menu_scene(MenuLinks links = {}) {
    return [links](SceneBuilder& b) {
        auto& provider = b.object("InformationProvider").add_component<InformationProvider>();
        provider.androidAppInfo.appName = "Hero City";
        provider.androidAppInfo.rateUsLink = kAuthoredRateLink;
        provider.androidAppInfo.moreFunLink = links.more_games;
        provider.androidAppInfo.privacyPolicyLink = links.privacy;
        provider.iOSAppInfo.moreFunLink = "https://ios.example/never-read";

        SceneObject& controller = b.object("MenuController");
        auto& menu = controller.add_component<MainMenu>();
        menu.NextScene = Scenes::LevelSelection;
        SceneObject& canvas = b.object("Canvas");
        SceneObject& help = b.object("HelpScreen", &canvas);
        SceneObject& exit = b.object("ExitDialogue", &canvas);
        menu.HelpScreen = &help;
        menu.ExitDialogue = &exit;
        auto& closer = controller.add_component<PanelSwitch>();
        closer.panel = &exit;

        auto button = [&b, &canvas](const char* name, SceneObject* parent = nullptr) -> Button& {
            return b.object(name, parent != nullptr ? parent : &canvas).add_component<Button>();
        };
        button("PlayButton").onClick = {ButtonAction::bind(menu, &MainMenu::PlayBtn)};
        button("RateButton").onClick = {ButtonAction::bind(menu, &MainMenu::ShowRateUs)};
        button("MoreGamesButton").onClick = {ButtonAction::bind(menu, &MainMenu::MoreFunBtn)};
        button("PrivacyButton").onClick = {ButtonAction::bind(menu, &MainMenu::Privacy)};
        button("ResetButton").onClick = {ButtonAction::bind(menu, &MainMenu::ResetSaveData)};
        button("ExitYes", &exit).onClick = {ButtonAction::bind(menu, &MainMenu::Exit)};
        button("ExitNo", &exit).onClick = {ButtonAction::bind(closer, &PanelSwitch::close)};
    };
}

/// "SplashScreen": the splash on "Splash", waiting `wait_seconds` before loading the main menu.
inline SceneBuildFunction splash_scene(float wait_seconds) {
    return [wait_seconds](SceneBuilder& b) {
        auto& splash = b.object("Splash").add_component<SplashScreen>();
        splash.NextScene = Scenes::MainMenu;
        splash.WaitTime = wait_seconds;
    };
}

}  // namespace hero_city
