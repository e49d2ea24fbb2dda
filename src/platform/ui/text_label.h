// A text label widget: a line of text in a colour.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/ui/color.h"

namespace hero_city {

/// Shows `text`; the drawing backend reads both fields each frame, so scripts simply assign them.
class TextLabel final : public Component {
public:
    std::string text;
    Color color = kWhite;

    template <class V>
    void visit_fields(V& v) {
        v(text, "text");
        v(color, "color");
    }
};

}  // namespace hero_city
