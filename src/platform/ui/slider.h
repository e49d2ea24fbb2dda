// A slider widget whose value is kept in 0..1.
#pragma once
#include "platform/core/component.h"

namespace hero_city {

class Slider final : public Component {
public:
    float value() const { return value_; }
    /// Clamped to 0..1; NaN is stored as 0.
    void set_value(float value);

    template <class V>
    void visit_fields(V& v) {
        v(value_, "value");
    }

private:
    float value_ = 0.0f;
};

}  // namespace hero_city
