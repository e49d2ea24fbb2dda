// What the three kinds of ad unit share: their ad requests and the debug lines of a failed load.
#pragma once
#include <string_view>

#include "platform/ads_sdk/ad_errors.h"
#include "platform/ads_sdk/ad_request.h"

namespace hero_city::Quorvane {

/// A new request; without the player's consent it carries "npa" = "1", then "rdp" = "1". Consent is
/// read afresh each time.
AdRequest make_consent_aware_request();

/// The debug lines of a failed load, only while the ad manager allows them: `event_line` followed by
/// the event's text; "Load error string: " and the error's text; "Response info: " and the response
/// information, when the error carries any.
void log_failed_load(std::string_view event_line, const LoadAdError& error);

}  // namespace hero_city::Quorvane
