// A label's text laid out in its rectangle: wrapped at word breaks and made smaller until it fits.
#pragma once
#include <string_view>
#include <vector>

struct ImFont;

namespace hero_city {

/// Lines of one text in one box, at one size. The lines point into the text given to `fit`, which
/// must outlive them. Fitting again reuses the lines' room, so a label fitted every frame does not
/// touch the heap once its longest text has been fitted.
class FittedText {
public:
    /// The smallest size a text is made, pixels: below it a text is cut at its box instead.
    static constexpr float kSmallestSize = 9.0f;

    /// Lays `text` out in a box of `width` by `height` pixels at `size` pixels, or at the largest
    /// smaller size (in steps of a tenth) whose wrapped lines fit without cutting a word; at `kSmallestSize`
    /// whatever still does not fit is left for the drawing to clip. Explicit line breaks are kept.
    void fit(const ImFont& font, std::string_view text, float width, float height, float size);

    float size() const { return size_; }
    const std::vector<std::string_view>& lines() const { return lines_; }
    /// Height of all the lines, pixels.
    float height() const { return size_ * static_cast<float>(lines_.size()); }
    /// Width of the widest line, pixels.
    float width() const { return width_; }
    /// Whether it lies inside the box it was fitted to, no word cut at a line's end.
    bool fits() const { return fits_; }

private:
    void wrap(const ImFont& font, std::string_view text, float width);

    float size_ = 0.0f;
    float width_ = 0.0f;
    bool fits_ = false;
    bool word_split_ = false;
    std::vector<std::string_view> lines_;
};

}  // namespace hero_city
