// The advertising demo: the ad manager and a placement over the simulated network, frame by frame.
#include "app/ads_demo.h"

#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/custom_banner_script.h"
#include "backends/ads/simulated_ad_network.h"
#include "backends/crypto/openssl_digest.h"
#include "backends/json/nlohmann_json_records.h"
#include "backends/storage/json_preference_store.h"
#include "backends/system/std_random_source.h"
#include "platform/core/format.h"
#include "platform/core/world.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_pointer.h"
#include "platform/headless/memory_file_store.h"
#include "platform/headless/recording_render_settings.h"
#include "platform/headless/silent_audio_output.h"
#include "platform/ui/image.h"

namespace hero_city {

namespace {

using Quorvane::AdManager;
using Quorvane::BannerAdPosition;
using Quorvane::BannerAdType;

constexpr double kFrameSeconds = 1.0 / 60.0;
// An upper bound of 1200 / 60 = 20 seconds of game time, so a run in which some ad never becomes
// available still ends.
constexpr int kMaxFrames = 1200;
constexpr const char* kSceneName = "AdsDemo";
// An Android phone held sideways: 780 × 360 banner units.
constexpr int kScreenWidth = 2340;
constexpr int kScreenHeight = 1080;
// Android counts 160 dots per inch as one pixel per unit, so 480 gives 3 pixels per unit: 2340 / 3
// = 780 and 1080 / 3 = 360.
constexpr float kScreenDpi = 480.0f;

// Test ids of the simulated network, never real ones.
constexpr const char* kTestAppId = "test-app-id";
constexpr const char* kTestBannerId = "test/banner";
constexpr const char* kTestMediumRectangleId = "test/medium-rectangle";
constexpr const char* kTestInterstitialId = "test/interstitial";
constexpr const char* kTestRewardedId = "test/rewarded";

Services demo_services() {
    Services s;
    // Lines are kept in memory instead of going to stderr; run_ads_demo prints them after its own
    // account of the run.
    s.log = std::make_unique<Log>(Log::Mode::Capture, 0, /*echo_to_stderr=*/false);
    auto files = std::make_unique<MemoryFileStore>();
    // The store is built on the file store and the log, so both must exist by now. Moving `files`
    // into the services afterwards hands over ownership without moving the object itself, so a
    // reference to it stays good.
    s.prefs = std::make_unique<JsonPreferenceStore>(*files, *s.log, "/ads-demo/Preferences.json");
    s.files = std::move(files);
    s.json = std::make_unique<NlohmannJsonRecords>();
    s.digest = std::make_unique<OpenSslDigest>();
    // The fixed seed gives the same random sequence on every run.
    s.random = std::make_unique<StdRandomSource>(1);
    auto device = std::make_unique<HeadlessDevice>("/ads-demo");
    // Must agree with build_scene, which fills in only the Android ids of the ad manager.
    device->set_platform(PlatformKind::Android);
    device->set_screen(kScreenWidth, kScreenHeight, kScreenDpi);
    s.device = std::move(device);
    s.audio = std::make_unique<SilentAudioOutput>();
    s.render = std::make_unique<RecordingRenderSettings>();
    s.pointer = std::make_unique<HeadlessPointer>();
    return s;
}

void build_scene(SceneBuilder& b) {
    auto& manager = b.object("AdManager").add_component<AdManager>();
    manager.android_AppID = kTestAppId;
    manager.Android_arrayOfBannerID = {{BannerAdType::BANNER, kTestBannerId},
                                       {BannerAdType::MEDIUM_RECTANGLE, kTestMediumRectangleId}};
    manager.Android_arrayOfInterstitialID = {kTestInterstitialId};
    manager.Android_arrayOfRewardedVideoID = {kTestRewardedId};

    // The director looks this object up by the same name in its last stage; the two strings must
    // stay equal.
    SceneObject& placeholder = b.object("MediumRectanglePlaceholder");
    placeholder.add_component<Image>();
    auto& placement = placeholder.add_component<Quorvane::CustomBannerScript>();
    placement.selectedBannerType = BannerAdType::MEDIUM_RECTANGLE;
    placement.selectBannerPosition = BannerAdPosition::BOTTOM_CENTER;
}

/// Prints what the network does, one line each, and remembers what the demo waits for.
class Account {
public:
    Account(std::ostream& out, const World& world, const SimulatedAdNetwork& network)
        : out_(out), world_(world), network_(network) {}

