// Ad manager: start-up once online, consent, pools, and the static operations over them.
#include "ads/ad_manager.h"

#include <optional>

#include "ads/banner_object.h"
#include "ads/interstitial_object.h"
#include "ads/rewarded_video_object.h"
#include "persistence/preference_keys.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/core/process_survivor.h"
#include "platform/core/world.h"
#include "platform/services/device.h"
#include "platform/services/preference_store.h"

namespace hero_city::Quorvane {

namespace {

// The device interface reports no refresh rate; phones and desktop screens alike run at 60 Hz.
constexpr int kScreenRefreshRate = 60;

// Counts every state except NotReachable as online, so it says nothing about whether an ad request
// would succeed. It goes through the current process context, so the static functions can use it
// without a component.
bool device_online() {
    return ProcessContext::current().device().reachability() != NetworkReachability::NotReachable;
}

}  // namespace

// State behind the static operations. The id lists are filled in awake, while the pools stay empty
// until the SDK reports that it has started, so code here has to cope with ids that have no units
// yet.
struct AdManager::Statics {
    WeakRef<AdManager> instance;
    bool IS_DEBUG_ALLOWED = false;
    // Set in the SDK's start callback, so it turns true later than sdk_start_requested, which is
    // set just before the start call.
    bool isAdInit = false;
    bool sdk_start_requested = false;  // the SDK is started at most once per process
    std::string appID;
    std::vector<BannerData> arrayOfBannerID;
    std::vector<std::string> arrayOfInterstitialID;
    std::vector<std::string> arrayOfRewardedVideoID;
    // Parallel to arrayOfBannerID: the unit at index i belongs to the entry at index i, and
    // lookups by type rely on that.
    std::vector<std::shared_ptr<BannerObject>> arrayOfBanners;
    std::vector<std::shared_ptr<InterstitialObject>> arrayOfInititials;
    std::vector<std::shared_ptr<RewardedVideoObject>> arrayOfRewardedVideo;
};

// Creates the state on first use, so a static call made before any awake finds empty lists and
// isAdInit false instead of a null pointer.
AdManager::Statics& AdManager::statics() {
    if (!statics_) statics_ = std::make_shared<Statics>();
    return *statics_;
}

AdManager* AdManager::instance() { return statics().instance.get(); }
bool& AdManager::IS_DEBUG_ALLOWED() { return statics().IS_DEBUG_ALLOWED; }
bool AdManager::isAdInit() { return statics().isAdInit; }
const std::string& AdManager::appID() { return statics().appID; }
// Handed out mutable. Changing an entry's type is fine, but removing or reordering entries after
// SetupBanners would pair them with the wrong units.
std::vector<BannerData>& AdManager::arrayOfBannerID() { return statics().arrayOfBannerID; }
const std::vector<std::string>& AdManager::arrayOfInterstitialID() { return statics().arrayOfInterstitialID; }
const std::vector<std::string>& AdManager::arrayOfRewardedVideoID() {
    return statics().arrayOfRewardedVideoID;
}
const std::vector<std::shared_ptr<BannerObject>>& AdManager::arrayOfBanners() {
    return statics().arrayOfBanners;
}
const std::vector<std::shared_ptr<InterstitialObject>>& AdManager::arrayOfInititials() {
    return statics().arrayOfInititials;
}
const std::vector<std::shared_ptr<RewardedVideoObject>>& AdManager::arrayOfRewardedVideo() {
    return statics().arrayOfRewardedVideo;
}

// Lifecycle ------------------------------------------------------------------------------------

void AdManager::awake() {
    Statics& s = statics();
    // An instance that is turned down here leaves before the copies below, so its ids do not
    // replace the ones already in use.
    if (!keep_first_across_scene_loads(*this, s.instance)) return;
    s.appID = android_AppID;
    s.arrayOfBannerID = Android_arrayOfBannerID;
    s.arrayOfInterstitialID = Android_arrayOfInterstitialID;
    s.arrayOfRewardedVideoID = Android_arrayOfRewardedVideoID;
}

void AdManager::start() {
    Device& device = world().context().device();
    device.set_keep_screen_on(true);
    device.set_target_frame_rate(kScreenRefreshRate);
}

void AdManager::update() {
    // While the device is offline or isAutoInitialize is off, this is tried again every frame. The
    // latch is tested first, so reachability is no longer queried once the attempt has been made.
    if (InitializationCalled || !device_online() || !isAutoInitialize) return;
    InitializationCalled = true;
    Initialize();
}

// Start and consent ------------------------------------------------------------------------------

void AdManager::Initialize() {
    // IsInitialized also turns false when the connection drops after a start, so it cannot prevent
    // a second start by itself; the sdk_start_requested test below does that.
    if (IsInitialized()) return;
    Statics& s = statics();
    if (s.sdk_start_requested) return;
    AdsSdk* sdk = AdsSdk::current();
    // Returns before sdk_start_requested is set, so a later call can still start an SDK that
    // becomes current afterwards.
    if (sdk == nullptr) {
        debug_log("No ads SDK to start");
        return;
    }
    s.sdk_start_requested = true;
    // Configuration and consent go in before initialize, because the start callback requests ads
    // at once. Consent is read here, so it must be stored before this call to count for the start.
    sdk->set_request_configuration(RequestConfiguration{.same_app_key_enabled = true});
    const bool consent = IsGDPRConsentGiven();
    sdk->set_mediation_consent_metadata("gdpr.consent", consent);
    sdk->set_mediation_consent_metadata("privacy.consent", consent);
    if (!consent) sdk->set_mediation_non_behavioral(true);
    sdk->initialize(&AdManager::on_sdk_started);
}

void AdManager::on_sdk_started(const InitializationStatus& status) {
    Statics& s = statics();
    // A repeated callback stops here; running on would append a second set of units to every pool.
    if (s.isAdInit) return;
    s.isAdInit = true;
    if (IS_DEBUG_ALLOWED()) {
        for (const auto& [name, adapter] : status.adapters) {
            if (adapter.state == AdapterStatus::State::NotReady)
                debug_log("Adapter: ", name, " not ready.");
            else
                debug_log("Adapter: ", name, " is initialized.");
        }
    }
    SetupBanners();
    RequestInterstitialAds();
    RequestRewardBasedVideoAds();
    debug_log("Ads SDK initialized.");
}

// Means "ads can be used now" rather than "the SDK was started once": it can go back to false
// while offline and true again later.
bool AdManager::IsInitialized() { return statics().isAdInit && device_online(); }

bool AdManager::IsGDPRConsentGiven() {
    // Only a stored 1 is consent; any other number counts as refusal.
    return prefs().get_int(preference_keys::GDPR.name, preference_keys::GDPR.default_value) == 1;
}

void AdManager::SetGDPRConsent(bool _val) { prefs().set_int(preference_keys::GDPR.name, _val ? 1 : 0); }

// Pools ------------------------------------------------------------------------------------------

void AdManager::SetupBanners() {
    Statics& s = statics();
    // Adds exactly one unit per entry, in list order, which is what keeps the two indexes matched.
    for (const BannerData& entry : s.arrayOfBannerID) {
        auto unit = std::make_shared<BannerObject>();
        unit->advertisementID = entry.bannerId;
        unit->ChangeBannerAdType(entry.bannerAdType);
        unit->RequestBanner();
        s.arrayOfBanners.push_back(std::move(unit));
    }
}

void AdManager::RequestInterstitialAds() {
    Statics& s = statics();
    // Pool order follows the configured id order, and showing takes the first loaded unit, so
    // earlier ids have priority.
    for (const std::string& id : s.arrayOfInterstitialID) {
        auto unit = std::make_shared<InterstitialObject>(id);
        unit->RequestInterstitial();
        s.arrayOfInititials.push_back(std::move(unit));
    }
}

void AdManager::RequestRewardBasedVideoAds() {
    Statics& s = statics();
    for (const std::string& id : s.arrayOfRewardedVideoID) {
        auto unit = std::make_shared<RewardedVideoObject>(id);
        unit->RequestRewardBasedVideo();
        s.arrayOfRewardedVideo.push_back(std::move(unit));
    }
}

// Slot lookup that tolerates a list longer than the pool: with 3 units, index 3 logs and gives
// null, so callers must test the result.
BannerObject* AdManager::banner_unit(std::size_t index) {
    const auto& pool = statics().arrayOfBanners;
    if (index < pool.size() && pool[index]) return pool[index].get();
    debug_log("No banner unit for slot ", index);
    return nullptr;
}

// Banners ----------------------------------------------------------------------------------------

bool AdManager::IsBannerAvailable(BannerAdType type) {
    if (!IsInitialized()) return false;
    const auto& slots = statics().arrayOfBannerID;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Several slots may share a type, and one loaded unit among them is enough.
        if (slots[i].bannerAdType != type) continue;
        if (BannerObject* unit = banner_unit(i); unit != nullptr && unit->IsLoaded()) return true;
    }
    return false;
}

