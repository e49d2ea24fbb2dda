// An ads SDK for tests, fully scripted: which loads succeed, fail or hang, and when events come.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads_sdk/ads_sdk.h"

namespace hero_city {

/// Nothing happens by itself except what the script says: a load ends by its scripted outcome at the
/// next hand-over step (or hangs until `finish_load`), the start completes at the next hand-over step
/// (or hangs until `complete_initialization`), and closes, rewards and failures to show come only
/// through `fire`. Everything asked of it is kept for the test to read.
class ScriptedAdsSdk final : public AdsSdk {
    struct Key {};

public:
    enum class Outcome : std::uint8_t { Succeed, Fail, Hang };

    struct LoadRecord {
        AdHandle ad;
        AdKind kind = AdKind::Banner;
        std::string unit_id;
        AdRequest request;
    };

    static std::shared_ptr<ScriptedAdsSdk> create(MainThreadQueue& queue, const Device& device);
    ScriptedAdsSdk(Key, MainThreadQueue& queue, const Device& device) : AdsSdk(queue, device) {}

    // The script ------------------------------------------------------------------------------
    /// Outcomes of the next loads of `unit_id`, in order, after any still scripted; once they are
    /// used up, the default outcome.
    void script_loads(const std::string& unit_id, std::vector<Outcome> outcomes);
    /// Succeed unless set otherwise.
    void set_default_outcome(Outcome outcome) { default_outcome_ = outcome; }
    /// What failed loads report.
    void set_load_error(LoadAdError error) { load_error_ = std::move(error); }
    /// What `fire(ad, EarnedReward)` grants and what `fire(ad, FailedToShow)` reports.
    void set_reward(Reward reward) { reward_ = std::move(reward); }
    void set_show_error(AdError error) { show_error_ = std::move(error); }
    /// While true, a start waits for `complete_initialization`.
    void set_initialization_hangs(bool hangs) { initialization_hangs_ = hangs; }
    void set_initialization_status(InitializationStatus status) {
        initialization_status_ = std::move(status);
    }
    /// Completes the start at the next hand-over step.
    void complete_initialization();
    /// Ends a hanging load of `ad` with `outcome` (Hang leaves it hanging) at the next hand-over step.
    void finish_load(AdHandle ad, Outcome outcome);
    /// An event of `kind` for `ad` at the next hand-over step, with the scripted error or reward. An
    /// event for an ad that is gone by then is dropped, as any SDK event is.
    void fire(AdHandle ad, AdEvent::Kind kind);

    // What was asked ---------------------------------------------------------------------------
    /// Every load asked for, oldest first.
    const std::vector<LoadRecord>& loads() const { return loads_; }
    /// Loads of `unit_id`, oldest first.
    std::vector<LoadRecord> loads_of(std::string_view unit_id) const;
    int initialize_requests() const { return initialize_requests_; }
    /// The ad of the newest load of that kind and unit id, if it is still live; none otherwise.
    const AdState* newest(AdKind kind, std::string_view unit_id) const;
    /// Loads that hang, oldest first (those since finished or destroyed left out).
    std::vector<AdHandle> hanging_loads() const;

protected:
    void begin_initialization() override;
    void begin_load(const AdState& ad, const AdRequest& request) override;

private:
    void answer(AdHandle ad, Outcome outcome);

    std::map<std::string, std::deque<Outcome>, std::less<>> scripted_;
    Outcome default_outcome_ = Outcome::Succeed;
    LoadAdError load_error_{3, "scripted", "No fill.", std::nullopt};
    Reward reward_{"coins", 10.0};
    AdError show_error_{1, "The ad could not be shown."};
    bool initialization_hangs_ = false;
    InitializationStatus initialization_status_;
    std::vector<LoadRecord> loads_;
    std::vector<AdHandle> hanging_;
    int initialize_requests_ = 0;
};

}  // namespace hero_city
