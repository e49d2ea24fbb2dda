// Keeps an object from rolling: clears its roll when it is created, then every five seconds.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// The clearing runs on a repeating call booked when the object first wakes; like every scheduled
/// call it goes on while the object is inactive and stops with the component.
class setZaxisRotaion final : public Component {
public:
    /// Game seconds between two clearings.
    static constexpr double kIntervalSeconds = 5.0;

    /// Sets the world Euler angles to (X, Y, 0): keeps pitch and yaw, clears the roll.
    void setRotaionZ();

protected:
    void awake() override;
};

}  // namespace hero_city
