// The single owner of the ads SDK: starts it once online with the player's consent, builds the pools
// of ad units, and offers the static show, hide and availability operations the game calls.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_records.h"
#include "platform/ads_sdk/ad_events.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/process_static.h"

namespace hero_city::Quorvane {

class BannerObject;
class InterstitialObject;
class RewardedVideoObject;

/// Lives on a root object that survives scene loads; a second manager destroys its own object at
/// once, so the first one's configuration stays in force. Every static operation is harmless before
/// the SDK is ready and while the device is offline; they and the SDK's events run on the main
/// thread only. The process-wide state lives in the current process context.
class AdManager final : public Component {
public:
    // Authored on the manager's object. Ad-unit and application ids are the scene author's settings.
    bool isAutoInitialize = true;  ///< start the SDK by itself on the first online frame
    std::string android_AppID;
    std::vector<BannerData> Android_arrayOfBannerID;          ///< banner slots: size type and ad-unit id each
    std::vector<std::string> Android_arrayOfInterstitialID;   ///< in order of preference
    std::vector<std::string> Android_arrayOfRewardedVideoID;  ///< in order of preference
    std::string iOS_AppID;  ///< the iOS configuration; this Android build never reads it
    std::vector<BannerData> iOS_arrayOfBannerID;
    std::vector<std::string> iOS_arrayOfInterstitialID;
    std::vector<std::string> iOS_arrayOfRewardedVideoID;
    bool InitializationCalled = false;  ///< the automatic start has been requested

    template <class V>
    void visit_fields(V& v) {
        v(isAutoInitialize, "isAutoInitialize");
        v(android_AppID, "android_AppID");
        v(Android_arrayOfBannerID, "Android_arrayOfBannerID");
        v(Android_arrayOfInterstitialID, "Android_arrayOfInterstitialID");
        v(Android_arrayOfRewardedVideoID, "Android_arrayOfRewardedVideoID");
        v(iOS_AppID, "iOS_AppID");
        v(iOS_arrayOfBannerID, "iOS_arrayOfBannerID");
        v(iOS_arrayOfInterstitialID, "iOS_arrayOfInterstitialID");
        v(iOS_arrayOfRewardedVideoID, "iOS_arrayOfRewardedVideoID");
        v(InitializationCalled, "InitializationCalled");
    }

    // Process-wide state -----------------------------------------------------------------------
    /// The one live manager; none before the first or once it has been destroyed.
    static AdManager* instance();
    /// Switches on every log line of the ad layer; nothing in the game sets it.
    static bool& IS_DEBUG_ALLOWED();
    /// The SDK reported that its start is complete.
    static bool isAdInit();
    /// The active platform's application id; not read afterwards.
    static const std::string& appID();
    /// The active platform's configuration, taken from the manager at its creation. Showing a banner
    /// of a type no slot has re-types a slot here for good.
    static std::vector<BannerData>& arrayOfBannerID();
    static const std::vector<std::string>& arrayOfInterstitialID();
    static const std::vector<std::string>& arrayOfRewardedVideoID();
    /// The pools, built once after the SDK's start: unit i belongs to entry i of the configuration.
    static const std::vector<std::shared_ptr<BannerObject>>& arrayOfBanners();
    static const std::vector<std::shared_ptr<InterstitialObject>>& arrayOfInititials();
    static const std::vector<std::shared_ptr<RewardedVideoObject>>& arrayOfRewardedVideo();

    /// An info line made of `pieces`, only while IS_DEBUG_ALLOWED.
    template <class... Pieces>
    static void debug_log(const Pieces&... pieces) {
        if (IS_DEBUG_ALLOWED()) hero_city::log().info(pieces...);
    }

    // Static operations ------------------------------------------------------------------------
    /// Gives the SDK the consent settings and starts it, once per process.
    static void Initialize();
    /// The SDK's start is complete and the device has a network connection.
    static bool IsInitialized();
    /// The "GDPR" preference (1 when absent) is 1.
    static bool IsGDPRConsentGiven();
    /// Stores 1 or 0 under "GDPR"; later requests, and a start not yet made, follow it.
    static void SetGDPRConsent(bool _val);
    /// A slot of `type` has a loaded banner.
    static bool IsBannerAvailable(BannerAdType type);
    /// Shows the first loaded banner of `type` at an anchor. With none loaded, the first slot of the
    /// type (or, with no slot of the type, the first of its family, re-typed) requests a fresh banner
    /// that a later call can show.
    static void ShowBanner(BannerAdType type, BannerAdPosition position);
    /// The same at a point in banner units from the screen's top-left corner.
    static void ShowBanner(BannerAdType type, AdPoint point);
    /// Hides every shown banner of `type`. Needs only a started SDK, not a connection, so a banner
    /// never stays up over the next scene because the network dropped in between.
    static void HideBanner(BannerAdType type);
    /// Hides every shown banner; needs only a started SDK.
    static void HideAllBanners();
    static bool isInterstitialAvailable();
    /// Shows the first loaded interstitial, in id order.
    static void ShowInterstitial();
    static bool isRewardedVideoAvailable();
    /// Shows the first loaded rewarded ad; `rc` runs if the player earns the reward.
    static void ShowRewardBasedVideo(std::function<void()> rc);
    static void SetupBanners();
    static void RequestInterstitialAds();
    static void RequestRewardBasedVideoAds();

    /// Waits `delayTime` seconds of game time, then runs `action` once. A member routine: clang 14
    /// cannot compile a static one with the fuzzing build's coverage instrumentation.
    Routine callAfter(std::function<void()> action, int delayTime);
    /// Starts `callAfter` on this manager; false when it could not start (object inactive).
    bool CallAfterDelay(std::function<void()> action, int delayTime);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    struct Statics;
    static Statics& statics();
    static void on_sdk_started(const InitializationStatus& status);
    /// Runs `show_loaded` on the first loaded banner of `type`, or `request` (with the type) on the
    /// slot chosen to load one.
    static void show_banner(BannerAdType type, const std::function<void(BannerObject&)>& show_loaded,
                            const std::function<void(BannerObject&, BannerAdType)>& request);
    /// The pool's unit of slot `index`; none (with a debug line) when the pool has no such unit.
    static BannerObject* banner_unit(std::size_t index);

    static inline ProcessStatic<Statics> statics_;
};

}  // namespace hero_city::Quorvane
