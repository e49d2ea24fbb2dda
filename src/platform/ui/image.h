// An image widget: a picture, how much of it is filled, and a tint with alpha.
#pragma once
#include "platform/core/component.h"
#include "platform/services/assets.h"
#include "platform/ui/color.h"

namespace hero_city {

/// The fill amount is kept in 0..1 (NaN is stored as 0), so rings and bars never draw outside.
class Image final : public Component {
public:
    PictureRef sprite;  ///< none = a plain rectangle in `color`
    Color color = kWhite;

    float fill_amount() const { return fill_amount_; }
    void set_fill_amount(float amount);

    template <class V>
    void visit_fields(V& v) {
        v(sprite, "sprite");
        v(color, "color");
        v(fill_amount_, "fillAmount");
    }

private:
    float fill_amount_ = 1.0f;
};

}  // namespace hero_city
