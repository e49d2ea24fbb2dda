// Requests and failed-load lines of the ad units.
#include "ads/ad_unit_common.h"

#include "ads/ad_manager.h"

namespace hero_city::Quorvane {

// Builds the request that ad units load with and writes the debug lines of a failed load, reading
// AdManager's static state on each call, so a changed consent affects the next request but not one
// already built.
AdRequest make_consent_aware_request() {
    AdRequest::Builder builder;
    if (!AdManager::IsGDPRConsentGiven()) {
        builder.add_extra("npa", "1");
        builder.add_extra("rdp", "1");
    }
    return builder.build();
}

void log_failed_load(std::string_view event_line, const LoadAdError& error) {
    // Leaving here also avoids building error.to_string() when nothing would be logged.
    if (!AdManager::IS_DEBUG_ALLOWED()) return;
    AdManager::debug_log(event_line, error.message);
    AdManager::debug_log("Load error string: ", error.to_string());
    if (error.response_info) AdManager::debug_log("Response info: ", *error.response_info);
}

}  // namespace hero_city::Quorvane
