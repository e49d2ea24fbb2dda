// One platform's links and descriptive data of the application, as the scene's author fills them in.
#pragma once
#include <string>

#include "platform/services/assets.h"

namespace hero_city {

/// Fields in their authored order. Only the three links are read by the game.
struct AppInfo {
    std::string companyName;
    std::string appName;
    std::string bundleIdentifier;
    PictureRef icon;
    std::string rateUsLink;  ///< replaced by the store page of the running application when a provider starts
    std::string moreFunLink;
    std::string privacyPolicyLink;

    template <class V>
    void visit_fields(V& v) {
        v(companyName, "companyName");
        v(appName, "appName");
        v(bundleIdentifier, "bundleIdentifier");
        v(icon, "icon");
        v(rateUsLink, "rateUsLink");
        v(moreFunLink, "moreFunLink");
        v(privacyPolicyLink, "privacyPolicyLink");
    }
};

}  // namespace hero_city