// Picks the unit for both ShowBanner overloads, which differ only in how they place it. At most
// one of the two callbacks runs, and only once.
void AdManager::show_banner(BannerAdType type, const std::function<void(BannerObject&)>& show_loaded,
                            const std::function<void(BannerObject&, BannerAdType)>& request) {
    if (!IsInitialized()) return;
    auto& slots = statics().arrayOfBannerID;
    // The first loaded slot of the type is shown, so a placement that was told a banner is available
    // really gets one; only with none loaded does the type's first slot load a fresh one.
    BannerObject* first_of_type = nullptr;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].bannerAdType != type) continue;
        BannerObject* unit = banner_unit(i);
        if (unit == nullptr) continue;
        if (unit->IsLoaded()) {
            show_loaded(*unit);
            return;
        }
        if (first_of_type == nullptr) first_of_type = unit;
    }
    if (first_of_type != nullptr) {
        request(*first_of_type, type);
        return;
    }
    // Reached only when no slot of this type has a unit. A slot of the same family is then
    // converted: with slots A and B and a request for C, all one family, slot 0 becomes C. A later
    // request for A finds no A slot and turns slot 0 back.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const BannerAdType slot_type = slots[i].bannerAdType;
        const bool same_family = (is_strip_family(type) && is_strip_family(slot_type)) ||
                                 (is_large_family(type) && is_large_family(slot_type));
        if (!same_family) continue;
        BannerObject* unit = banner_unit(i);
        if (unit == nullptr) continue;
        // The shared entry must change along with the unit, since HideBanner and IsBannerAvailable
        // find units by the slot's type.
        slots[i].bannerAdType = type;
        request(*unit, type);
        return;
    }
}

