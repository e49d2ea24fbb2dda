// The loading screen: registration, showing, the bar's timeline, hiding, and the level controller's
// way out of the gameplay scene through it.
#include "frontend/fake_loading_script.h"

#include <memory>
#include <utility>

#include "ads/ad_manager.h"
#include "level/scene_loader.h"
#include "platform/core/process_static.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/services/random_source.h"

namespace hero_city {

namespace {

using Quorvane::AdManager;
using Quorvane::BannerAdPosition;
using Quorvane::BannerAdType;

constexpr float kInterstitialPercent = 75.0f;
constexpr float kPlaceholderHidePercent = 90.0f;
constexpr double kTimeTolerance = 1e-9;  // seconds

struct LoadingStatics {
    WeakRef<FakeLoadingScript> instance;
    std::string sceneNameToLoad;
    int adCount = 0;
};

ProcessStatic<LoadingStatics> loading_statics;

LoadingStatics& statics() {
    if (!loading_statics) loading_statics = std::make_shared<LoadingStatics>();
    return *loading_statics;
}

/// Hands the level controller's navigation to the loading screen of whatever scene is current.
class LoadingScreenSceneLoader final : public SceneLoader {
public:
    void LoadScene(World& /*world*/, const std::string& sceneName) override {
        FakeLoadingScript::LoadScene(sceneName);
    }
};

}  // namespace

FakeLoadingScript* FakeLoadingScript::instance() { return statics().instance.get(); }

std::string& FakeLoadingScript::sceneNameToLoad() { return statics().sceneNameToLoad; }

int& FakeLoadingScript::adCount() { return statics().adCount; }

void FakeLoadingScript::LoadScene(std::string sceneName) {
    World* world = ProcessContext::current().world();
    if (world == nullptr) {
        log().error("No world to load ", sceneName, " in");
        return;
    }
    if (!world->has_scene(sceneName)) {
        // Showing the screen would leave it up with a full bar forever.
        log().warning("Scene '", sceneName, "' is not registered; no loading screen shown");
        return;
    }
    FakeLoadingScript* screen = instance();
    if (screen == nullptr) {
        log().warning("No loading screen in scene ", world->scene_name(), "; loading ", sceneName,
                      " at once");
        world->load_scene(sceneName);
        return;
    }
    sceneNameToLoad() = std::move(sceneName);
    // A bar already full has started its load: the new target replaces it, as the last load asked wins.
    if (screen->shown_ && screen->stop) world->load_scene_in_background(sceneNameToLoad());
    screen->object().set_active(true);
}

void FakeLoadingScript::awake() {
    statics().instance = this;
    SceneLoader::install(std::make_shared<LoadingScreenSceneLoader>());
    object().set_active(false);
}

void FakeLoadingScript::on_enable() {
    shown_ = true;
    stop = false;
    adStop = false;
    remainingTime = maxLoadingTime;
    elapsed_ = 0.0;
    if (!arrayOfBg.empty()) {
        const int pick = world().context().random().range(0, static_cast<int>(arrayOfBg.size()));
        if (Image* background = bgImage.get()) {
            background->sprite = arrayOfBg[static_cast<std::size_t>(pick)];
        } else {
            log().error("bgImage has not been assigned in the inspector !");
        }
    }
    if (SceneObject* placeholder = mr_bannerObject.get()) {
        placeholder->set_active(true);
    } else {
        AdManager::ShowBanner(BannerAdType::MEDIUM_RECTANGLE, BannerAdPosition::BOTTOM_LEFT);
    }
}

float FakeLoadingScript::filled_fraction() const {
    if (!(maxLoadingTime > 0.0f)) return 1.0f;
    // The same tolerance as the engine's waits, so a point due at a frame's end is not a frame late.
    const double filled = (elapsed_ + kTimeTolerance) / static_cast<double>(maxLoadingTime);
    return filled >= 1.0 ? 1.0f : static_cast<float>(filled);
}

void FakeLoadingScript::update() {
    if (stop) return;
    // Counted in double game seconds as the world's clock is: a float sum of 1/60 s steps drifts
    // past the bar's end by a frame.
    elapsed_ += world().delta_time();
    remainingTime = static_cast<float>(static_cast<double>(maxLoadingTime) - elapsed_);
    const float filled = filled_fraction();
    if (Slider* bar = loadingSlider.get()) bar->set_value(filled);
    const float percent = filled * 100.0f;
    if (percent >= kInterstitialPercent && !adStop) {
        adStop = true;
        show_interstitial_on_even_screens();
    }
    if (percent >= kPlaceholderHidePercent) {
        if (SceneObject* placeholder = mr_bannerObject.get()) {
            if (placeholder->active_self()) {
                placeholder->set_active(false);
            } else {
                AdManager::HideBanner(BannerAdType::MEDIUM_RECTANGLE);
            }
        }
    }
    if (filled >= 1.0f) {
        stop = true;
        if (sceneNameToLoad().empty()) {
            object().set_active(false);
        } else {
            world().load_scene_in_background(sceneNameToLoad());
        }
    }
}

void FakeLoadingScript::show_interstitial_on_even_screens() {
    int& count = adCount();
    ++count;
    if (count % 2 == 0 && AdManager::isInterstitialAvailable()) AdManager::ShowInterstitial();
}

void FakeLoadingScript::on_disable() {
    if (!shown_) return;
    shown_ = false;
    sceneNameToLoad().clear();
    hide_placeholder_or_banner();
}

void FakeLoadingScript::hide_placeholder_or_banner() {
    if (SceneObject* placeholder = mr_bannerObject.get()) {
        placeholder->set_active(false);
    } else {
        AdManager::HideBanner(BannerAdType::MEDIUM_RECTANGLE);
    }
}

}  // namespace hero_city