    void game(const std::string& what) { line("game: " + what); }

    // Runs for each activity the network reports while the listener is set. Besides printing, it
    // sets the flags that the director polls and that decide the demo's result.
    void on_activity(const AdActivity& activity) {
        switch (activity.kind) {
            case AdActivity::Kind::Initialized:
                line("ads SDK started");
                break;
            case AdActivity::Kind::LoadRequested:
                line(name(*activity.ad) + " load requested");
                break;
            case AdActivity::Kind::Shown:
                shown(*activity.ad);
                break;
            case AdActivity::Kind::Hidden:
                // Every new view is hidden at once; only a banner that was on screen is news.
                if (activity.ad->loaded) line(name(*activity.ad) + " hidden");
                break;
            case AdActivity::Kind::EventDelivered:
                delivered(*activity.ad, *activity.event);
                break;
            case AdActivity::Kind::EventDropped:
                // Only the event is named here, not the ad it belonged to, since that ad is
                // already destroyed.
                line(concat("event ", to_string(activity.event->kind), " of a destroyed ad dropped"));
                break;
            // Listed without output instead of being caught by a default, so a compiler that
            // checks enum switches can point out a newly added kind.
            case AdActivity::Kind::Created:
            case AdActivity::Kind::Moved:
            case AdActivity::Kind::Destroyed:
                break;
        }
    }

    bool all_shown() const {
        // The interstitial's close is not tested, because the director only reaches the rewarded
        // stage after it.
        return banner_shown && interstitial_shown && rewarded_shown && reward_reached_game;
    }

    bool banner_shown = false;
    bool interstitial_shown = false;
    bool interstitial_closed = false;
    bool rewarded_shown = false;
    bool reward_reached_game = false;

private:
    static std::string name(const AdState& ad) { return concat(to_string(ad.kind), " \"", ad.unit_id, "\""); }

    void shown(const AdState& ad) {
        // The flags are set before the search for a rectangle, so a show counts even when the
        // network has no ad on screen to measure yet.
        if (ad.kind == AdKind::Banner) banner_shown = true;
        if (ad.kind == AdKind::Interstitial) interstitial_shown = true;
        if (ad.kind == AdKind::Rewarded) rewarded_shown = true;
        for (const AdRectangle& r : network_.on_screen_ads()) {
            // Rectangles are matched by kind and unit id, so the first one that fits is printed;
            // two ads of the same unit would not be told apart.
            if (r.kind == ad.kind && r.unit_id == ad.unit_id) {
                line(concat(name(ad), " shown at (", r.x, ", ", r.y, ") ", r.width, " x ", r.height, " px"));
                return;
            }
        }
        line(name(ad) + " shown, with no ad on screen yet");
    }

    void delivered(const AdState& ad, const AdEvent& event) {
        // The director waits for this flag before it goes on to the rewarded ad; the close of any
        // other kind is only printed.
        if (ad.kind == AdKind::Interstitial && event.kind == AdEvent::Kind::Closed)
            interstitial_closed = true;
        std::string text = concat(name(ad), " ", to_string(event.kind));
        if (event.kind == AdEvent::Kind::FailedToLoad) text += concat(": ", event.load_error.message);
        if (event.kind == AdEvent::Kind::EarnedReward)
            text += concat(" ", event.reward.amount, " ", event.reward.type);
        line(text);
    }

    void line(const std::string& text) { out_ << "frame " << world_.frame_count() << ": " << text << "\n"; }

    // Held by reference, so the stream, the world and the network must all outlive the account;
    // run_ads_demo creates them before it.
    std::ostream& out_;
    const World& world_;
    const SimulatedAdNetwork& network_;
};

/// The game's side of the demo: each ad in turn, as soon as the one before it is done.
class Director {
public:
    Director(World& world, Account& account) : world_(world), account_(account) {}

