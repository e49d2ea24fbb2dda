// The loading screen: registration, the bar's timeline with its ads, the interstitial on every second
// screen across scene loads, targets, bad lengths and names, and the level controller leaving through it.
#include "frontend/fake_loading_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "level/game_controller.h"
#include "level/game_manager.h"
#include "support/front_end_loading_fixture.h"
#include "support/gameplay_fixture.h"

namespace hero_city {
namespace {

using Outcome = ScriptedAdsSdk::Outcome;

/// A world with ads and two scenes, "Street" and "Harbour", each holding a loading screen.
class TwoScenes {
public:
    /// `script` tells the ads SDK what to do before the ad manager starts.
    explicit TwoScenes(LoadingScreenOptions options = {}, std::function<void(ScriptedAdsSdk&)> script = {})
        : options_(options) {
        // An empty std::function converts to false, so a world built without a script skips this.
        // It runs ahead of start_ads, so the outcomes are in place before the ad manager can ask
        // for its first ad.
        if (script) script(f.sdk());
        f.start_ads();
        // Harbour is only registered here, while Street is loaded at once below. Both builders
        // capture this and read options_ when they run, so each load builds a new screen from the
        // same options, and the object must stay at its address while scenes can still load.
        f.world().register_scene("Harbour", [this](SceneBuilder& b) {
            b.object("Harbour");
            add_loading_screen(b, options_);
        });
        f.load_scene("Street", [this](SceneBuilder& b) {
            b.object("Street");
            add_loading_screen(b, options_);
        });
    }

    FakeLoadingScript& screen() {
        // find_any also returns inactive objects, which matters because the screen is hidden for
        // much of a test; screen_shown uses find, which passes over them. The result is
        // dereferenced unchecked, so call this only while the current scene holds a loading
        // screen.
        SceneObject* o = f.test().find_any("Loading Screen");
        return *o->get_component<FakeLoadingScript>();
    }
    bool screen_shown() { return f.test().find("Loading Screen") != nullptr; }
    float bar() { return f.test().find_any("Loading Bar")->get_component<Slider>()->value(); }
    /// Steps until the scene changes (at most `limit` seconds); the seconds it took.
    double seconds_until_scene(const std::string& name, double limit = 30.0) {
        int frames = 0;
        // The world steps 60 frames a second, so the default limit of 30 seconds is 1800 frames.
        // If the scene never arrives the loop still ends and the limit is returned, which fails
        // the callers' upper bounds, such as 5 seconds, instead of hanging the run.
        while (f.world().scene_name() != name && frames < static_cast<int>(limit * 60.0)) {
            f.test().step_frames(1);
            ++frames;
        }
        return frames / 60.0;
    }

