// A hazard volume (water) that loses the level when the hero falls in.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// Sits on a trigger volume. The hero's character (tagged "Player") entering it loses the level with
/// reason 0; anything else entering is ignored. Main thread only.
class waterScriptlevelfail final : public Component {
protected:
    void on_trigger_enter(SceneObject& other) override;
};

}  // namespace hero_city
