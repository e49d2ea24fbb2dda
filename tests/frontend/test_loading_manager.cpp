// The loading panel: its fill, the scene or panel at its end, its interstitial two seconds before the
// end, bad lengths, and a frozen time scale.
#include "frontend/loading_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "support/front_end_loading_fixture.h"

namespace hero_city {
namespace {

struct PanelOptions {
    float LoadingTime = 3.0f;
    all_Scen NextScen = all_Scen::LevelSelection;
    bool IsNextPanel = false;
    bool showAd_int = false;
};

/// A world with ads whose scene "Menu" holds the inactive panel "Panel" (bar "Panel Bar"), with
/// "Previous Panel" shown and "Next Panel" hidden. Every scene the panel may load is registered.
class PanelScene {
public:
    explicit PanelScene(PanelOptions options) {
        f.start_ads();
        // The names match the enumerators, so whichever target a test picks can load, and the
        // scene name then tells which one was taken.
        for (const char* name : {"Splash", "MainMenu", "LevelSelection", "PlayerSelection", "GamePlay"})
            f.world().register_scene(name, [name](SceneBuilder& b) { b.object(name); });
        f.load_scene("Menu", [options](SceneBuilder& b) {
            SceneObject& previous = b.object("Previous Panel");
            SceneObject& next = b.object("Next Panel");
            next.set_active(false);
            SceneObject& holder = b.object("Panel");
            auto& panel = holder.add_component<loadingManager>();
            panel.LoadingTime = options.LoadingTime;
            panel.NextScen = options.NextScen;
            panel.IsNextPanel = options.IsNextPanel;
            panel.NextPanal = next;
            panel.PreviousPanal = previous;
            panel.showAd_int = options.showAd_int;
            panel.loadingSlider = b.object("Panel Bar", &holder).add_component<Slider>();
            // The panel is switched off once its fields are set, so its fill begins when open
            // activates it and not when the scene loads.
            holder.set_active(false);
        });
    }

    void open() { f.test().find_any("Panel")->set_active(true); }
    loadingManager& panel() { return *f.test().find_any("Panel")->get_component<loadingManager>(); }
    float bar() { return f.test().find_any("Panel Bar")->get_component<Slider>()->value(); }
    bool shown(const char* name) {
        SceneObject* o = f.test().find_any(name);
        // Using active_in_hierarchy means that an object under a hidden parent counts as not
        // shown, whatever its own flag says.
        return o != nullptr && o->active_in_hierarchy();
    }

