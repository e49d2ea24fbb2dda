// The link provider: the record in use and the three links it opens.
#include "frontend/information_provider.h"

#include <memory>

#include "platform/services/device.h"

namespace hero_city {

void InformationProvider::awake() {
    auto selected = std::make_shared<AppInfo>(androidAppInfo);
    // Whatever the author entered, the rating page is the store page of the application running.
    selected->rateUsLink = kStorePagePrefix + ProcessContext::current().device().application_id();
    selectedAppInfo = std::move(selected);
}

void InformationProvider::open(std::string AppInfo::*link, const char* what) {
    const AppInfo* info = selectedAppInfo.get();
    if (info == nullptr) {
        log().error("No InformationProvider has started before the ", what,
                    " link was opened; put one in a front-end scene in the inspector !");
        return;
    }
    ProcessContext::current().device().open_link(info->*link);
}

void InformationProvider::OpenRateUs() { open(&AppInfo::rateUsLink, "rate us"); }

void InformationProvider::OpenMoreFun() { open(&AppInfo::moreFunLink, "more games"); }

void InformationProvider::OpenPrivacyPolicy() { open(&AppInfo::privacyPolicyLink, "privacy policy"); }

}  // namespace hero_city
