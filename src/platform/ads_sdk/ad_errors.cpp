// Text form of a load error.
#include "platform/ads_sdk/ad_errors.h"

#include "platform/core/format.h"

namespace hero_city {

std::string LoadAdError::to_string() const {
    return concat("Code: ", code, ", Domain: ", domain, ", Message: ", message);
}

}  // namespace hero_city
