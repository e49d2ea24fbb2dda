// Scripted ads SDK: outcomes from the test's script, events at the next hand-over step.
#include "platform/headless/scripted_ads_sdk.h"

#include <algorithm>

namespace hero_city {

// A load is recorded, then takes the next scripted outcome of its unit id, or the default. Hang
// parks the handle until finish_load; the other outcomes pass through answer and fire, which post
// an event instead of changing the ad here. Tests can call fire directly for later events.
std::shared_ptr<ScriptedAdsSdk> ScriptedAdsSdk::create(MainThreadQueue& queue, const Device& device) {
    return std::make_shared<ScriptedAdsSdk>(Key{}, queue, device);
}

void ScriptedAdsSdk::script_loads(const std::string& unit_id, std::vector<Outcome> outcomes) {
    auto& queue = scripted_[unit_id];
    queue.insert(queue.end(), outcomes.begin(), outcomes.end());
}

void ScriptedAdsSdk::complete_initialization() { post_initialization_complete(initialization_status_); }

void ScriptedAdsSdk::finish_load(AdHandle ad, Outcome outcome) {
    auto it = std::find(hanging_.begin(), hanging_.end(), ad);
    if (it == hanging_.end() || outcome == Outcome::Hang) return;
    // Taken off the list before the answer, so finishing the same load twice posts one event.
    hanging_.erase(it);
    answer(ad, outcome);
}

void ScriptedAdsSdk::fire(AdHandle ad, AdEvent::Kind kind) {
    AdEvent event;
    event.ad = ad;
    event.kind = kind;
    // Errors and reward are filled in for every kind, with the values set at this moment.
    event.load_error = load_error_;
    event.show_error = show_error_;
    event.reward = reward_;
    post(std::move(event));
}

std::vector<ScriptedAdsSdk::LoadRecord> ScriptedAdsSdk::loads_of(std::string_view unit_id) const {
    std::vector<LoadRecord> out;
    for (const LoadRecord& record : loads_)
        if (record.unit_id == unit_id) out.push_back(record);
    return out;
}

const AdState* ScriptedAdsSdk::newest(AdKind kind, std::string_view unit_id) const {
    for (auto it = loads_.rbegin(); it != loads_.rend(); ++it)
        if (it->kind == kind && it->unit_id == unit_id) return find(it->ad);
    return nullptr;
}

std::vector<AdHandle> ScriptedAdsSdk::hanging_loads() const {
    std::vector<AdHandle> out;
    for (AdHandle ad : hanging_)
        if (find(ad) != nullptr) out.push_back(ad);
    return out;
}

void ScriptedAdsSdk::begin_initialization() {
    ++initialize_requests_;
    if (!initialization_hangs_) complete_initialization();
}

void ScriptedAdsSdk::begin_load(const AdState& ad, const AdRequest& request) {
    loads_.push_back(LoadRecord{ad.handle, ad.kind, ad.unit_id, request});
    Outcome outcome = default_outcome_;
    // A used-up script stays in the map as an empty queue, hence the second test. With Fail, Hang
    // scripted and Succeed as default, three loads fail, hang and succeed.
    if (auto it = scripted_.find(ad.unit_id); it != scripted_.end() && !it->second.empty()) {
        outcome = it->second.front();
        it->second.pop_front();
    }
    if (outcome == Outcome::Hang) {
        hanging_.push_back(ad.handle);
        return;
    }
    answer(ad.handle, outcome);
}

void ScriptedAdsSdk::answer(AdHandle ad, Outcome outcome) {
    // Anything but Succeed becomes a failure, so callers must filter out Hang first.
    fire(ad, outcome == Outcome::Succeed ? AdEvent::Kind::Loaded : AdEvent::Kind::FailedToLoad);
}

}  // namespace hero_city
