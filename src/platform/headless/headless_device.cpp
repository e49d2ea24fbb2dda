// Headless device: links are checked as the real opener checks them, then only recorded.
#include "platform/headless/headless_device.h"

#include "platform/services/link_policy.h"

namespace hero_city {

bool HeadlessDevice::open_link(const std::string& url) {
    if (!check_link_scheme(url)) {
        refused_links_.push_back(url);
        return false;
    }
    opened_links_.push_back(url);
    return true;
}

}  // namespace hero_city
