// Text made once and shared by every holder, so passing it on or keeping a copy copies no heap block.
#pragma once
#include <array>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace hero_city {

/// Immutable: a holder sees the text as it was made, whatever happens to where it came from. Short
/// text is kept inline, as a short string is; longer text lives in one heap block made by the
/// constructor and shared by every copy. Default = empty.
class SharedText {
public:
    static constexpr std::size_t kInlineSize = 15;

    SharedText() = default;
    explicit SharedText(std::string_view text);

    std::string_view view() const {
        return shared_ != nullptr ? std::string_view(*shared_)
                                  : std::string_view(inline_.data(), inline_size_);
    }
    operator std::string_view() const { return view(); }
    bool empty() const { return view().empty(); }

    bool operator==(const SharedText& other) const { return view() == other.view(); }
    friend bool operator==(const SharedText& shared, std::string_view text) { return shared.view() == text; }

private:
    std::shared_ptr<const std::string> shared_;  ///< none: the text is inline
    std::array<char, kInlineSize> inline_{};
    unsigned char inline_size_ = 0;
};

std::ostream& operator<<(std::ostream& out, const SharedText& text);

}  // namespace hero_city
