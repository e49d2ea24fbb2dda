// Callbacks that the game adds to a kit's moments (a gun shot, a flight toggle, a death), each tied
// to the component that added it so a hook never outlives its owner.
#pragma once
#include <deque>
#include <functional>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hero_city {

/// Hooks run in the order they were added. A hook whose owner has been destroyed, or whose owner's
/// object is doomed, is skipped, as the engine skips the hooks of doomed objects. Hooks added while
/// the list runs wait for its next run. Hooks are not fields: a copied kit component starts with none.
template <class... Args>
class HookList {
public:
    using Hook = std::function<void(Args...)>;

    void add(Component& owner, Hook hook) {
        if (running_ == 0) drop_gone();
        entries_.push_back(Entry{WeakRef<Component>(&owner), std::move(hook)});
    }

    void run(Args... args) {
        ++running_;
        // Only those there at the start. A hook may add hooks: a deque keeps the running one in place.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Component* owner = entries_[i].owner.get();
            if (owner == nullptr || owner->object().doomed()) continue;
            entries_[i].hook(args...);
        }
        --running_;
    }

private:
    struct Entry {
        WeakRef<Component> owner;
        Hook hook;
    };

    void drop_gone() {
        std::erase_if(entries_, [](const Entry& e) { return e.owner.is_none(); });
    }

    std::deque<Entry> entries_;
    int running_ = 0;
};

}  // namespace hero_city
