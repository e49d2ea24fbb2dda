// The loading panel's fill, its end and its interstitial.
#include "frontend/loading_manager.h"

#include "ads/ad_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace hero_city {

namespace {

constexpr double kInterstitialLeadSeconds = 2.0;
constexpr double kTimeTolerance = 1e-9;  // seconds

}  // namespace

void loadingManager::on_enable() {
    CurrentTime = 0.0f;
    elapsed_ = 0.0;
    isLoading = false;
    start_routine(ShowInterstial());
}

Routine loadingManager::ShowInterstial() {
    co_await wait_seconds(static_cast<double>(LoadingTime) - kInterstitialLeadSeconds);
    if (showAd_int) Quorvane::AdManager::ShowInterstitial();
}

void loadingManager::update() {
    if (isLoading) return;
    const float fill = LoadingTime > 0.0f ? CurrentTime / LoadingTime : 1.0f;
    if (Slider* bar = loadingSlider.get()) bar->set_value(fill);
    // Summed in double game seconds, as the world's clock is, with the tolerance of its waits: a float
    // sum of 1/60 s steps falls short of the end by a frame.
    elapsed_ += world().delta_time();
    CurrentTime = static_cast<float>(elapsed_);
    // Written so that a length of 0 or below (or not a number) ends at once instead of never.
    if (!(elapsed_ + kTimeTolerance < static_cast<double>(LoadingTime))) finish();
}

void loadingManager::finish() {
    isLoading = true;
    if (IsNextPanel) {
        switch_panels();
        return;
    }
    const std::string_view scene = all_scen_name(NextScen);
    if (scene.empty()) {
        log().error("NextScen ", static_cast<int>(NextScen), " names no scene in the inspector !");
        return;
    }
    world().load_scene_in_background(scene);
}

void loadingManager::switch_panels() {
    if (SceneObject* next = NextPanal.get()) {
        next->set_active(true);
    } else {
        log().error("NextPanal has not been assigned in the inspector !");
    }
    if (SceneObject* previous = PreviousPanal.get()) {
        previous->set_active(false);
    } else {
        log().error("PreviousPanal has not been assigned in the inspector !");
    }
    object().set_active(false);
}

}  // namespace hero_city
