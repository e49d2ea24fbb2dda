// Ad requests and their builder.
#include "platform/ads_sdk/ad_request.h"

namespace hero_city {

// Extras sit in a plain vector searched front to back. Replacing a value in place keeps each key
// unique, so the first match in a lookup is the only one.
AdRequest::Builder& AdRequest::Builder::add_extra(std::string key, std::string value) {
    for (auto& [existing_key, existing_value] : extras_) {
        if (existing_key == key) {
            existing_value = std::move(value);
            return *this;
        }
    }
    extras_.emplace_back(std::move(key), std::move(value));
    return *this;
}

AdRequest AdRequest::Builder::build() const {
    AdRequest request;
    // Copied rather than moved, so the builder can take more extras and build again.
    request.extras_ = extras_;
    return request;
}

std::optional<std::string> AdRequest::extra(std::string_view key) const {
    for (const auto& [existing_key, value] : extras_)
        if (existing_key == key) return value;
    return std::nullopt;
}

}  // namespace hero_city
