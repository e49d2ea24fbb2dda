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
    /// The whole text a script is writing into `text` a letter at a time; empty when none is. The
    /// backend lays the label out for all of it, so the lines already written keep their place.
    std::string layout_text;

    template <class V>
    void visit_fields(V& v) {
        v(text, "text");
        v(color, "color");
        v(layout_text, "layout_text");
    }
};

}  // namespace hero_city
