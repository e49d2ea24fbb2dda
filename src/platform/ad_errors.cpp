// Text form of a load error.
#include "platform/ad_errors.h"

#include "platform/format.h"

namespace hero_city {

std::string LoadAdError::to_string() const {
    return concat("Code: ", code, ", Domain: ", domain, ", Message: ", message);
}

}  // namespace hero_city
