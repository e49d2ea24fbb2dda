// The touch-input kit's on-screen key: a button that reports itself as a held key while touched.
#pragma once
#include "platform/core/component.h"
#include "platform/core/input.h"

namespace hero_city {

/// Sits beside a `Button` (the beam's H, the web's L, Escape for the back key). The runner calls
/// `press` when a touch or the pointer goes down on the button and `release` when it lifts; the world's
/// key states see the change at the next input step, as with a keyboard.
class TouchKeyButton final : public Component {
public:
    Key key = Key::H;  ///< authored: the key this button stands for

    /// Holds `key` if the button can be pressed now (its `Button` is interactable and every control
    /// group above lets touches through); otherwise nothing. No `Button` beside it: an error line.
    void press();
    /// Lets go of `key` if this button holds it.
    void release();
    bool held() const { return held_; }

    template <class V>
    void visit_fields(V& v) {
        v(key, "key");
    }

protected:
    /// A button hidden or switched off under a finger lets go, so the key is never left held.
    void on_disable() override { release(); }

private:
    bool held_ = false;
};

}  // namespace hero_city
