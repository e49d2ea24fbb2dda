// A pointer for runs with no screen: it keeps its lock mode and visibility and counts the requests.
#pragma once
#include "platform/services/pointer_control.h"

namespace hero_city {

/// Starts as a desktop game's pointer usually does before the game touches it: free and shown.
class HeadlessPointer final : public PointerControl {
public:
    PointerLockMode lock_mode() const override { return lock_mode_; }
    void set_lock_mode(PointerLockMode mode) override {
        ++requests_;
        lock_mode_ = mode;
    }
    bool visible() const override { return visible_; }
    void set_visible(bool visible) override {
        ++requests_;
        visible_ = visible;
    }

    /// Lock and visibility requests so far, repeats included.
    int requests() const { return requests_; }

    /// What the test sets: the state the game finds, without counting as a request.
    void force(PointerLockMode mode, bool visible) {
        lock_mode_ = mode;
        visible_ = visible;
    }

private:
    PointerLockMode lock_mode_ = PointerLockMode::None;
    bool visible_ = true;
    int requests_ = 0;
};

}  // namespace hero_city
