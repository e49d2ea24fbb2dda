// The ads SDK's shared part: ad state by handle, and events handed over to the main thread.
#include "platform/ads_sdk/ads_sdk.h"

#include <cmath>
#include <limits>
#include <variant>

#include "platform/core/main_thread_queue.h"
#include "platform/services/device.h"

namespace hero_city {

/// One hand-over in the main-thread queue. It carries the SDK weakly and the ad by handle, so it is
/// harmless after the SDK or the ad has gone; while frames are left it queues itself again, since
/// the queue runs what is posted during a drain only at the next one.
struct AdHandOver {
    std::weak_ptr<AdsSdk> sdk;
    // Counts the drains still to come, the delivering one included; 1 or less delivers at the
    // first drain that runs this.
    int frames_left = 1;
    std::variant<AdEvent, InitializationStatus> payload;

    void operator()() {
        // Holding a shared reference for the whole call keeps the SDK alive even if a handler run
        // below lets go of the last other one.
        std::shared_ptr<AdsSdk> target = sdk.lock();
        if (target == nullptr) return;
        // With 3 frames, the first drain leaves 2 and posts again, the second leaves 1 and posts
        // again, and the third delivers.
        if (frames_left > 1) {
            --frames_left;
            // The payload moves into the new queue entry, so nothing of this object may be used
            // after this line.
            target->queue_.post(std::move(*this));
            return;
        }
        if (const auto* event = std::get_if<AdEvent>(&payload))
            target->deliver(*event);
        else
            target->complete_initialization(std::get<InitializationStatus>(payload));
    }
};

AdsSdk::AdsSdk(MainThreadQueue& queue, const Device& device) : queue_(queue), device_(device) {}

AdsSdk::~AdsSdk() = default;

AdsSdk* AdsSdk::current() { return installed_.get(); }

void AdsSdk::install(std::shared_ptr<AdsSdk> sdk) { installed_ = std::move(sdk); }

void AdsSdk::set_request_configuration(const RequestConfiguration& configuration) {
    request_configuration_ = configuration;
}

// Appends without looking for the key, so a key told twice leaves two entries, the later one last.
void AdsSdk::set_mediation_consent_metadata(std::string key, bool value) {
    consent_metadata_.emplace_back(std::move(key), value);
}

void AdsSdk::set_mediation_non_behavioral(bool non_behavioral) { non_behavioral_ = non_behavioral; }

// The callback is stored before the state is looked at, so whichever completion is handed over
// next runs it. An empty callback still starts the SDK.
void AdsSdk::initialize(std::function<void(const InitializationStatus&)> on_complete) {
    if (on_complete) on_initialized_.push_back(std::move(on_complete));
    switch (initialization_) {
        case Initialization::NotStarted:
            // Set before the implementation is called, so a nested call to initialize finds
            // Started and cannot begin a second start.
            initialization_ = Initialization::Started;
            begin_initialization();
            break;
        case Initialization::Started:
            break;
        case Initialization::Complete:
            // Goes through the queue with the stored status rather than calling back at once, so
            // the caller never sees its callback run inside initialize.
            post_initialization_complete(initialization_status_);
            break;
    }
}

std::unique_ptr<BannerView> AdsSdk::create_banner_view(std::string unit_id, AdSize size, AdPosition anchor) {
    const AdHandle handle = add(AdKind::Banner, std::move(unit_id), size, anchor);
    // shared_from_this needs the SDK to be owned by a shared_ptr already; the view then shares
    // that ownership.
    return std::make_unique<BannerView>(shared_from_this(), handle);
}

std::unique_ptr<FullScreenAd> AdsSdk::create_interstitial(std::string unit_id) {
    const AdHandle handle = add(AdKind::Interstitial, std::move(unit_id), AdSize{}, AdPosition::Top);
    return std::make_unique<FullScreenAd>(shared_from_this(), handle);
}

std::unique_ptr<FullScreenAd> AdsSdk::create_rewarded(std::string unit_id) {
    const AdHandle handle = add(AdKind::Rewarded, std::move(unit_id), AdSize{}, AdPosition::Top);
    return std::make_unique<FullScreenAd>(shared_from_this(), handle);
}

int AdsSdk::screen_width_units() const { return pixels_to_units(device_.screen_width()); }

int AdsSdk::screen_height_units() const { return pixels_to_units(device_.screen_height()); }

// Scales pixels by 160 / dpi and rounds: 1080 pixels at 480 dpi give 360 units. A density that
// fails the comparison, NaN included, leaves the pixel count as it is.
int AdsSdk::pixels_to_units(int pixels) const {
    constexpr double kUnitsPerInch = 160.0;
    const double dpi = device_.screen_dpi();
    const double units = dpi > 0.0 ? std::round(pixels * kUnitsPerInch / dpi) : pixels;
    // A tiny density must not turn into an integer overflow.
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    // Clamped while still a double, because casting an out-of-range double to int is undefined.
    return static_cast<int>(units > kMax ? kMax : (units < kMin ? kMin : units));
}

// The pointer leads into the slot vector, so creating another ad may invalidate it; keep the
// handle, not the pointer.
const AdState* AdsSdk::find(AdHandle handle) const {
    const Slot* slot = live_slot(handle);
    return slot != nullptr ? &slot->state : nullptr;
}

void AdsSdk::live_ads(std::vector<AdState>& out) const {
    out.clear();
    for (const Slot& slot : slots_)
        if (slot.live) out.push_back(slot.state);
}

// Reuses the most recently freed slot before growing the vector. Slots are never erased, so an
// index stays valid for as long as the SDK lives.
AdHandle AdsSdk::add(AdKind kind, std::string unit_id, AdSize size, AdPosition anchor) {
    std::uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        slots_.back().state.handle.generation = 1;  // so a default handle names no ad
    }
    Slot& slot = slots_[index];
    // Read before the slot is reset, which would wipe it. If slot 2 was destroyed at generation 1,
    // it now holds 2: the new ad gets {2, 2}, and an old handle {2, 1} no longer matches.
    const std::uint32_t generation = slot.state.handle.generation;
    slot = Slot{};
    slot.live = true;
    slot.state.handle = AdHandle{index, generation};
    slot.state.kind = kind;
    slot.state.unit_id = std::move(unit_id);
    slot.state.size = size;
    slot.state.anchor = anchor;
    notify(AdActivity::Kind::Created, &slot.state);
    return slot.state.handle;
}