    FrontEndWorld f;
};

TEST(loadingManager, LoadsTheSceneNamedByItsEnumeratorWhenFull) {
    struct Case {
        all_Scen scene;
        const char* name;
    };
    const Case cases[] = {
        {all_Scen::Splash, "Splash"},
        {all_Scen::MainMenu, "MainMenu"},
        {all_Scen::LevelSelection, "LevelSelection"},
        {all_Scen::PlayerSelection, "PlayerSelection"},
        {all_Scen::GamePlay, "GamePlay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelScene s({.LoadingTime = 3.0f, .NextScen = c.scene});
        s.open();
        s.f.test().step_frames(1);
        EXPECT_EQ(s.bar(), 0.0f) << "the bar shows the time before the frame's advance";
        // Together with the first frame this makes 90 frames. The bar lags one frame behind, so it
        // shows 89 of 180, which is 0.5 less 1/180.
        s.f.test().step_seconds(1.5 - 1.0 / 60.0);
        EXPECT_NEAR(s.bar(), 0.5f - 1.0f / 180.0f, 1e-4f);
        // Another 90 frames complete the 180 of a three-second fill. The load has been requested,
        // but the old scene stays for one more frame.
        s.f.test().step_seconds(1.5);
        EXPECT_TRUE(s.panel().isLoading);
        EXPECT_EQ(s.f.world().scene_name(), "Menu");
        s.f.test().step_frames(1);
        EXPECT_EQ(s.f.world().scene_name(), c.name);
    }
}

TEST(loadingManager, SwitchesPanelsInsteadOfLoadingWhenAskedTo) {
    PanelScene s({.LoadingTime = 1.0f, .IsNextPanel = true});
    s.open();
    s.f.test().step_seconds(1.0 + 1.0 / 60.0);
    EXPECT_TRUE(s.shown("Next Panel"));
    EXPECT_FALSE(s.shown("Previous Panel"));
    EXPECT_FALSE(s.shown("Panel"));
    // The flag is set here although no scene is loaded, so it marks the end of the fill and not a
    // scene change.
    EXPECT_TRUE(s.panel().isLoading);
    // The extra frames would let a scene load made alongside the panel switch come through and
    // change the name.
    s.f.test().step_frames(5);
    EXPECT_EQ(s.f.world().scene_name(), "Menu");
}

TEST(loadingManager, TriesItsInterstitialTwoSecondsBeforeTheEnd) {
    struct Case {
        float LoadingTime;
        bool showAd_int;
        double shown_by;  ///< seconds after opening; below 0: never
        const char* why;
    };
    // The expected time is the length less two seconds: 5 gives 3, 2 gives 0, and 0.5 gives a time
    // before the start. The last two therefore fall due on the first frame, written as 1/60.
    const Case cases[] = {
        {5.0f, true, 3.0, "two seconds before a five-second fill"},
        {2.0f, true, 1.0 / 60.0, "a fill of two seconds tries on the first frame"},
        {0.5f, true, 1.0 / 60.0, "a shorter one too"},
        {5.0f, false, -1.0, "not asked for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PanelScene s(
            {.LoadingTime = c.LoadingTime, .NextScen = all_Scen::MainMenu, .showAd_int = c.showAd_int});
        s.open();
        // The threshold of two frames separates the case at 3 seconds from those at one frame
        // without comparing doubles for equality. In the late case 179 frames must show nothing
        // and the 180th must show the ad.
        if (c.shown_by > 2.0 / 60.0) {
            s.f.test().step_seconds(c.shown_by - 1.0 / 60.0);
            EXPECT_EQ(s.f.interstitials_shown(), 0);
            s.f.test().step_frames(1);
            EXPECT_EQ(s.f.interstitials_shown(), 1);
        } else if (c.shown_by > 0.0) {
            s.f.test().step_frames(1);
            EXPECT_EQ(s.f.interstitials_shown(), 1);
        } else {
            // The whole fill is played, so an interstitial at any point of it would be counted.
            s.f.test().step_seconds(c.LoadingTime);
            EXPECT_EQ(s.f.interstitials_shown(), 0);
        }
    }
}

TEST(loadingManager, ALengthOfZeroOrBelowEndsOnTheFirstFrame) {
    for (float length : {0.0f, -1.0f}) {
        SCOPED_TRACE(length);
        PanelScene s({.LoadingTime = length, .NextScen = all_Scen::GamePlay});
        s.open();
        s.f.test().step_frames(1);
        EXPECT_TRUE(s.panel().isLoading);
        // An ordinary fill shows 0 on its first frame, but a length of zero or below must show a
        // full bar at once, with no division by the length to spoil the value.
        EXPECT_EQ(s.bar(), 1.0f);
        s.f.test().step_frames(1);
        EXPECT_EQ(s.f.world().scene_name(), "GamePlay");
    }
}

TEST(loadingManager, AFrozenTimeScaleHoldsTheBarAndTheInterstitial) {
    PanelScene s({.LoadingTime = 5.0f, .NextScen = all_Scen::MainMenu, .showAd_int = true});
    s.open();
    s.f.test().step_seconds(1.0);
    s.f.test().context().time_scale = 0.0f;
    s.f.test().step_frames(1);  // the bar shows the time before a frame's advance
    const float held = s.bar();
    s.f.test().step_seconds(20.0);
    EXPECT_EQ(s.bar(), held);
    EXPECT_EQ(s.f.interstitials_shown(), 0);
    EXPECT_EQ(s.f.world().scene_name(), "Menu");
    s.f.test().context().time_scale = 1.0f;
    // One second ran before the freeze and two run after it, which makes the three seconds at
    // which a five-second fill tries its ad. Had the frozen 20 seconds counted, the ad would have
    // come earlier and failed the check above.
    s.f.test().step_seconds(2.0);
    EXPECT_EQ(s.f.interstitials_shown(), 1);
}

TEST(loadingManager, EachOpeningStartsOver) {
    PanelScene s({.LoadingTime = 2.0f, .IsNextPanel = true});
    s.open();
    s.f.test().step_seconds(2.5);
    ASSERT_TRUE(s.panel().isLoading);
    // The panel hid itself at the end of the first fill, so this activates it again.
    s.open();
    EXPECT_FALSE(s.panel().isLoading);
    // No frame has been stepped since the opening, so the time must be reset by the activation
    // itself.
    EXPECT_EQ(s.panel().CurrentTime, 0.0f);
    // This is half of the two-second fill. Time left over from the first run would have ended it
    // and hidden the panel already.
    s.f.test().step_seconds(1.0);
    EXPECT_TRUE(s.shown("Panel"));
}

TEST(loadingManager, MissingPanelsAreReportedAndTheRestIsDone) {
    PanelScene s({.LoadingTime = 0.5f, .IsNextPanel = true});
    // The reference is cleared while the panel is still inactive, so the gap is already there when
    // the fill begins.
    s.panel().NextPanal = nullptr;
    s.open();
    s.f.test().step_seconds(1.0);
    EXPECT_TRUE(s.f.test().logged("NextPanal has not been assigned in the inspector !"));
    // The missing panel is reported, but that must not cut the switch short: the previous panel
    // and the loading panel are still hidden.
    EXPECT_FALSE(s.shown("Previous Panel"));
    EXPECT_FALSE(s.shown("Panel"));
}

}  // namespace
}  // namespace hero_city
