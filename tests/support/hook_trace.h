// A component that writes every hook it gets into a shared trace, with optional actions per hook,
// for tests of the order in which the world calls scripts.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hero_city {

/// Entries read "<label>.<hook>", e.g. "A.awake". Declare it before the world that writes into it,
/// so it outlives the world's last hooks.
struct HookTrace {
    std::vector<std::string> entries;
    void add(const std::string& label, const char* hook) { entries.push_back(label + "." + hook); }
    void clear() { entries.clear(); }
};

class Tracer final : public Component {
public:
    using Action = std::function<void(Tracer&)>;

    Tracer() = default;
    Tracer(HookTrace& trace, std::string label) : trace_(&trace), label_(std::move(label)) {}

    /// Runs `action` after recording the hook each time `hook` ("start", "update", ...) runs.
    /// An empty action removes the hook's action.
    void on(const std::string& hook, Action action) {
        if (action) {
            actions_[hook] = std::move(action);
        } else {
            actions_.erase(hook);
        }
    }
    const std::string& label() const { return label_; }
    /// Objects that entered this object's triggers, in order.
    std::vector<std::string> triggered_by;

    /// Copies write into the same trace under the same label.
    template <class V>
    void visit_fields(V& v) {
        v(trace_, "trace");
        v(label_, "label");
        v(actions_, "actions");
    }

protected:
    void awake() override { note("awake"); }
    void on_enable() override { note("on_enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void late_update() override { note("late_update"); }
    void on_trigger_enter(SceneObject& other) override {
        triggered_by.push_back(other.name());
        note("on_trigger_enter");
    }
    void on_disable() override { note("on_disable"); }
    void on_destroy() override { note("on_destroy"); }

private:
    void note(const char* hook) {
        if (trace_ != nullptr) trace_->add(label_, hook);
        auto it = actions_.find(hook);
        if (it != actions_.end()) it->second(*this);
    }

    HookTrace* trace_ = nullptr;
    std::string label_;
    std::map<std::string, Action> actions_;
};

}  // namespace hero_city