    /// Runs after each frame; false once the demo is over.
    bool after_frame() {
        // A stage moves on by at most one step per frame. Returning true without changing `stage_`
        // means the same question is asked again in the next frame.
        switch (stage_) {
            case Stage::Banner:
                // Loads finish some frames after they are requested, so availability is polled
                // instead of expected at the start.
                if (!AdManager::IsBannerAvailable(BannerAdType::BANNER)) return true;
                account_.game("ShowBanner(BANNER, TOP_CENTER)");
                AdManager::ShowBanner(BannerAdType::BANNER, BannerAdPosition::TOP_CENTER);
                stage_ = Stage::Interstitial;
                return true;
            case Stage::Interstitial:
                if (!AdManager::isInterstitialAvailable()) return true;
                account_.game("ShowInterstitial()");
                AdManager::ShowInterstitial();
                stage_ = Stage::WaitForClose;
                return true;
            case Stage::WaitForClose:
                // Waits for the close event, not just for the show, so the rewarded ad is not
                // asked for while the interstitial is still up.
                if (account_.interstitial_closed) stage_ = Stage::Rewarded;
                return true;
            case Stage::Rewarded:
                if (!AdManager::isRewardedVideoAvailable()) return true;
                account_.game("ShowRewardBasedVideo(callback)");
                // The callback may run in a later frame and holds a pointer to this director,
                // which run_ads_demo keeps alive until after the last world step.
                AdManager::ShowRewardBasedVideo([this] {
                    account_.reward_reached_game = true;
                    account_.game("reward callback ran");
                });
                stage_ = Stage::WaitForReward;
                return true;
            case Stage::WaitForReward:
                if (!account_.reward_reached_game) return true;
                account_.game("placeholder deactivated, HideAllBanners()");
                // The lookup may find nothing, in which case only the banners are hidden. Both
                // happen in the last frame of the loop; the extra step in run_ads_demo lets their
                // effects be printed.
                if (SceneObject* placeholder = world_.find("MediumRectanglePlaceholder"))
                    placeholder->set_active(false);
                AdManager::HideAllBanners();
                return false;
        }
        return false;
    }

private:
    enum class Stage { Banner, Interstitial, WaitForClose, Rewarded, WaitForReward };
    World& world_;
    Account& account_;
    Stage stage_ = Stage::Banner;
};

}  // namespace

int run_ads_demo(std::ostream& out) {
    // Declared first so that it is destroyed last: the network is given its queue and device, the
    // world is built on it, and its log is read at the end.
    ProcessContext context(demo_services());
    const SimulatedAdNetworkSettings settings;
    auto network = SimulatedAdNetwork::create(context.main_thread_queue(), context.device(), settings);
    // Must come before the scene is loaded, as the ad units look for the SDK through
    // AdsSdk::current() when they make a request.
    AdsSdk::install(network);

    bool all_shown = false;
    {
        World world(context);
        Account account(out, world, *network);
        // Set before the scene loads, so that the SDK's start and the first load requests are
        // printed too.
        network->set_activity_listener(
            [&account](const AdActivity& activity) { account.on_activity(activity); });
        Director director(world, account);
        world.register_scene(kSceneName, build_scene);
        world.load_scene(kSceneName);
        out << "Ads demo: simulated network, fill rate " << settings.fill_rate << ", screen " << kScreenWidth
            << " x " << kScreenHeight << " px at " << kScreenDpi << " dpi\n";
        bool running = true;
        for (int frame = 0; frame < kMaxFrames && running; ++frame) {
            // When the world's step returns false the director is not called for that frame and
            // the loop ends.
            running = world.step(kFrameSeconds) && director.after_frame();
        }
        // One more frame, so what the last call set off is seen.
        world.step(kFrameSeconds);
        // The listener refers to `account`, which ends with this block; without this line the
        // world's teardown could still call into it.
        network->set_activity_listener(nullptr);
        all_shown = account.all_shown();
    }
    // The world is gone by now, so no ad unit of the scene is left to use the network when it
    // shuts down.
    network->shutdown();
    AdsSdk::install(nullptr);

    for (const LogLine& line : context.log().lines())
        out << to_string(line.level) << ": " << line.text << "\n";
    out << (all_shown ? "Shown: banner, interstitial, rewarded ad; the reward reached the game\n"
                      : "Not every ad was shown within the demo's frames\n");
    return all_shown ? 0 : 1;
}

}  // namespace hero_city