// The one check behind the handle operations: the index must exist, the slot must be in use and
// the generation must match. Null covers stale and default handles alike.
AdsSdk::Slot* AdsSdk::live_slot(AdHandle handle) {
    if (handle.slot >= slots_.size()) return nullptr;
    Slot& slot = slots_[handle.slot];
    return slot.live && slot.state.handle.generation == handle.generation ? &slot : nullptr;
}

const AdsSdk::Slot* AdsSdk::live_slot(AdHandle handle) const {
    // The other overload modifies nothing, so dropping const here only shares its lookup.
    return const_cast<AdsSdk*>(this)->live_slot(handle);
}

void AdsSdk::set_events(AdHandle handle, AdEvents events) {
    if (Slot* slot = live_slot(handle)) slot->events = std::move(events);
}

void AdsSdk::load(AdHandle handle, const AdRequest& request) {
    Slot* slot = live_slot(handle);
    if (slot == nullptr) return;
    // Asking for a new load gives up an ad loaded earlier; is_loaded stays false until a Loaded
    // event is delivered.
    slot->state.loaded = false;
    ++slot->state.loads;
    notify(AdActivity::Kind::LoadRequested, &slot->state);
    // The listener may have made ads, which can move the slots.
    if ((slot = live_slot(handle)) != nullptr) begin_load(slot->state, request);
}

void AdsSdk::show(AdHandle handle) {
    Slot* slot = live_slot(handle);
    if (slot == nullptr) return;
    AdState& ad = slot->state;
    if (ad.kind == AdKind::Banner) {
        ad.visible = true;
        notify(AdActivity::Kind::Shown, &ad);
        return;
    }
    // A load may finish while the previous ad is still on screen; that new ad stays loaded, and
    // show ignores it until the showing ends.
    if (!ad.loaded || ad.showing) return;
    ad.loaded = false;
    ad.showing = true;
    // Numbers this showing from 1, so ended_showing can tell its events from those of another
    // showing.
    ++ad.showings;
    notify(AdActivity::Kind::Shown, &ad);
    // The listener may have destroyed the ad or moved the slots, so the reference taken above is
    // not used again.
    if ((slot = live_slot(handle)) != nullptr) full_screen_shown(slot->state);
}

void AdsSdk::hide(AdHandle handle) {
    Slot* slot = live_slot(handle);
    if (slot == nullptr || slot->state.kind != AdKind::Banner) return;
    slot->state.visible = false;
    notify(AdActivity::Kind::Hidden, &slot->state);
}

void AdsSdk::move(AdHandle handle, AdPosition anchor) {
    Slot* slot = live_slot(handle);
    if (slot == nullptr || slot->state.kind != AdKind::Banner) return;
    slot->state.at_point = false;
    slot->state.anchor = anchor;
    notify(AdActivity::Kind::Moved, &slot->state);
}

