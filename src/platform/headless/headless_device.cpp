// Headless device: links are checked as the real opener checks them, then only recorded.
#include "platform/headless/headless_device.h"

#include <string_view>

namespace hero_city {

namespace {
bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
}  // namespace

bool HeadlessDevice::open_link(const std::string& url) {
    if (!starts_with(url, "market:") && !starts_with(url, "https:") && !starts_with(url, "http:"))
        return false;
    opened_links_.push_back(url);
    return true;
}

}  // namespace hero_city
