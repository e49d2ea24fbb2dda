// Retry chains of failed loads, the same for the three kinds of ad unit: six retries ten game seconds
// after each failure, reset by a success, paused at time scale 0, one chain per unit, and none once
// the unit or the ad manager has gone.
#include "ads/load_retry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ads_test_world.h"

namespace hero_city::Quorvane {
namespace {

using Outcome = ScriptedAdsSdk::Outcome;

constexpr int kRetryFrames = 600;  // 10 game seconds at 60 frames a second
const std::string kUnitId = "test-unit";

/// One ad unit of any kind, seen through what the retry chain touches.
class Unit {
public:
    // The units are deleted through this base, so the destructor must be virtual for the real unit
    // to be destroyed; the test of a unit that has gone depends on it.
    virtual ~Unit() = default;
    virtual void request() = 0;
    virtual int counter() const = 0;
    virtual bool loaded() const = 0;
};

class Banner final : public Unit {
public:
    // The banner unit takes its id through a field, whereas the other two kinds take it in the
    // constructor.
    Banner() { unit_.advertisementID = kUnitId; }
    void request() override { unit_.RequestBanner(); }
    int counter() const override { return unit_.bannerAdCounter; }
    bool loaded() const override { return unit_.IsLoaded(); }
    // Public because the success test reads the banner's own flag and view.
    BannerObject unit_;
};

class Interstitial final : public Unit {
public:
    void request() override { unit_.RequestInterstitial(); }
    int counter() const override { return unit_.interstitialAdCounter; }
    bool loaded() const override { return unit_.IsLoaded(); }
    InterstitialObject unit_{kUnitId};
};

class Rewarded final : public Unit {
public:
    void request() override { unit_.RequestRewardBasedVideo(); }
    int counter() const override { return unit_.rewardedAdCounter; }
    bool loaded() const override { return unit_.IsLoaded(); }
    RewardedVideoObject unit_{kUnitId};
};

struct UnitKind {
    const char* name;
    // Lets a test ask the scripted SDK for the newest ad of the matching kind.
    AdKind ad_kind;
    std::unique_ptr<Unit> (*make)();
};

// Each lambda returns the base pointer explicitly; otherwise its return type would be that of the
// derived pointer, and it would not convert to the type of make. The banner stays first, as the
// time scale test uses kKinds[0].
const UnitKind kKinds[] = {
    {"banner", AdKind::Banner, [] { return std::unique_ptr<Unit>(std::make_unique<Banner>()); }},
    {"interstitial", AdKind::Interstitial,
     [] { return std::unique_ptr<Unit>(std::make_unique<Interstitial>()); }},
    {"rewarded", AdKind::Rewarded, [] { return std::unique_ptr<Unit>(std::make_unique<Rewarded>()); }},
};

/// An ad manager that runs the retries (and starts nothing itself), and one unit of `kind` whose first
/// load has just failed: the failure arrived in the frame stepped last.
struct RetryFixture {
    // The outcomes are used up in order, one per load, and a load after the last one succeeds.
    explicit RetryFixture(const UnitKind& kind, std::vector<Outcome> outcomes) : unit(kind.make()) {
        a.load_manager(
            AdsConfig{.banners = {}, .interstitials = {}, .rewarded = {}, .auto_initialize = false});
        a.sdk().script_loads(kUnitId, std::move(outcomes));
        unit->request();
        a.w.step_frames(1);
    }
    int loads() { return a.loads_of(kUnitId); }