void AdsSdk::move(AdHandle handle, int x, int y) {
    Slot* slot = live_slot(handle);
    if (slot == nullptr || slot->state.kind != AdKind::Banner) return;
    slot->state.at_point = true;
    slot->state.x = x;
    slot->state.y = y;
    notify(AdActivity::Kind::Moved, &slot->state);
}

// The listener is told while the slot is still live, so it can read the ad's last state.
void AdsSdk::destroy(AdHandle handle) {
    Slot* slot = live_slot(handle);
    if (slot == nullptr) return;
    notify(AdActivity::Kind::Destroyed, &slot->state);
    // The listener may have destroyed the ad itself; going on would put the slot in the free list
    // twice, and two ads would then share it.
    if ((slot = live_slot(handle)) == nullptr) return;
    slot->live = false;
    slot->events = AdEvents{};
    // Makes every outstanding handle to this ad stale, including those in events still queued.
    ++slot->state.handle.generation;
    free_slots_.push_back(handle.slot);
}

bool AdsSdk::is_loaded(AdHandle handle) const {
    const Slot* slot = live_slot(handle);
    return slot != nullptr && slot->state.loaded;
}

void AdsSdk::post(AdEvent event, int after_frames) {
    queue_.post(AdHandOver{weak_from_this(), after_frames, std::move(event)});
}

void AdsSdk::post_initialization_complete(InitializationStatus status, int after_frames) {
    queue_.post(AdHandOver{weak_from_this(), after_frames, std::move(status)});
}

// Updates the ad's state first, then tells the listener, then runs the handler, so a loaded
// handler already finds is_loaded true and can show the ad.
void AdsSdk::deliver(const AdEvent& event) {
    Slot* slot = live_slot(event.ad);
    if (slot == nullptr || ended_showing(event, slot->state)) {
        notify(AdActivity::Kind::EventDropped, nullptr, &event);
        return;
    }
    AdState& ad = slot->state;
    switch (event.kind) {
        case AdEvent::Kind::Loaded:
            ad.loaded = true;
            break;
        case AdEvent::Kind::FailedToLoad:
            ad.loaded = false;
            break;
        case AdEvent::Kind::Closed:
        case AdEvent::Kind::FailedToShow:
            // Either ending frees the ad to be shown again, once another load has arrived.
            ad.showing = false;
            break;
        case AdEvent::Kind::EarnedReward:
            break;
    }
    notify(AdActivity::Kind::EventDelivered, &ad, &event);
    if ((slot = live_slot(event.ad)) == nullptr) return;
    // Each handler is copied before it runs: it may destroy this very ad (a unit reloads from its
    // close handler), which clears the handlers it was called through.
    const AdEvents& handlers = slot->events;
    switch (event.kind) {
        case AdEvent::Kind::Loaded:
            if (auto handler = handlers.loaded) handler();
            break;
        case AdEvent::Kind::FailedToLoad:
            if (auto handler = handlers.failed_to_load) handler(event.load_error);
            break;
        case AdEvent::Kind::Closed:
            if (auto handler = handlers.closed) handler();
            break;
        case AdEvent::Kind::FailedToShow:
            if (auto handler = handlers.failed_to_show) handler(event.show_error);
            break;
        case AdEvent::Kind::EarnedReward:
            if (auto handler = handlers.earned_reward) handler(event.reward);
            break;
    }
}

// Only close and reward events that carry a showing number can be late; 0 ties an event to no
// showing. If showing 1 was closed early and the ad is now in showing 2, a close numbered 1 is
// dropped, as it would otherwise end showing 2.
bool AdsSdk::ended_showing(const AdEvent& event, const AdState& ad) {
    if (event.showing == 0) return false;
    if (event.kind != AdEvent::Kind::Closed && event.kind != AdEvent::Kind::EarnedReward) return false;
    // A player who closed the ad early ended the showing: its timed close and reward came too late.
    return !ad.showing || ad.showings != event.showing;
}

void AdsSdk::complete_initialization(const InitializationStatus& status) {
    // Set before the callbacks run, so one that calls initialize again gets a fresh report through
    // the queue.
    initialization_ = Initialization::Complete;
    initialization_status_ = status;
    notify(AdActivity::Kind::Initialized, nullptr);
    std::vector<std::function<void(const InitializationStatus&)>> callbacks;
    // Emptying the member first lets a callback add to it without disturbing the loop below, and
    // runs each callback once.
    callbacks.swap(on_initialized_);
    for (auto& callback : callbacks)
        callback(status);
}

// The listener runs inside the operation and may create or destroy ads, which is why load, show,
// destroy and deliver look their slot up again afterwards.
void AdsSdk::notify(AdActivity::Kind kind, const AdState* ad, const AdEvent* event) {
    if (activity_listener_) activity_listener_(AdActivity{kind, ad, event});
}

}  // namespace hero_city