    FrontEndWorld f;

private:
    LoadingScreenOptions options_;
};

TEST(FakeLoadingScript, RegistersHiddenWithoutShowingOrHiding) {
    TwoScenes s;
    EXPECT_FALSE(s.screen_shown());
    EXPECT_EQ(FakeLoadingScript::instance(), &s.screen());
    EXPECT_EQ(FakeLoadingScript::sceneNameToLoad(), "");
    EXPECT_EQ(FakeLoadingScript::adCount(), 0);
    EXPECT_FALSE(s.f.medium_rectangle_shown());
    // Ten seconds is longer than the default four-second fill, so a hidden screen that was running
    // by mistake would have reached its end by now.
    s.f.test().step_seconds(10.0);
    EXPECT_EQ(s.f.world().scene_name(), "Street");
}

TEST(FakeLoadingScript, FourSecondTimelineWithTheAdManagersBanner) {
    TwoScenes s;
    FakeLoadingScript::LoadScene("Harbour");
    EXPECT_TRUE(s.screen_shown());
    EXPECT_EQ(FakeLoadingScript::sceneNameToLoad(), "Harbour");
    EXPECT_TRUE(s.f.medium_rectangle_shown()) << "the medium rectangle goes up with the screen";

    // One frame short of 3 s is 179 frames. The bar then stands at 179/240 of the four seconds,
    // which is 0.75 less one frame's share of 1/240.
    s.f.test().step_seconds(3.0 - 1.0 / 60.0);
    EXPECT_EQ(FakeLoadingScript::adCount(), 0);
    EXPECT_NEAR(s.bar(), 0.75f - 1.0f / 240.0f, 1e-4f);
    // Two frames instead of one pass the 3 s mark with a frame to spare, so rounding in the frame
    // times cannot decide the result.
    s.f.test().step_frames(2);
    EXPECT_EQ(FakeLoadingScript::adCount(), 1) << "the three-quarter point at 3 s";
    EXPECT_EQ(s.f.interstitials_shown(), 0) << "the first screen of the process shows none";

    // These 54 frames bring the total to 235, about 3.92 s. That is past the 3.6 s at which a
    // placeholder would go, yet the bar is not full.
    s.f.test().step_seconds(0.9);
    // Without a placeholder the ad manager's banner stays until the screen goes.
    EXPECT_TRUE(s.f.medium_rectangle_shown());
    s.f.test().step_frames(5);
    EXPECT_TRUE(s.screen().stop) << "the bar is full at 4 s";
    // The mid-fill check allows a tolerance but this one is exact, so a full bar has to end on 1
    // itself and not merely close to it.
    EXPECT_EQ(s.bar(), 1.0f);
    EXPECT_EQ(s.f.world().scene_name(), "Street") << "the screen stays up until the new scene replaces it";
    // The load asked for when the bar fills lands one frame later, which is why the checks above
    // still find Street and those below find Harbour.
    s.f.test().step_frames(1);
    EXPECT_EQ(s.f.world().scene_name(), "Harbour");
    EXPECT_FALSE(s.f.medium_rectangle_shown()) << "hidden with the old screen";
    EXPECT_EQ(FakeLoadingScript::sceneNameToLoad(), "") << "cleared when the old screen went";
    EXPECT_FALSE(s.screen_shown()) << "the new scene's screen is registered and hidden";
}

TEST(FakeLoadingScript, APlaceholderStandsForTheAdAndGoesAtNinetyPercent) {
    TwoScenes s({.placeholder = true});
    FakeLoadingScript::LoadScene("Harbour");
    // The pointer belongs to Street's objects, so it may be used only until the scene changes. The
    // test ends at about 3.62 s of a four-second fill, and its last check confirms that Street is
    // still there.
    SceneObject* placeholder = s.f.test().find_any("MR Placeholder");
    EXPECT_TRUE(placeholder->active_in_hierarchy());
    EXPECT_FALSE(s.f.medium_rectangle_shown()) << "the placeholder is shown instead of the manager's banner";
    s.f.test().step_seconds(3.6 - 1.0 / 60.0);
    EXPECT_TRUE(placeholder->active_self());
    s.f.test().step_frames(2);
    // active_self reads the placeholder's own flag. Its screen is still up at this point, so the
    // placeholder must have been switched off itself and not just hidden with its parent.
    EXPECT_FALSE(placeholder->active_self()) << "hidden at 3.6 s";
    EXPECT_EQ(s.f.world().scene_name(), "Street");
}

TEST(FakeLoadingScript, TheInterstitialIsTriedOnEverySecondScreenAcrossSceneLoads) {
    struct Case {
        bool available_on_second;
        std::vector<int> shown_after_each;  ///< interstitials shown after screens 1 to 4
        const char* why;
    };
    // The counts are running totals. In the second case the ad is missing on screen 2, the count
    // still moves on to 2, screen 3 is odd and does not try, and screen 4 shows the first one: 0,
    // 0, 0, 1.
    const Case cases[] = {
        {true, {0, 1, 1, 2}, "the 2nd and 4th screens show one"},
        {false, {0, 0, 0, 1}, "a screen without an ad still counts, so the 4th is the next to try"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A hanging load stays pending until the test finishes it, so the second screen finds no
        // interstitial ready. Capturing the case by reference is fine because the script runs
        // inside the constructor.
        TwoScenes s({}, [&c](ScriptedAdsSdk& sdk) {
            if (!c.available_on_second) sdk.script_loads("test-inter", {Outcome::Hang});
        });
        const char* targets[] = {"Harbour", "Street", "Harbour", "Street"};
        for (int screen = 0; screen < 4; ++screen) {
            SCOPED_TRACE(screen + 1);
            // The pending load is completed only after the third screen has gone. The fourth then
            // has an ad ready, and the zero expected after screen 3 cannot be spoiled by an early
            // finish.
            if (screen == 3 && !c.available_on_second)
                for (AdHandle ad : s.f.sdk().hanging_loads())
                    s.f.sdk().finish_load(ad, Outcome::Succeed);
            FakeLoadingScript::LoadScene(targets[screen]);
            EXPECT_LT(s.seconds_until_scene(targets[screen]), 5.0);
            s.f.test().step_frames(2);  // the closed interstitial loads again
            // The count is static and has to survive the scene change after each screen. It must
            // also begin at zero for each new TwoScenes, or the second case would not read 1 after
            // its first screen.
            EXPECT_EQ(FakeLoadingScript::adCount(), screen + 1);
            EXPECT_EQ(s.f.interstitials_shown(), c.shown_after_each[static_cast<std::size_t>(screen)]);
        }
    }
}

TEST(FakeLoadingScript, ASecondCallWhileFillingOnlyChangesTheTarget) {
    TwoScenes s;
    s.f.world().register_scene("Docks", [](SceneBuilder& b) { b.object("Docks"); });
    FakeLoadingScript::LoadScene("Harbour");
    s.f.test().step_seconds(2.0);
    // No frame is stepped between this reading and the check after the second call, so exact
    // equality holds unless the call itself touches the timer. A restart would put it back to four
    // seconds.
    const float remaining = s.screen().remainingTime;
    FakeLoadingScript::LoadScene("Docks");
    EXPECT_EQ(s.screen().remainingTime, remaining) << "the bar is not restarted";
    // Two of the four seconds are left, plus one frame for the load to land. The tolerance of two
    // frames absorbs rounding, while a restarted bar would need about four seconds.
    EXPECT_NEAR(s.seconds_until_scene("Docks"), 2.0 + 1.0 / 60.0, 2.0 / 60.0);
}

TEST(FakeLoadingScript, ACallOnceTheBarIsFullLoadsTheNewTargetInstead) {
    TwoScenes s({.maxLoadingTime = 1.0f});
    s.f.world().background_load_frames = 30;  // a slow load, still under way when the call comes
    s.f.world().register_scene("Docks", [](SceneBuilder& b) { b.object("Docks"); });
    FakeLoadingScript::LoadScene("Harbour");
    // This is 61 frames for a 60-frame fill. The assertion that follows stops the test if the bar
    // is not full, since the call would then be the mid-fill case tested above.
    s.f.test().step_seconds(1.0 + 1.0 / 60.0);
    ASSERT_TRUE(s.screen().stop);
    FakeLoadingScript::LoadScene("Docks");
    // The slow load takes 30 frames, half a second. Refilling the one-second bar first would take
    // longer than the bound, so the new target has to be loaded directly.
    EXPECT_LT(s.seconds_until_scene("Docks", 2.0), 1.0);
}

TEST(FakeLoadingScript, AScreenShownWithoutATargetPlaysAndHidesItself) {
    TwoScenes s;
    // Activating the object directly bypasses LoadScene, so the bar plays with no target set. At
    // its end the screen then has nothing to load and must hide itself.
    s.f.test().find_any("Loading Screen")->set_active(true);
    EXPECT_TRUE(s.f.medium_rectangle_shown());
    s.f.test().step_seconds(4.0 + 1.0 / 60.0);
    EXPECT_FALSE(s.screen_shown());
    EXPECT_FALSE(s.f.medium_rectangle_shown()) << "the banner goes with the screen";
    EXPECT_EQ(FakeLoadingScript::adCount(), 1);
    // The extra frames give a scene load requested by mistake time to land before the name is
    // checked.
    s.f.test().step_frames(5);
    EXPECT_EQ(s.f.world().scene_name(), "Street");
}

TEST(FakeLoadingScript, AFrozenTimeScaleHoldsTheBar) {
    TwoScenes s;
    FakeLoadingScript::LoadScene("Harbour");
    s.f.test().step_seconds(1.0);
    const float held = s.bar();
    // The scale is frozen after the call. A freeze from before a level is left does not hold the
    // bar, as the navigation test further down shows, so the order matters here.
    s.f.test().context().time_scale = 0.0f;
    s.f.test().step_seconds(10.0);
    EXPECT_EQ(s.bar(), held);
    EXPECT_EQ(s.f.world().scene_name(), "Street");
}

TEST(FakeLoadingScript, ALengthOfZeroOrBelowFinishesOnTheFirstFrame) {
    for (float length : {0.0f, -2.0f}) {
        SCOPED_TRACE(length);
        TwoScenes s({.maxLoadingTime = length});
        FakeLoadingScript::LoadScene("Harbour");
        // With no length to fill, the three-quarter point and the full bar both fall in this
        // frame. The screen must still be counted, and the bar must read 1 although there is no
        // positive length to divide by.
        s.f.test().step_frames(1);
        EXPECT_EQ(s.bar(), 1.0f);
        EXPECT_EQ(FakeLoadingScript::adCount(), 1);
        s.f.test().step_frames(1);
        EXPECT_EQ(s.f.world().scene_name(), "Harbour");
    }
}

TEST(FakeLoadingScript, EveryBackgroundOfTheListIsDrawn) {
    TwoScenes s;
    std::set<std::string> seen;
    // If the three backgrounds are equally likely, the chance that 60 showings miss one is below
    // one in a billion. No frame is stepped, so the picture must be chosen as the screen is
    // activated, and the exact set comparison also rejects a name outside the list.
    for (int showing = 0; showing < 60; ++showing) {
        s.f.test().find_any("Loading Screen")->set_active(true);
        seen.insert(s.f.test().find_any("Loading Background")->get_component<Image>()->sprite->name);
        s.f.test().find_any("Loading Screen")->set_active(false);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Sky Bg", "City Bg", "Night Bg"}));
}

TEST(FakeLoadingScript, AnUnknownSceneIsRefusedAndShowsNoScreen) {
    TwoScenes s;
    FakeLoadingScript::LoadScene("Atlantis");
    EXPECT_TRUE(s.f.test().logged("Scene 'Atlantis' is not registered; no loading screen shown"));
    EXPECT_FALSE(s.screen_shown());
    EXPECT_EQ(FakeLoadingScript::sceneNameToLoad(), "");

    // The second half repeats the refusal while a screen is running. The bad name must neither
    // replace the stored target nor stop the bar, so Harbour still arrives within its normal time.
    FakeLoadingScript::LoadScene("Harbour");
    FakeLoadingScript::LoadScene("Atlantis");
    EXPECT_EQ(FakeLoadingScript::sceneNameToLoad(), "Harbour") << "the good target stays";
    EXPECT_LT(s.seconds_until_scene("Harbour"), 5.0);
}

TEST(FakeLoadingScript, WithoutALoadingScreenTheSceneLoadsAtOnceWithAWarning) {
    FrontEndWorld f;
    f.world().register_scene("Harbour", [](SceneBuilder& b) { b.object("Harbour"); });
    f.load_scene("Bare", [](SceneBuilder& b) { b.object("Bare"); });
    FakeLoadingScript::LoadScene("Harbour");
    EXPECT_TRUE(f.test().logged("No loading screen in scene Bare; loading Harbour at once"));
    // A single frame is enough because there is no bar to fill; only the load itself has to land.
    f.test().step_frames(1);
    EXPECT_EQ(f.world().scene_name(), "Harbour");
}

// --- the level controller leaving through the gameplay scene's loading screen -----------------

GameplayOptions with_loading_screen(float seconds) {
    // The length is captured by value because the author function is called after this function
    // has returned, when the fixture builds its scene.
    return {.level = 1, .hero = 1, .author = [seconds](AuthoredGameplay& a) {
                add_loading_screen(a.builder, {.maxLoadingTime = seconds});
            }};
}

TEST(FakeLoadingScriptNavigation, RetryNextLevelAndMainMenuGoThroughTheScreen) {
    for (const LevelExit& c : kLevelExits) {
        SCOPED_TRACE(c.scene);
        GameplayFixture g(with_loading_screen(4.0f));
        // The address is kept only for comparison. The controller goes with its scene, so this
        // pointer must not be dereferenced once the new scene has loaded.
        const GameController* before = &g.controller();
        g.test().context().time_scale = 0.0f;  // left from the pause panel
        (g.controller().*c.action)();
        EXPECT_TRUE(g.shown("Loading Screen"));
        EXPECT_EQ(FakeLoadingScript::sceneNameToLoad(), c.scene);
        // A bar held at time scale zero would never fill, so leaving the level must set time
        // running again. After four seconds the bar is full, and the two frames below let the load
        // land.
        g.step_seconds(4.0);
        EXPECT_EQ(&g.controller(), before) << "the level stays until the bar is full";
        g.step_frames(2);
        EXPECT_EQ(g.world().scene_name(), c.scene);
        if (std::string(c.scene) == "GamePlay") {
            EXPECT_FALSE(g.controller().TimerPaused) << "a fresh level controller";
            EXPECT_EQ(g.controller().currentLevel, 1);
        }
    }
}

TEST(FakeLoadingScriptNavigation, TheCountdownCannotLoseTheLevelBehindTheScreen) {
    GameplayFixture g(with_loading_screen(30.0f));  // longer than level 1's 20-second countdown
    g.controller().MainMenu();
    // Twenty-five seconds lies between the two lengths: a countdown still running would have
    // expired five seconds ago, while the screen has five seconds to go and keeps the level loaded
    // for the checks.
    g.step_seconds(25.0);
    EXPECT_EQ(g.game().GameStatus, "");
    EXPECT_FALSE(g.controller().level_decided());
    EXPECT_FALSE(g.shown("LevelFailed"));
}

}  // namespace
}  // namespace hero_city
