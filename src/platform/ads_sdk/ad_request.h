// An ad request of the ads SDK: the string extras a load carries, made through a builder.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hero_city {

/// What one load asks the ad network for. Extras keep the order they were added in; a key added
/// twice keeps its last value in its first place.
class AdRequest {
public:
    class Builder {
    public:
        Builder& add_extra(std::string key, std::string value);
        AdRequest build() const;

    private:
        std::vector<std::pair<std::string, std::string>> extras_;
    };

    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }
    /// The value of `key`, or none.
    std::optional<std::string> extra(std::string_view key) const;

private:
    std::vector<std::pair<std::string, std::string>> extras_;
};

}  // namespace hero_city
