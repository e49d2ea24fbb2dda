// The link provider: the rating link is the running application's store page, the other links go out
// as authored, and only store and web links reach the system.
#include "frontend/information_provider.h"

#include <gtest/gtest.h>

#include "menu_scene.h"

namespace hero_city {
namespace {

TEST(InformationProvider, TheRatingLinkIsTheStorePageOfTheRunningApplication) {
    struct AppCase {
        const char* application_id;
        const char* link;
    };
    const AppCase cases[] = {
        {"com.herocity.game", "market://details?id=com.herocity.game"},
        {"org.example.heroes2", "market://details?id=org.example.heroes2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.application_id);
        TestWorld w;
        // The id is set before the scene loads because the link is read straight after the load,
        // with no frame between. Two different ids show that the link follows the application and
        // is not a fixed text.
        headless_device(w.context()).set_application_id(c.application_id);
        w.load_scene("MainMenu", main_menu_scene());
        // The record is tested first because the next lines dereference it; a failed assertion
        // ends the test there instead of crashing.
        ASSERT_TRUE(InformationProvider::selectedAppInfo);
        EXPECT_EQ(InformationProvider::selectedAppInfo->rateUsLink, c.link);
        EXPECT_EQ(InformationProvider::selectedAppInfo->appName, "Hero City");
        ASSERT_TRUE(w.click("RateButton"));
        w.step_frames(1);
        // Comparing the whole list also catches a link opened twice by one click.
        EXPECT_EQ(headless_device(w.context()).opened_links(), std::vector<std::string>{c.link});
    }
}

TEST(InformationProvider, TheMenuOpensTheAuthoredLinksUnchanged) {
    TestWorld w;
    w.load_scene("MainMenu", main_menu_scene());
    ASSERT_TRUE(w.click("MoreGamesButton"));
    ASSERT_TRUE(w.click("PrivacyButton"));
    w.step_frames(1);
    EXPECT_EQ(headless_device(w.context()).opened_links(),
              (std::vector<std::string>{kMoreGamesLink, kPrivacyLink}));
}

TEST(InformationProvider, ALinkOfAnotherSchemeIsRefusedWithAWarning) {
    TestWorld w;
    w.load_scene("MainMenu", main_menu_scene({.more_games = "file:///etc/passwd", .privacy = ""}));
    ASSERT_TRUE(w.click("MoreGamesButton"));
    ASSERT_TRUE(w.click("PrivacyButton"));
    w.step_frames(1);
    HeadlessDevice& device = headless_device(w.context());
    EXPECT_TRUE(device.opened_links().empty());
    // Refused links are kept in click order, and each brings one warning, so two clicks must leave
    // two entries and two warnings.
    EXPECT_EQ(device.refused_links(), (std::vector<std::string>{"file:///etc/passwd", ""}));
    EXPECT_EQ(w.log_texts(LogLevel::Warning).size(), 2u);
}

TEST(InformationProvider, ALinkBeforeAnyProviderIsAnErrorAndOpensNothing) {
    // No scene is loaded, so no provider exists. The record is static and an earlier test may have
    // set it, so this test depends on a new TestWorld starting without one.
    TestWorld w;
    InformationProvider::OpenRateUs();
    InformationProvider::OpenMoreFun();
    InformationProvider::OpenPrivacyPolicy();
    EXPECT_TRUE(headless_device(w.context()).opened_links().empty());
    // Adjacent string literals join, so this list holds three messages and not six. The exact
    // comparison fixes their order and requires one error for each call.
    EXPECT_EQ(
        w.log_texts(LogLevel::Error),
        (std::vector<std::string>{
            "No InformationProvider has started before the rate us link was opened; put one in a front-end "
            "scene in the inspector !",
            "No InformationProvider has started before the more games link was opened; put one in a "
            "front-end scene in the inspector !",
            "No InformationProvider has started before the privacy policy link was opened; put one in a "
            "front-end scene in the inspector !"}));
}

TEST(InformationProvider, TheRecordStaysInUseAfterItsSceneHasGone) {
    TestWorld w;
    w.load_scene("MainMenu", main_menu_scene());
    // The new scene holds neither the provider nor the menu's buttons, so the link is opened
    // through the static call. It can succeed only if the record does not depend on the object
    // that supplied it.
    w.load_scene("Elsewhere", [](SceneBuilder& b) { b.object("Nothing"); });
    InformationProvider::OpenPrivacyPolicy();
    EXPECT_EQ(headless_device(w.context()).opened_links(), std::vector<std::string>{kPrivacyLink});
}

}  // namespace
}  // namespace hero_city
