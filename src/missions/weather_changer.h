// A day clock running from 0 to 24 and round again.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

/// Nothing reads the clock yet; it is there for a sky or light that follows the time of day.
class Weather_changer final : public Component {
public:
    float Timess = 0.0f;  ///< the clock, 0 to just over 24
    float SpeedC = 0.0f;  ///< authored: clock units per game second

    template <class V>
    void visit_fields(V& v) {
        v(Timess, "Timess");
        v(SpeedC, "SpeedC");
    }

protected:
    /// Past 24 the clock is 0 for one frame; otherwise it moves by the frame's game time.
    void update() override;
};

}  // namespace hero_city