    // Declared before the unit, so the world is built first and destroyed last.
    AdsTestWorld a;
    std::unique_ptr<Unit> unit;
};

TEST(LoadRetry, SixFailuresThenASuccessRetryEveryTenGameSecondsAndResetTheCounter) {
    for (const UnitKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        RetryFixture f(kind, {Outcome::Fail, Outcome::Fail, Outcome::Fail, Outcome::Fail, Outcome::Fail,
                              Outcome::Fail, Outcome::Succeed});
        // Each pass begins in the frame where a failure has just arrived. After 599 frames nothing
        // has been requested, the 600th brings the retry, and one more brings its answer, which
        // starts the next pass. The sixth retry is the seventh load, the one that succeeds.
        for (int retry = 1; retry <= 6; ++retry) {
            SCOPED_TRACE(retry);
            EXPECT_EQ(f.unit->counter(), retry);
            f.a.w.step_frames(kRetryFrames - 1);
            EXPECT_EQ(f.loads(), retry) << "not before ten seconds";
            f.a.w.step_frames(1);
            EXPECT_EQ(f.loads(), retry + 1);
            f.a.w.step_frames(1);  // the load's answer
        }
        EXPECT_EQ(f.unit->counter(), 0);
        EXPECT_TRUE(f.unit->loaded());
        // Just the banner has a shown flag and a hidden view to check; for the other kinds the
        // cast gives null.
        if (auto* banner = dynamic_cast<Banner*>(f.unit.get())) {
            EXPECT_FALSE(banner->unit_.isBannerShown);
            EXPECT_FALSE(f.a.sdk().find(banner->unit_.bannerView->handle())->visible)
                << "loaded but not visible until the next show";
        }
    }
}

TEST(LoadRetry, SevenFailuresInARowEndTheChain) {
    for (const UnitKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        RetryFixture f(kind, std::vector<Outcome>(7, Outcome::Fail));
        // The first load and six retries take about 3,600 frames. Stepping 6,000 leaves ample time
        // for an eighth load to appear if the chain did not end. The counter stops at 6 because
        // the seventh failure starts no retry.
        f.a.w.step_frames(10 * kRetryFrames);
        EXPECT_EQ(f.loads(), 7);
        EXPECT_EQ(f.unit->counter(), 6);

        // Something else asking for the unit again is answered, and its success resets the counter.
        f.unit->request();
        f.a.w.step_frames(1);
        EXPECT_EQ(f.unit->counter(), 0);
    }
}

TEST(LoadRetry, AWaitingRetryStandsStillAtTimeScaleZero) {
    RetryFixture f(kKinds[0], {Outcome::Fail});
    f.a.w.context().time_scale = 0.0f;
    f.a.w.step_frames(3 * kRetryFrames);
    EXPECT_EQ(f.loads(), 1);
    f.a.w.context().time_scale = 1.0f;
    // The pause began right after the failure, so the whole ten seconds are still to be waited.
    f.a.w.step_frames(kRetryFrames);
    EXPECT_EQ(f.loads(), 2);
}

TEST(LoadRetry, NoRetryOnceTheAdManagerOrTheUnitHasGone) {
    for (const UnitKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        RetryFixture manager_gone(kind, {Outcome::Fail});
        // The unit is still alive here, but the manager that runs its waiting retry is not.
        manager_gone.a.w.world().destroy(*manager_gone.a.w.find("AdManager"));
        manager_gone.a.w.step_frames(2 * kRetryFrames);
        EXPECT_EQ(manager_gone.loads(), 1);

        RetryFixture unit_gone(kind, {Outcome::Fail});
        // The opposite case: the manager lives on, and the waiting retry must not reach the
        // destroyed unit.
        unit_gone.unit.reset();
        unit_gone.a.w.step_frames(2 * kRetryFrames);
        EXPECT_EQ(unit_gone.loads(), 1);
    }
}

TEST(LoadRetry, ALaterFailureReplacesTheWaitingRetryAndASuccessDropsIt) {
    for (const UnitKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        RetryFixture replaced(kind, {Outcome::Fail, Outcome::Fail, Outcome::Hang});
        // Counting frames from the first failure, its retry is due at 600. The second request
        // fails at 100, which moves the retry to 700. So there are still two loads at 600, and the
        // third comes at 700.
        replaced.a.w.step_frames(99);
        replaced.unit->request();     // another request in between
        replaced.a.w.step_frames(1);  // fails too
        replaced.a.w.step_frames(kRetryFrames - 100);
        EXPECT_EQ(replaced.loads(), 2) << "the first retry was replaced";
        replaced.a.w.step_frames(100);
        EXPECT_EQ(replaced.loads(), 3) << "one chain, from the later failure";
        // The third load never answers, so it starts no retry of its own; a fourth load could come
        // only from a leftover chain.
        replaced.a.w.step_frames(3 * kRetryFrames);
        EXPECT_EQ(replaced.loads(), 3);
        EXPECT_EQ(replaced.unit->counter(), 2);

        RetryFixture dropped(kind, {Outcome::Fail, Outcome::Succeed});
        dropped.a.w.step_frames(99);
        dropped.unit->request();
        dropped.a.w.step_frames(1);
        ASSERT_TRUE(dropped.unit->loaded());
        // The first failure's retry would have been due 500 frames into this wait.
        dropped.a.w.step_frames(2 * kRetryFrames);
        EXPECT_EQ(dropped.loads(), 2) << "a waiting retry must not replace the ad that loaded meanwhile";
        EXPECT_TRUE(dropped.unit->loaded());
    }
}

TEST(LoadRetry, TwoFailuresInOneFrameStartOneChain) {
    for (const UnitKind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // The request itself never answers, so the two failures fired below are the only ones.
        RetryFixture f(kind, {Outcome::Hang});
        const AdHandle ad = f.a.sdk().newest(kind.ad_kind, kUnitId)->handle;
        f.a.sdk().fire(ad, AdEvent::Kind::FailedToLoad);
        f.a.sdk().fire(ad, AdEvent::Kind::FailedToLoad);
        // One frame delivers both failures and 600 more bring the retry. Two chains would make
        // three loads.
        f.a.w.step_frames(kRetryFrames + 1);
        EXPECT_EQ(f.loads(), 2) << "one retry, not two";
    }
}

}  // namespace
}  // namespace hero_city::Quorvane