void AdManager::ShowBanner(BannerAdType type, BannerAdPosition position) {
    show_banner(
        type, [position](BannerObject& unit) { unit.Show(position); },
        [position](BannerObject& unit, BannerAdType t) { unit.Show(t, position); });
}

void AdManager::ShowBanner(BannerAdType type, AdPoint point) {
    show_banner(
        type, [point](BannerObject& unit) { unit.Show(point); },
        [point](BannerObject& unit, BannerAdType t) { unit.Show(t, point); });
}

void AdManager::HideBanner(BannerAdType type) {
    // Tests isAdInit rather than IsInitialized, so a banner can still be hidden after the
    // connection is lost.
    if (!isAdInit()) return;
    const auto& slots = statics().arrayOfBannerID;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].bannerAdType != type) continue;
        if (BannerObject* unit = banner_unit(i)) unit->Hide();
    }
}

void AdManager::HideAllBanners() {
    if (!isAdInit()) return;
    // Walks the units themselves, so slot types, including converted ones, do not matter.
    for (const auto& unit : statics().arrayOfBanners)
        if (unit) unit->Hide();
}

// Full-screen ads ----------------------------------------------------------------------------------

bool AdManager::isInterstitialAvailable() {
    if (!IsInitialized()) return false;
    for (const auto& unit : statics().arrayOfInititials)
        if (unit && unit->IsLoaded()) return true;
    return false;
}

void AdManager::ShowInterstitial() {
    if (!IsInitialized()) return;
    // Shows one ad at most. Being offline or not started returns silently above; only a pool
    // without a loaded unit reaches the log line.
    for (const auto& unit : statics().arrayOfInititials) {
        if (unit && unit->IsLoaded()) {
            unit->Show();
            return;
        }
    }
    debug_log("Not A single Interstitial Ad Loaded Yet!");
}

bool AdManager::isRewardedVideoAvailable() {
    if (!IsInitialized()) return false;
    for (const auto& unit : statics().arrayOfRewardedVideo)
        if (unit && unit->IsLoaded()) return true;
    return false;
}

void AdManager::ShowRewardBasedVideo(std::function<void()> rc) {
    if (!IsInitialized()) return;
    for (const auto& unit : statics().arrayOfRewardedVideo) {
        if (unit && unit->IsLoaded()) {
            // Moving rc inside the loop is sound because the return follows at once. If no unit is
            // loaded, rc is dropped without being called, so callers cannot wait on it.
            unit->Show(std::move(rc));
            return;
        }
    }
    debug_log("Not A single rewarded video Ad Loaded Yet!");
}

// Delayed calls ----------------------------------------------------------------------------------

Routine AdManager::callAfter(std::function<void()> action, int delayTime) {
    // The coroutine holds its own action and delay, as both are passed by value. The delay is in
    // whole seconds; the float step is exact up to 16777216, and 16777217 would become 16777216.
    co_await wait_seconds(static_cast<double>(static_cast<float>(delayTime)));
    // An empty std::function would throw here, after the wait, so action must hold something
    // callable.
    action();
}

bool AdManager::CallAfterDelay(std::function<void()> action, int delayTime) {
    // The result reflects what start_routine returned, not whether action has run.
    return static_cast<bool>(start_routine(callAfter(std::move(action), delayTime)));
}

}  // namespace hero_city::Quorvane
