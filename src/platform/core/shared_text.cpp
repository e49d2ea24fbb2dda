// Making and printing shared text.
#include "platform/core/shared_text.h"

#include <algorithm>
#include <ostream>

namespace hero_city {

// Up to 15 bytes stay inline with `shared_` left null, which is how `view()` picks the form; 16 or
// more go to the heap.
SharedText::SharedText(std::string_view text) {
    if (text.size() > kInlineSize) {
        shared_ = std::make_shared<const std::string>(text);
        return;
    }
    std::copy(text.begin(), text.end(), inline_.begin());
    // At most 15 here, so the cast loses nothing; no terminator is stored, so this count alone
    // marks the end.
    inline_size_ = static_cast<unsigned char>(text.size());
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.view(); }

}  // namespace hero_city
