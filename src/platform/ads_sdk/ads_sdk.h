// The mobile ads SDK as the game reaches it: its start with the consent settings of two mediation
// networks, banner views and full-screen ads, and their events handed over to the main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads_sdk/ad_events.h"
#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/ad_size.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/full_screen_ad.h"
#include "platform/core/process_static.h"

namespace hero_city {

class Device;
class MainThreadQueue;

/// Options the SDK applies to all its requests.
struct RequestConfiguration {
    /// Lets the SDK use one app key for all the apps of the same developer.
    bool same_app_key_enabled = false;
};

/// What the SDK holds of one live ad object.
struct AdState {
    AdHandle handle;
    AdKind kind = AdKind::Banner;
    std::string unit_id;
    AdSize size;                          ///< banners only
    AdPosition anchor = AdPosition::Top;  ///< banners: where the view sits, unless `at_point`
    bool at_point = false;                ///< banners: placed at (x, y) instead of an anchor
    int x = 0;                            ///< units from the screen's left edge, when `at_point`
    int y = 0;                            ///< units from the screen's top edge, when `at_point`
    bool visible = true;                  ///< banners: not hidden (it shows an ad once it has one)
    bool loaded = false;                  ///< an ad has loaded; full-screen: and has not been shown
    bool showing = false;                 ///< full-screen: shown and not closed yet
    std::uint32_t showings = 0;           ///< full-screen: times shown
    int loads = 0;                        ///< loads asked for
};

/// One thing the SDK did, for a run's printed account or a test's trace. `ad` is valid during the
/// call only (none for Initialized and EventDropped); `event` is set for delivered and dropped events.
struct AdActivity {
    enum class Kind : std::uint8_t {
        Initialized,
        Created,
        LoadRequested,
        Shown,
        Hidden,
        Moved,
        Destroyed,
        EventDelivered,
        EventDropped,  ///< its ad was destroyed before the event arrived
    };
    Kind kind = Kind::Created;
    const AdState* ad = nullptr;
    const AdEvent* event = nullptr;
};

/// The game's side of an ads SDK. Implementations decide how loads end and when events come, from any
/// thread; this base hands every event to the main thread through the main-thread queue (drained at
/// step 3 of a frame), drops those whose ad has been destroyed, and keeps each ad's state. Every game
/// operation is main thread only. Made only through an implementation's `create`, as a shared object:
/// the ad objects it hands out keep it alive.
class AdsSdk : public std::enable_shared_from_this<AdsSdk> {
public:
    virtual ~AdsSdk();
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    /// The SDK of the current process context; none until a runner or a test installs one.
    static AdsSdk* current();
    /// Makes `sdk` the current context's SDK; none uninstalls.
    static void install(std::shared_ptr<AdsSdk> sdk);

    // What the game calls -----------------------------------------------------------------------
    void set_request_configuration(const RequestConfiguration& configuration);
    /// Consent metadata of the mediation network that takes boolean flags by key.
    void set_mediation_consent_metadata(std::string key, bool value);
    /// Tells the other mediation network whether data use must stay non-behavioural.
    void set_mediation_non_behavioral(bool non_behavioral);
    /// Starts the SDK. `on_complete` runs once the start is complete, at the hand-over step of a
    /// later frame; a call after completion gets its own report.
    void initialize(std::function<void(const InitializationStatus&)> on_complete);
    std::unique_ptr<BannerView> create_banner_view(std::string unit_id, AdSize size, AdPosition anchor);
    std::unique_ptr<FullScreenAd> create_interstitial(std::string unit_id);
    std::unique_ptr<FullScreenAd> create_rewarded(std::string unit_id);
    /// The screen in the SDK's units: pixels × 160 / dots per inch, to the nearest unit; a density
    /// of 0 or below (or not a number) counts as 160.
    int screen_width_units() const;
    int screen_height_units() const;

    // What the SDK was told and holds, for implementations, drawing and tests --------------------
    const RequestConfiguration& request_configuration() const { return request_configuration_; }
    /// Every (key, value) told to the first mediation network, oldest first.
    const std::vector<std::pair<std::string, bool>>& mediation_consent_metadata() const {
        return consent_metadata_;
    }
    /// What the second mediation network was last told; none until told.
    std::optional<bool> mediation_non_behavioral() const { return non_behavioral_; }
    bool initialization_complete() const { return initialization_ == Initialization::Complete; }
    /// The live ad of `handle`; none once it has been destroyed.
    const AdState* find(AdHandle handle) const;
    /// Every live ad, in slot order, into `out` (cleared first, its room kept).
    void live_ads(std::vector<AdState>& out) const;
    /// Called on the main thread for every activity; none stops the calls.
    void set_activity_listener(std::function<void(const AdActivity&)> listener) {
        activity_listener_ = std::move(listener);
    }

protected:
    /// The queue and the device must outlive the SDK's use; the device is read on the main thread only.
    AdsSdk(MainThreadQueue& queue, const Device& device);

    /// The start was asked for (once); answer with `post_initialization_complete`, or never.
    virtual void begin_initialization() = 0;
    /// `ad` asked for a load; answer with a Loaded or FailedToLoad event, or never (a hanging load).
    virtual void begin_load(const AdState& ad, const AdRequest& request) = 0;
    /// A loaded full-screen ad went on screen; its reward and close events are the implementation's.
    virtual void full_screen_shown(const AdState& /*ad*/) {}

    /// Any thread. Hands `event` over: it reaches its ad at the `after_frames`-th hand-over step from
    /// now (1 or less: the next one), unless the ad has been destroyed by then.
    void post(AdEvent event, int after_frames = 1);
    /// Any thread. The same for the completion of the start.
    void post_initialization_complete(InitializationStatus status, int after_frames = 1);

private:
    friend class BannerView;
    friend class FullScreenAd;
    friend struct AdHandOver;

    struct Slot {
        AdState state;
        AdEvents events;
        bool live = false;
    };
    enum class Initialization : std::uint8_t { NotStarted, Started, Complete };

    AdHandle add(AdKind kind, std::string unit_id, AdSize size, AdPosition anchor);
    Slot* live_slot(AdHandle handle);
    const Slot* live_slot(AdHandle handle) const;

    // The ad objects' operations, by handle.
    void set_events(AdHandle handle, AdEvents events);
    void load(AdHandle handle, const AdRequest& request);
    void show(AdHandle handle);
    void hide(AdHandle handle);
    void move(AdHandle handle, AdPosition anchor);
    void move(AdHandle handle, int x, int y);
    void destroy(AdHandle handle);
    bool is_loaded(AdHandle handle) const;

    void deliver(const AdEvent& event);
    /// `event` belongs to a showing of `ad` that is over.
    static bool ended_showing(const AdEvent& event, const AdState& ad);
    void complete_initialization(const InitializationStatus& status);
    void notify(AdActivity::Kind kind, const AdState* ad, const AdEvent* event = nullptr);
    int pixels_to_units(int pixels) const;

    static inline ProcessStatic<AdsSdk> installed_;

    MainThreadQueue& queue_;
    const Device& device_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_slots_;
    RequestConfiguration request_configuration_;
    std::vector<std::pair<std::string, bool>> consent_metadata_;
    std::optional<bool> non_behavioral_;
    Initialization initialization_ = Initialization::NotStarted;
    InitializationStatus initialization_status_;
    std::vector<std::function<void(const InitializationStatus&)>> on_initialized_;
    std::function<void(const AdActivity&)> activity_listener_;
};

}  // namespace hero_city
