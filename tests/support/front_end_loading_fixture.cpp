// The loading path's scenes and the ads world they run in.
#include "support/front_end_loading_fixture.h"

#include "ads/ad_manager.h"
#include "ads/banner_object.h"
#include "frontend/loading_dots.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace hero_city {

namespace {

// Builds the loading screen and level selection scenes, and runs a world whose scripted ads SDK
// reports what it shows. The two scene builders create objects and wire the components' public
// fields to them, as references set in an editor would be. FrontEndWorld installs the SDK and its
// listener first; start_ads then loads the ad manager, whose banner medium_rectangle_shown looks
// up in the same SDK.
PictureRef picture(const std::string& name) { return std::make_shared<const Picture>(Picture{name}); }

// Actions are stored in the order given, and a null parent makes the button a scene root.
SceneObject& button(SceneBuilder& b, const std::string& name, SceneObject* parent,
                    std::vector<ButtonAction> actions) {
    SceneObject& o = b.object(name, parent);
    o.add_component<Button>().onClick = std::move(actions);
    return o;
}

}  // namespace

FakeLoadingScript& add_loading_screen(SceneBuilder& b, const LoadingScreenOptions& options) {
    SceneObject& screen = b.object("Loading Screen");
    auto& script = screen.add_component<FakeLoadingScript>();
    script.maxLoadingTime = options.maxLoadingTime;
    auto& background = b.object("Loading Background", &screen).add_component<Image>();
    background.sprite = picture("Author Bg");
    // The script refers to the same image component that already shows "Author Bg"; the pictures
    // it may choose from are listed separately.
    script.bgImage = background;
    for (const std::string& name : options.backgrounds)
        script.arrayOfBg.push_back(picture(name));
    script.loadingSlider = b.object("Loading Bar", &screen).add_component<Slider>();
    // Without the option the script's banner field keeps its default, and no placeholder object
    // exists in the scene.
    if (options.placeholder) script.mr_bannerObject = b.object("MR Placeholder", &screen);
    return script;
}

void build_level_selection(SceneBuilder& b, const LevelSelectionOptions& options) {
    SceneObject& holder = b.object("Level Selection");
    auto& selection = holder.add_component<LevelSelection>();
    auto& pages = holder.add_component<LevelSelection_new>();
    selection.Locked = options.Locked;
    selection.PlayableLevels = options.PlayableLevels;
    selection.PreviousScene = Scenes::MainMenu;

    SceneObject& overlay = b.object("Level Loading");
    auto& panel = overlay.add_component<loadingManager>();
    panel.LoadingTime = options.panel_seconds;
    panel.NextScen = all_Scen::PlayerSelection;
    auto& bar = b.object("Level Loading Bar", &overlay).add_component<Slider>();
    panel.loadingSlider = bar;
    // Selection and panel share one overlay and one slider, so both components act on the same
    // objects.
    selection.LoadingScreen = overlay;
    selection.FillBar = bar;
    auto& dots = overlay.add_component<loadingDots>();
    // Dots are numbered from 1 and listed in that order.
    for (int i = 1; i <= 5; ++i)
        dots.AllDots.push_back(b.object("Level Dot " + std::to_string(i), &overlay));

    for (int i = 1; i <= options.cards; ++i) {
        const std::string n = std::to_string(i);
        SceneObject& card = b.object("Level Card " + n);
        // PlayLevel receives the card number, from 1, and is bound ahead of OpenLoadingScreen.
        // Card 3's button therefore carries PlayLevel(3) followed by the overlay action.
        SceneObject& level_button =
            button(b, "Level Button " + n, &card,
                   {ButtonAction::bind(selection, &LevelSelection::PlayLevel, i),
                    ButtonAction::bind(selection, &LevelSelection::OpenLoadingScreen)});
        // The button, lock, picture and card lists grow together, so index i - 1 in each belongs
        // to card i.
        selection.LevelButtons.push_back(level_button.get_component<Button>());
        selection.alllevelsLocks.push_back(b.object("Level Lock " + n, &card));
        selection.alllevelsimg.push_back(b.object("Level Picture " + n, &card).add_component<Image>());
        pages.allLevelCards.push_back(card);
        // Only the first page starts active, and the cards of later pages are built inactive.
        card.set_active(i <= LevelSelection_new::kCardsPerPage);
    }
    pages.Leftbtn =
        button(b, "Left Arrow", nullptr, {ButtonAction::bind(pages, &LevelSelection_new::LeftClick)});
    pages.Rightbtn =
        button(b, "Right Arrow", nullptr, {ButtonAction::bind(pages, &LevelSelection_new::RightClick)});
    button(b, "Back Button", nullptr, {ButtonAction::bind(selection, &LevelSelection::BackBtn)});
    // The hook runs last, when every list and arrow is filled in, so it can remove or replace any
    // of them.
    if (options.author) options.author(selection, pages);
}

// The SDK is created from the test world's queue and device, so test_ has to be declared before
// sdk_ in the class.
FrontEndWorld::FrontEndWorld(TestServiceOptions options)
    : test_(std::move(options)),
      sdk_(ScriptedAdsSdk::create(test_.context().main_thread_queue(), test_.context().device())) {
    AdsSdk::install(sdk_);
    headless_device(test_.context()).set_reachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // The SDK stores this listener; a strong pointer captured here would make the SDK own itself
    // and never be freed.
    std::weak_ptr<ScriptedAdsSdk> sdk = sdk_;
    // The listener shares the counter rather than capturing the world object, so it stays valid
    // however long the SDK lives.
    std::shared_ptr<int> shown = interstitials_shown_;
    sdk_->set_activity_listener([sdk, shown](const AdActivity& activity) {
        if (activity.kind != AdActivity::Kind::Shown || activity.ad == nullptr) return;
        if (activity.ad->kind != AdKind::Interstitial) return;
        ++*shown;
        // The count rises before the close is fired, so whatever reacts to the close already sees
        // the new total.
        if (auto live = sdk.lock()) live->fire(activity.ad->handle, AdEvent::Kind::Closed);
    });
}

// Each pool gets a single test id, so the first banner is the medium rectangle that
// medium_rectangle_shown examines.
void FrontEndWorld::start_ads() {
    test_.load_scene("Boot", [](SceneBuilder& b) {
        auto& manager = b.object("Ads Manager").add_component<Quorvane::AdManager>();
        manager.android_AppID = "test-app";
        manager.Android_arrayOfBannerID = {{Quorvane::BannerAdType::MEDIUM_RECTANGLE, "test-mrec"}};
        manager.Android_arrayOfInterstitialID = {"test-inter"};
    });
    test_.step_frames(2);
}

bool FrontEndWorld::medium_rectangle_shown() const {
    const auto& banners = Quorvane::AdManager::arrayOfBanners();
    // Before the manager has made a banner or its view, the answer is false rather than a null
    // access.
    if (banners.empty() || !banners.front()->bannerView) return false;
    const AdState* ad = sdk_->find(banners.front()->bannerView->handle());
    // A visible ad that has not loaded does not count as shown, nor does a loaded one that is
    // hidden.
    return ad != nullptr && ad->visible && ad->loaded;
}

}  // namespace hero_city
