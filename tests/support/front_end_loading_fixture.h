// Scenes of the front end's loading path built the way their author would: loading screens, the level
// selection scene with its cards, arrows and loading panel, and a world with the scripted ads SDK.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_records.h"
#include "frontend/fake_loading_script.h"
#include "frontend/level_selection.h"
#include "frontend/level_selection_new.h"
#include "frontend/loading_manager.h"
#include "platform/core/scene_builder.h"
#include "platform/headless/scripted_ads_sdk.h"
#include "support/test_world.h"

namespace hero_city {

struct LoadingScreenOptions {
    float maxLoadingTime = 4.0f;
    std::vector<std::string> backgrounds{"Sky Bg", "City Bg", "Night Bg"};
    bool placeholder = false;  ///< a "MR Placeholder" object stands for the ad
};

/// "Loading Screen" (the script, active so it registers) with "Loading Background" (an image showing
/// "Author Bg"), "Loading Bar" (a slider) and, if asked, "MR Placeholder" under it.
FakeLoadingScript& add_loading_screen(SceneBuilder& b, const LoadingScreenOptions& options = {});

struct LevelSelectionOptions {
    bool Locked = true;
    int PlayableLevels = 12;
    int cards = 12;              ///< cards, buttons, locks and pictures made; the lists hold them all
    float panel_seconds = 3.0f;  ///< the loading panel's LoadingTime
    /// Broken variants: runs once the scene is built, before it wakes.
    std::function<void(LevelSelection&, LevelSelection_new&)> author{};
};

/// The scene "LevelSelection": "Level Selection" holds `LevelSelection` and `LevelSelection_new`
/// (in that order). Card i (from 1) is "Level Card i" holding "Level Button i" (PlayLevel(i), then the
/// loading overlay), "Level Lock i" and the image "Level Picture i"; cards 4 and up start hidden.
/// "Left Arrow" and "Right Arrow" turn pages, "Back Button" goes to "MainMenu". "Level Loading" is the
/// overlay: a `loadingManager` to "PlayerSelection" with "Level Loading Bar" and five "Level Dot i".
void build_level_selection(SceneBuilder& b, const LevelSelectionOptions& options = {});

/// A test world with the scripted ads SDK, online, and an ad manager on a surviving object ("Ads
/// Manager") whose pools hold one medium rectangle ("test-mrec") and one interstitial
/// ("test-inter"). Counts every interstitial shown, and closes it at once so it loads again.
class FrontEndWorld {
public:
    explicit FrontEndWorld(TestServiceOptions options = {});

    TestWorld& test() { return test_; }
    World& world() { return test_.world(); }
    ScriptedAdsSdk& sdk() { return *sdk_; }

    /// Builds scene "Boot" with the ad manager and steps until the pools are loaded.
    void start_ads();
    /// Registers `name`, loads it and steps the frame that builds it.
    void load_scene(const std::string& name, SceneBuildFunction build) {
        test_.load_scene(name, std::move(build));
    }

    int interstitials_shown() const { return *interstitials_shown_; }
    /// The medium rectangle's banner view is on screen.
    bool medium_rectangle_shown() const;

private:
    TestWorld test_;
    std::shared_ptr<ScriptedAdsSdk> sdk_;
    std::shared_ptr<int> interstitials_shown_ = std::make_shared<int>(0);
};

}  // namespace hero_city
