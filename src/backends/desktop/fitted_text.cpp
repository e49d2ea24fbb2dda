#include "backends/desktop/fitted_text.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace hero_city {

namespace {

constexpr float kShrinkStep = 0.9f;

bool is_space(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && is_space(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && is_space(line.back()))
        line.remove_suffix(1);
    return line;
}

}  // namespace

void FittedText::fit(const ImFont& font, std::string_view text, float width, float box_height, float size) {
    float at = std::max(size, kSmallestSize);
    for (;;) {
        size_ = at;
        wrap(font, text, width);
        // A word cut in two reads as two words: a smaller size comes first.
        fits_ = !word_split_ && width_ <= width && height() <= box_height;
        if (fits_ || at <= kSmallestSize) return;
        at = std::max(at * kShrinkStep, kSmallestSize);
    }
}

void FittedText::wrap(const ImFont& font, std::string_view text, float width) {
    lines_.clear();
    width_ = 0.0f;
    word_split_ = false;
    const float scale = size_ / font.FontSize;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (at < end) {
        const char* line_end = std::find(at, end, '\n');
        if (at == line_end) {  // an empty line between two breaks
            lines_.emplace_back();
            ++at;
            continue;
        }
        // ImGui's wrap keeps a word longer than the line whole on its own line; the clip cuts it.
        const char* next = width > 0.0f ? font.CalcWordWrapPositionA(scale, at, line_end, width) : line_end;
        if (next == at) next = at + 1;  // never stalls on a box narrower than one letter
        if (next < line_end && !is_space(*next) && !is_space(next[-1])) word_split_ = true;
        const std::string_view line = trimmed(std::string_view(at, static_cast<std::size_t>(next - at)));
        lines_.push_back(line);
        width_ = std::max(width_,
                          font.CalcTextSizeA(size_, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x);
        at = next;
        while (at < line_end && is_space(*at))
            ++at;
        if (at == line_end && line_end < end) ++at;  // past the explicit break
    }
}

}  // namespace hero_city
