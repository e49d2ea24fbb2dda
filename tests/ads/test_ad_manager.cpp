// The ad manager: start-up once online, consent out to the SDK and its mediation networks, the pools,
// every static operation before the start, offline and when ready, and SDK events from a worker thread.
#include "ads/ad_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/ads_test_world.h"
#include "backends/ads/simulated_ad_network.h"
#include "platform/core/world.h"
#include "platform/services/preference_store.h"

namespace hero_city::Quorvane {
namespace {

using Outcome = ScriptedAdsSdk::Outcome;

// One stored preference value and the result expected of it. `personalised` drives both checks in
// the test: what the mediation networks are told and which extras the requests carry.
struct ConsentCase {
    std::optional<int> stored;  ///< "GDPR" in the store; none = absent
    bool personalised;
    const char* why;
};

// Each row starts a fresh world and follows the consent to its two destinations, the mediation
// settings made at the start and the extras on every load. The rows fix the reading of the stored
// number: absent and 1 are consent, while 2 counts as refusal just as 0 does.
TEST(AdManagerConsent, RequestExtrasAndMediationSettingsFollowTheStoredConsent) {
    const ConsentCase cases[] = {
        {std::nullopt, true, "absent reads as consent"},
        {1, true, "consent given"},
        {0, false, "consent refused"},
        {2, false, "any other value is no consent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        AdsTestWorld a;
        // Written before start_ads, because the mediation settings are made during the start and
        // are not made again. Leaving the key unwritten is what tests the absent case.
        if (c.stored) a.w.prefs().set_int("GDPR", *c.stored);
        a.start_ads();

        EXPECT_TRUE(a.sdk().request_configuration().same_app_key_enabled);
        // Comparing whole vectors checks the order too: gdpr.consent must be recorded first, then
        // privacy.consent, each exactly once.
        const std::vector<std::pair<std::string, bool>> metadata{{"gdpr.consent", c.personalised},
                                                                 {"privacy.consent", c.personalised}};
        EXPECT_EQ(a.sdk().mediation_consent_metadata(), metadata);
        // With consent the setting must be left alone, and an empty optional is not the same as
        // one holding false. Refusal sets it to true.
        EXPECT_EQ(a.sdk().mediation_non_behavioral(),
                  c.personalised ? std::nullopt : std::optional<bool>(true));

        // Asserted before the loop, which would pass without checking anything if the list were
        // empty.
        ASSERT_EQ(a.sdk().loads().size(), 5u) << "two banners, two interstitials, one rewarded ad";
        for (const auto& load : a.sdk().loads()) {
            SCOPED_TRACE(load.unit_id);
            if (c.personalised) {
                EXPECT_TRUE(load.request.extras().empty());
            } else {
                // A refusal must put exactly these two pairs on the request, in this order; an
                // additional extra would fail the comparison as well.
                const std::vector<std::pair<std::string, std::string>> extras{{"npa", "1"}, {"rdp", "1"}};
                EXPECT_EQ(load.request.extras(), extras);
            }
        }
    }
}

// Consent is looked up anew for each request but handed to the mediation networks only at the
// start. The first load of test-inter-a therefore has no extras, the second, made after the
// refusal, carries npa and rdp, and the metadata keeps its two original entries.
TEST(AdManagerConsent, ChangedConsentReachesLaterRequestsButNotTheStartedSdk) {
    AdsTestWorld a;
    a.start_ads();
    AdManager::SetGDPRConsent(false);
    // The fallback of -1 differs from both stored values, so reading 0 proves that the refusal was
    // really written and the key is not just absent.
    EXPECT_EQ(a.w.prefs().get_int("GDPR", -1), 0);
    EXPECT_FALSE(AdManager::IsGDPRConsentGiven());

    a.sdk().fire(a.interstitial_ad(0)->handle, AdEvent::Kind::Closed);  // the close asks for the next ad
    a.w.step_frames(1);
    const auto loads = a.sdk().loads_of("test-inter-a");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_TRUE(loads[0].request.extras().empty());
    EXPECT_EQ(loads[1].request.extra("npa"), "1");
    EXPECT_EQ(loads[1].request.extra("rdp"), "1");
    EXPECT_EQ(a.sdk().mediation_consent_metadata().size(), 2u) << "the start is not made again";

    AdManager::SetGDPRConsent(true);
    EXPECT_EQ(a.w.prefs().get_int("GDPR", -1), 1);
}

// Walks through the automatic start frame by frame: no request while offline, the request in the
// first online frame, completion and the pools one frame later. A later loss of connection must
// not set it off again.
TEST(AdManagerStart, WaitsForTheFirstOnlineFrameAndAsksOnce) {
    AdsTestWorld a;
    a.set_online(false);
    AdManager& manager = a.load_manager();
    // Online, a single frame is enough for the request, so thirty frames without one show that the
    // start is held back and not merely slow.
    a.w.step_frames(30);
    EXPECT_FALSE(manager.InitializationCalled);
    EXPECT_EQ(a.sdk().initialize_requests(), 0);
    EXPECT_TRUE(AdManager::arrayOfBanners().empty());

    a.set_online(true);
    a.w.step_frames(1);
    EXPECT_TRUE(manager.InitializationCalled);
    EXPECT_EQ(a.sdk().initialize_requests(), 1);
    EXPECT_FALSE(AdManager::isAdInit()) << "the SDK reports completion at a later hand-over";

    a.w.step_frames(1);
    EXPECT_TRUE(AdManager::isAdInit());
    // Once the completion has arrived the pools hold one slot for each authored id: two banners,
    // two interstitials and one rewarded ad.
    EXPECT_EQ(AdManager::arrayOfBanners().size(), 2u);
    EXPECT_EQ(AdManager::arrayOfInititials().size(), 2u);
    EXPECT_EQ(AdManager::arrayOfRewardedVideo().size(), 1u);

    // The connection drops and returns after a finished start. A manager that watched only for
    // being online would ask again here, and the count would become 2.
    a.set_online(false);
    a.w.step_frames(1);
    a.set_online(true);
    a.w.step_frames(5);
    EXPECT_EQ(a.sdk().initialize_requests(), 1);
    EXPECT_EQ(AdManager::arrayOfBanners().size(), 2u) << "the pools are built once";
    EXPECT_TRUE(a.w.context().device().target_frame_rate() > 0);
    EXPECT_TRUE(a.device().keep_screen_on());
}

// The device is online from the beginning, so only the authored flag can be what holds the start
// back during the ten frames.
TEST(AdManagerStart, WithoutAutoInitializeNothingStartsUntilAsked) {
    AdsTestWorld a;
    AdManager& manager = a.load_manager(AdsConfig{.auto_initialize = false});
    a.w.step_frames(10);
    EXPECT_FALSE(manager.InitializationCalled);
    EXPECT_EQ(a.sdk().initialize_requests(), 0);

    // Two calls with no frame between them: the second arrives before the SDK has reported
    // completion and must still be absorbed, leaving one request.
    AdManager::Initialize();
    AdManager::Initialize();
    // One frame covers the completion here, since the request is made by the calls above. The
    // automatic start needs one frame to ask and another to complete.
    a.w.step_frames(1);
    EXPECT_EQ(a.sdk().initialize_requests(), 1);
    EXPECT_TRUE(AdManager::isAdInit());
}

struct SecondStartCase {
    bool start_hangs;  ///< the second request comes while the SDK is still starting
    const char* why;
};

// Repeats Initialize at the two moments when the manager does not count as initialised although a
// start was already requested. A check of IsInitialized alone would let the second request through
// in both; the request count, the recorded consent and the number of loads each show that it was
// ignored.
TEST(AdManagerStart, ASecondStartRequestNeitherRestartsTheSdkNorRebuildsThePools) {
    const SecondStartCase cases[] = {
        {true, "while the SDK is still starting"},
        {false, "after the start, while offline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        AdsTestWorld a;
        // Has to be set before start_ads, whose two frames would otherwise complete the start and
        // leave nothing pending for the first case.
        a.sdk().set_initialization_hangs(c.start_hangs);
        a.start_ads();
        if (!c.start_hangs) a.set_online(false);  // offline, the manager does not count as initialised
        // The consent changes in between, so a second start would tell the networks the new one.
        AdManager::SetGDPRConsent(false);
        AdManager::Initialize();
        // Only the hanging case still has a start to finish; in the other one it completed inside
        // start_ads.
        if (c.start_hangs) a.sdk().complete_initialization();
        // IsInitialized needs a connection as well as a finished start, so the offline case must
        // come back online before the checks. For the hanging case, which never went offline, this
        // changes nothing.
        a.set_online(true);
        a.w.step_frames(2);

        ASSERT_TRUE(AdManager::IsInitialized());
        EXPECT_EQ(a.sdk().initialize_requests(), 1);
        // The stored consent is already false by now, yet the networks must still hold the true
        // they were told by the first start.
        const std::vector<std::pair<std::string, bool>> first_consent{{"gdpr.consent", true},
                                                                      {"privacy.consent", true}};
        EXPECT_EQ(a.sdk().mediation_consent_metadata(), first_consent);
        EXPECT_EQ(a.sdk().mediation_non_behavioral(), std::nullopt);
        EXPECT_EQ(AdManager::arrayOfBanners().size(), 2u);
        EXPECT_EQ(AdManager::arrayOfInititials().size(), 2u);
        EXPECT_EQ(AdManager::arrayOfRewardedVideo().size(), 1u);
        // 2 + 2 + 1 = 5 first loads. Pools built a second time would request their ads again and
        // raise the count.
        EXPECT_EQ(a.sdk().loads().size(), 5u) << "one load per configured unit";
    }
}

// Sixty frames pass without a completion, and the operations are called while the pools do not
// exist yet. They must return without requesting a load, and must not spoil a start that completes
// late.
TEST(AdManagerStart, AnSdkThatNeverCompletesLeavesEveryOperationHarmless) {
    AdsTestWorld a;
    a.sdk().set_initialization_hangs(true);
    a.load_manager();
    a.w.step_frames(60);
    EXPECT_FALSE(AdManager::IsInitialized());
    AdManager::ShowBanner(BannerAdType::BANNER, BannerAdPosition::TOP_CENTER);
    AdManager::ShowInterstitial();
    AdManager::HideAllBanners();
    EXPECT_TRUE(a.sdk().loads().empty());

    // The late completion gets the usual two frames, one to build the pools and one for the first
    // loads to end.
    a.sdk().complete_initialization();
    a.w.step_frames(2);
    EXPECT_TRUE(AdManager::IsBannerAvailable(BannerAdType::BANNER));
}

// Loads a second scene that has its own manager with a different configuration. The existing
// instance must win, together with its ids and pools, and the newcomer must be gone from the
// world.
TEST(AdManagerCreation, ASecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    AdsTestWorld a;
    // This reference is used again after the next scene load, which is valid only because the
    // first manager outlives the scene that built it.
    AdManager& first = a.load_manager();
    a.w.step_frames(2);
    ASSERT_EQ(AdManager::instance(), &first);

    AdsConfig other;
    other.banners = {{BannerAdType::LEADERBOARD, "test-other"}};
    // The returned reference is deliberately unused: it names the second manager, which destroys
    // itself.
    a.load_manager(other, "NextScene");
    a.w.step_frames(1);
    EXPECT_EQ(AdManager::instance(), &first) << "the first manager survived the scene load";
    // The instance check alone would miss a second manager left idle in the world, so the
    // components are counted over all objects.
    int managers = 0;
    for (SceneObject* o : a.w.world().all_objects())
        if (o->get_component<AdManager>() != nullptr) ++managers;
    EXPECT_EQ(managers, 1);
    // The other configuration has a single banner id, so a size of 2 tells the two apart. It is
    // asserted because element 0 is read next.
    ASSERT_EQ(AdManager::arrayOfBannerID().size(), 2u) << "the first configuration stays in force";
    EXPECT_EQ(AdManager::arrayOfBannerID()[0].bannerId, "test-banner-a");
    EXPECT_EQ(AdManager::arrayOfBanners().size(), 2u);
    EXPECT_EQ(AdManager::appID(), "test-app-id");
}

// Each static operation in the three states a caller can meet.
enum class Readiness { BeforeStart, Offline, Ready };

// One state and the single flag that every show and availability query is expected to agree with
// in it.
struct OperationCase {
    Readiness readiness;
    bool works;  ///< shows happen and availability is reported
    const char* why;
};

// Makes the same calls in each state. A show in a state that does not work is dropped: no ad goes
// on screen and the reward callback is not kept for later.
TEST(AdManagerOperations, ShowsAndAvailabilityNeedAStartedSdkAndAConnection) {
    const OperationCase cases[] = {
        {Readiness::BeforeStart, false, "before the SDK has started"},
        {Readiness::Offline, false, "started, then offline"},
        {Readiness::Ready, true, "started and online"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        AdsTestWorld a;
        if (c.readiness == Readiness::BeforeStart) {
            a.sdk().set_initialization_hangs(true);
            a.load_manager();
            a.w.step_frames(2);
        } else {
            a.start_ads();
        }
        // The connection is cut only after start_ads, so the ads are already loaded and the
        // missing connection is the sole reason for the refusals.
        if (c.readiness == Readiness::Offline) a.set_online(false);

        EXPECT_EQ(AdManager::IsInitialized(), c.works);
        EXPECT_EQ(AdManager::IsBannerAvailable(BannerAdType::BANNER), c.works);
        EXPECT_EQ(AdManager::isInterstitialAvailable(), c.works);
        EXPECT_EQ(AdManager::isRewardedVideoAvailable(), c.works);

        AdManager::ShowBanner(BannerAdType::BANNER, BannerAdPosition::TOP_CENTER);
        AdManager::ShowBanner(BannerAdType::MEDIUM_RECTANGLE, AdPoint{10.0f, 20.0f});
        AdManager::ShowInterstitial();
        bool rewarded = false;
        AdManager::ShowRewardBasedVideo([&rewarded] { rewarded = true; });
        // Without a completed start the pools are empty, and the slot helpers used below index
        // them with at(), so this case has to end here.
        if (c.readiness == Readiness::BeforeStart) {
            EXPECT_TRUE(AdManager::arrayOfBanners().empty());
            continue;
        }
        EXPECT_EQ(a.banner_on_screen(0), c.works);
        EXPECT_EQ(a.banner_on_screen(1), c.works);
        EXPECT_EQ(a.interstitial_ad(0)->showing, c.works);
        EXPECT_EQ(a.rewarded_ad(0)->showing, c.works);
        if (c.works) {
            EXPECT_EQ(a.banner_ad(0)->anchor, AdPosition::Top);
            EXPECT_TRUE(a.banner_ad(1)->at_point);
            EXPECT_EQ(a.banner_ad(1)->x, 10);
            EXPECT_EQ(a.banner_ad(1)->y, 20);
        }
        // Fired in the offline case too, where the ad was never shown: the event then finds no
        // callback to run, and `rewarded` stays false.
        a.sdk().fire(a.rewarded_ad(0)->handle, AdEvent::Kind::EarnedReward);
        a.w.step_frames(1);
        EXPECT_EQ(rewarded, c.works);
    }
}

// Showing needs a connection but hiding does not. Both banners go up online, the connection is
// lost, and each must still come down.
TEST(AdManagerOperations, HidingNeedsOnlyAStartedSdkSoABannerNeverOutstaysAnOfflineScene) {
    AdsTestWorld a;
    a.start_ads();
    AdManager::ShowBanner(BannerAdType::BANNER, BannerAdPosition::TOP_CENTER);
    AdManager::ShowBanner(BannerAdType::MEDIUM_RECTANGLE, BannerAdPosition::BOTTOM_LEFT);
    ASSERT_TRUE(a.banner_on_screen(0));
    ASSERT_TRUE(a.banner_on_screen(1));

    a.set_online(false);
    // Hiding one type must leave the other on screen. That also keeps slot 0 visible, so that
    // HideAllBanners has something left to hide.
    AdManager::HideBanner(BannerAdType::MEDIUM_RECTANGLE);
    EXPECT_FALSE(a.banner_on_screen(1));
    // The slot's own flag is checked beside the SDK's state, since the two are separate records
    // and have to change together.
    EXPECT_FALSE(AdManager::arrayOfBanners()[1]->isBannerShown);
    EXPECT_TRUE(a.banner_on_screen(0));

    AdManager::HideAllBanners();
    EXPECT_FALSE(a.banner_on_screen(0));
    EXPECT_FALSE(AdManager::arrayOfBanners()[0]->isBannerShown);
}

// Two slots share one type here, so hiding that stopped at the first match would leave slot 1 on
// screen.
TEST(AdManagerOperations, HideBannerHidesEveryShownSlotOfTheType) {
    AdsTestWorld a;
    AdsConfig config;
    config.banners = {{BannerAdType::BANNER, "test-banner-a"}, {BannerAdType::BANNER, "test-banner-b"}};
    a.start_ads(config);
    // The first slot's banner goes on screen, then a fresh one of the second slot.
    AdManager::ShowBanner(BannerAdType::BANNER, BannerAdPosition::TOP_CENTER);
    // Shown through its pool object, because ShowBanner takes only a type and leaves the choice of
    // slot to the manager.
    AdManager::arrayOfBanners()[1]->Show(BannerAdPosition::BOTTOM_CENTER);
    ASSERT_TRUE(a.banner_on_screen(0));
    ASSERT_TRUE(a.banner_on_screen(1));

    AdManager::HideBanner(BannerAdType::BANNER);
    EXPECT_FALSE(a.banner_on_screen(0));
    EXPECT_FALSE(a.banner_on_screen(1));
    AdManager::HideBanner(BannerAdType::LEADERBOARD);  // no slot of the type: nothing
}

// Two worlds cover the two outcomes. In the first only slot 1 has loaded, and it is the one shown;
// in the second nothing has loaded, so slot 0 requests a fresh banner and nothing is shown.
TEST(AdManagerBanners, TheFirstLoadedSlotOfTheTypeIsShownElseTheFirstSlotReloads) {
    AdsTestWorld a;
    AdsConfig config;
    config.banners = {{BannerAdType::BANNER, "test-banner-a"}, {BannerAdType::BANNER, "test-banner-b"}};
    // Scripted before the start, because the first loads are requested during it. A hanging load
    // leaves slot 0 present but never loaded.
    a.sdk().script_loads("test-banner-a", {Outcome::Hang});
    a.start_ads(config);
    EXPECT_TRUE(AdManager::IsBannerAvailable(BannerAdType::BANNER));

    AdManager::ShowBanner(BannerAdType::BANNER, BannerAdPosition::BOTTOM_RIGHT);
    EXPECT_TRUE(a.banner_on_screen(1)) << "availability and the show agree on the slot";
    EXPECT_EQ(a.banner_ad(1)->anchor, AdPosition::BottomRight);
    // Still the first request only: showing slot 1 must not make the skipped slot load again.
    EXPECT_EQ(a.loads_of("test-banner-a"), 1);

    AdsTestWorld b;
    // The script holds one outcome, so only the first load hangs. The second, made by the show
    // below, gets the default outcome and ends in the next frame.
    b.sdk().script_loads("test-banner-a", {Outcome::Hang});
    b.sdk().script_loads("test-banner-b", {Outcome::Hang});
    b.start_ads(config);
    AdManager::ShowBanner(BannerAdType::BANNER, BannerAdPosition::TOP_CENTER);
    EXPECT_EQ(b.loads_of("test-banner-a"), 2) << "none loaded: the first slot requests a fresh banner";
    EXPECT_EQ(b.loads_of("test-banner-b"), 1);
    EXPECT_FALSE(AdManager::arrayOfBanners()[0]->isBannerShown);
    b.w.step_frames(1);
    EXPECT_TRUE(AdManager::arrayOfBanners()[0]->isBannerLoaded);
    EXPECT_FALSE(b.banner_on_screen(0)) << "the fresh banner waits for the next show";
}

// Types fall into two families: BANNER with SMARTBANNER, and MEDIUM_RECTANGLE with LEADERBOARD. A
// show of a type without a slot changes the type and size of the first slot in its family and
// reloads it under the same unit id, so the former type loses its slot.
TEST(AdManagerBanners, ATypeWithNoSlotRetypesTheFirstSlotOfItsFamilyForGood) {
    AdsTestWorld a;
    a.start_ads();
    AdManager::ShowBanner(BannerAdType::SMARTBANNER, BannerAdPosition::TOP_CENTER);
    EXPECT_EQ(AdManager::arrayOfBannerID()[0].bannerAdType, BannerAdType::SMARTBANNER);
    EXPECT_EQ(AdManager::arrayOfBanners()[0]->selectedAdSize, kSmartBannerSize);
    // One load from the start and one for the new size, both under the slot's original id.
    EXPECT_EQ(a.loads_of("test-banner-a"), 2);
    EXPECT_EQ(a.banner_ad(0)->size, kSmartBannerSize);
    a.w.step_frames(1);
    EXPECT_TRUE(AdManager::IsBannerAvailable(BannerAdType::SMARTBANNER));
    EXPECT_FALSE(AdManager::IsBannerAvailable(BannerAdType::BANNER));

    // Slot 0 is a SMARTBANNER now, so BANNER is the type without a slot, and the same rule changes
    // it back.
    AdManager::ShowBanner(BannerAdType::BANNER, BannerAdPosition::TOP_CENTER);
    EXPECT_EQ(AdManager::arrayOfBannerID()[0].bannerAdType, BannerAdType::BANNER) << "taken back";
    EXPECT_EQ(a.banner_ad(0)->size, kStandardBannerSize);

    AdManager::ShowBanner(BannerAdType::LEADERBOARD, BannerAdPosition::TOP_CENTER);
    EXPECT_EQ(AdManager::arrayOfBannerID()[1].bannerAdType, BannerAdType::LEADERBOARD) << "the large family";
    EXPECT_EQ(a.banner_ad(1)->size, kLeaderboardSize);
}

// Both slots belong to the small family, so a LEADERBOARD finds nothing to retype. Neither a load
// nor a type may change.
TEST(AdManagerBanners, NoSlotOfTheFamilyDoesNothing) {
    AdsTestWorld a;
    AdsConfig config;
    config.banners = {{BannerAdType::BANNER, "test-banner-a"}, {BannerAdType::SMARTBANNER, "test-banner-b"}};
    a.start_ads(config);
    AdManager::ShowBanner(BannerAdType::LEADERBOARD, BannerAdPosition::TOP_CENTER);
    // A number cast to the enum that belongs to no family must be ignored in the same way.
    AdManager::ShowBanner(static_cast<BannerAdType>(9), BannerAdPosition::TOP_CENTER);
    // Two banners, two interstitials and one rewarded ad: only the loads made at the start.
    EXPECT_EQ(a.sdk().loads().size(), 2u + 2u + 1u);
    EXPECT_EQ(AdManager::arrayOfBannerID()[0].bannerAdType, BannerAdType::BANNER);
    EXPECT_EQ(AdManager::arrayOfBannerID()[1].bannerAdType, BannerAdType::SMARTBANNER);
}

// With the first interstitial hanging, the show has to pass over it and take index 1. Showing uses
// that ad up, and its close is what requests the replacement.
TEST(AdManagerFullScreen, TheFirstLoadedInterstitialIsShownAndItsCloseRequestsTheNext) {
    AdsTestWorld a;
    a.sdk().script_loads("test-inter-a", {Outcome::Hang});
    a.start_ads();
    ASSERT_TRUE(AdManager::isInterstitialAvailable());
    AdManager::ShowInterstitial();
    EXPECT_FALSE(a.interstitial_ad(0)->showing);
    EXPECT_TRUE(a.interstitial_ad(1)->showing);
    EXPECT_FALSE(AdManager::isInterstitialAvailable()) << "a shown ad is used up";

    AdManager::ShowInterstitial();  // nothing loaded: dropped
    a.sdk().fire(a.interstitial_ad(1)->handle, AdEvent::Kind::Closed);
    a.w.step_frames(1);
    EXPECT_EQ(a.loads_of("test-inter-b"), 2);
    // The previous frame handled the close and made the request; this one lets the new load end.
    a.w.step_frames(1);
    EXPECT_TRUE(AdManager::isInterstitialAvailable());
}

// Covers both endings of a rewarded ad: a reward followed by a close, and a close without a
// reward. Each must lead to exactly one new request, and only the first may run the callback.
TEST(AdManagerFullScreen, RewardedCallbackRunsOnlyWhenARewardIsEarned) {
    AdsTestWorld a;
    a.start_ads();
    int rewards = 0;
    AdManager::ShowRewardBasedVideo([&rewards] { ++rewards; });
    ASSERT_TRUE(a.rewarded_ad(0)->showing);
    // Kept before the events are fired, since the slot moves on to a new ad once the reward is
    // handled, while both events must name the ad that was shown.
    const AdHandle shown = a.rewarded_ad(0)->handle;

    a.sdk().fire(shown, AdEvent::Kind::EarnedReward);
    // Queued behind the reward of the same ad. The reward already leads to a new request, so
    // acting on this close as well would make the load count 3 instead of 2.
    a.sdk().fire(shown, AdEvent::Kind::Closed);
    a.w.step_frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(a.loads_of("test-reward-a"), 2) << "one new request; the close of the granting ad is dropped";
    a.w.step_frames(1);
    ASSERT_TRUE(AdManager::isRewardedVideoAvailable());

    // Closed before the reward: the callback does not run, and a new ad is requested.
    AdManager::ShowRewardBasedVideo([&rewards] { ++rewards; });
    a.sdk().fire(a.rewarded_ad(0)->handle, AdEvent::Kind::Closed);
    a.w.step_frames(1);
    EXPECT_EQ(rewards, 1);
    // The first load, the one after the reward and the one after this close.
    EXPECT_EQ(a.loads_of("test-reward-a"), 3);
}

TEST(AdManagerFullScreen, NothingLoadedDropsTheRequestAndTheCallbackNeverRuns) {
    AdsTestWorld a;
    a.sdk().set_default_outcome(Outcome::Hang);
    a.start_ads();
    // The messages checked below are debug lines, which are written only while this flag is true.
    AdManager::IS_DEBUG_ALLOWED() = true;
    bool rewarded = false;
    AdManager::ShowRewardBasedVideo([&rewarded] { rewarded = true; });
    AdManager::ShowInterstitial();
    a.w.step_frames(5);
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(a.w.logged("Not A single rewarded video Ad Loaded Yet!"));
    EXPECT_TRUE(a.w.logged("Not A single Interstitial Ad Loaded Yet!"));
}

// Runs the same start and failed load with the flag off and on. When on, the first Info lines must
// match exactly and in order; when off, nothing may be logged.
TEST(AdManagerDebugLines, WrittenOnlyWhileAllowed) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        AdsTestWorld a;
        InitializationStatus status;
        status.adapters["MediationOne"] = AdapterStatus{AdapterStatus::State::Ready, ""};
        status.adapters["MediationTwo"] = AdapterStatus{AdapterStatus::State::NotReady, ""};
        a.sdk().set_initialization_status(status);
        a.sdk().set_load_error(LoadAdError{3, "scripted", "No fill.", std::string("request 42")});
        a.sdk().script_loads("test-banner-a", {Outcome::Fail});
        // Set before the start, because the adapter lines are written during it, and set in both
        // passes so that no value from earlier use matters.
        AdManager::IS_DEBUG_ALLOWED() = allowed;
        a.start_ads();
        AdManager::arrayOfBanners()[0]->Show(BannerAdPosition::BOTTOM_LEFT);  // not loaded
        a.w.step_frames(1);

        const std::vector<std::string> expected{
            "Adapter: MediationOne is initialized.",
            "Adapter: MediationTwo not ready.",
            "Ads SDK initialized.",
            "HandleFailedToReceiveAd event received with message: No fill.",
            "Load error string: Code: 3, Domain: scripted, Message: No fill.",
            "Response info: request 42",
            "HandleAdLoaded event received",
        };
        std::vector<std::string> seen = a.w.log_texts(LogLevel::Info);
        // Cuts the log to the lines of interest. Taking the smaller size keeps a short log short,
        // so a missing line shows as missing and is not padded with empty strings.
        seen.resize(std::min(seen.size(), expected.size()));
        if (allowed)
            EXPECT_EQ(seen, expected);
        else
            EXPECT_TRUE(a.w.log_texts().empty());
    }
}

// The SDK's events come back from the simulated network's worker thread through the main-thread
// queue; the pools change on the main thread only. Run under ThreadSanitizer in CI.
class AdManagerThreads : public ::testing::Test {
protected:
    // Every test of this fixture must call this first, because network_ is null until then and
    // both step() and TearDown() use it. One unit of each kind is configured, so a start makes
    // three first loads.
    void start(double fill_rate) {
        SimulatedAdNetworkSettings settings;
        settings.worker_thread = true;
        settings.fill_rate = fill_rate;
        settings.load_latency_frames = 2;
        settings.initialization_latency_frames = 1;
        settings.full_screen_frames = 3;
        network_ =
            SimulatedAdNetwork::create(w_.context().main_thread_queue(), w_.context().device(), settings);
        // Attached before the scene is loaded, so that even the first load requests are counted.
        network_->set_activity_listener([this](const AdActivity& activity) {
            if (activity.kind == AdActivity::Kind::LoadRequested) ++loads_;
        });
        AdsSdk::install(network_);
        w_.load_scene("Ads", [](SceneBuilder& b) {
            auto& manager = b.object("AdManager").add_component<AdManager>();
            manager.Android_arrayOfBannerID = {{BannerAdType::BANNER, "test-banner"}};
            manager.Android_arrayOfInterstitialID = {"test-inter"};
            manager.Android_arrayOfRewardedVideoID = {"test-reward"};
        });
    }
    /// Waits for the worker before each frame, so each run sees the same frames.
    void step() {
        network_->wait_until_idle();
        w_.step_frames(1);
    }
    // Runs before the fixture's members are destroyed, so the worker is stopped while w_ and the
    // main-thread queue it posts to still exist.
    void TearDown() override { network_->shutdown(); }

    TestWorld w_;
    std::shared_ptr<SimulatedAdNetwork> network_;
    int loads_ = 0;
};

TEST_F(AdManagerThreads, ShowsRewardsAndReloadsRunOnTheMainThread) {
    start(1.0);
    int interstitials = 0;
    int rewarded = 0;
    int rewards = 0;
    // The frame limit ends the test if ads stop becoming available; the count after the loop then
    // reports it.
    for (int frame = 0; frame < 1000 && interstitials + rewarded < 20; ++frame) {
        step();
        if (AdManager::isInterstitialAvailable()) {
            AdManager::ShowInterstitial();
            ++interstitials;
        }
        if (AdManager::isRewardedVideoAvailable()) {
            AdManager::ShowRewardBasedVideo([&rewards] { ++rewards; });
            ++rewarded;
        }
        // Stepping by 5 through 7 positions reaches each of them in turn: frames 5, 10 and 15 give
        // positions 5, 3 and 1.
        if (AdManager::IsBannerAvailable(BannerAdType::BANNER) && frame % 5 == 0)
            AdManager::ShowBanner(BannerAdType::BANNER, static_cast<BannerAdPosition>(frame % 7));
    }
    // An ad shown in the last frame of the loop still has to run its three full-screen frames and
    // deliver its reward before the totals are compared.
    for (int frame = 0; frame < 10; ++frame)
        step();
    EXPECT_EQ(interstitials + rewarded, 20);
    EXPECT_EQ(rewards, rewarded) << "every shown rewarded ad granted its reward once";
    EXPECT_TRUE(AdManager::arrayOfBanners()[0]->IsShowing());
}

TEST_F(AdManagerThreads, FailedLoadsFromTheWorkerRunTheirRetryChainsToTheLimit) {
    start(0.0);
    // 3720 frames: 600 for each of the six retries and 120 to spare for the start and the load
    // latencies.
    for (int frame = 0; frame < 6 * 600 + 120; ++frame)
        step();
    // 3 units with 7 requests each make 21. A larger number would mean that a chain ran on past
    // its limit.
    EXPECT_EQ(loads_, 3 * 7) << "each unit: the first request and six retries";
    EXPECT_FALSE(AdManager::IsBannerAvailable(BannerAdType::BANNER));
    // The counter holds the retries, so it stops at 6 although seven requests were made.
    EXPECT_EQ(AdManager::arrayOfInititials()[0]->interstitialAdCounter, 6);
}

}  // namespace
}  // namespace hero_city::Quorvane
