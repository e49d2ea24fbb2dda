// The application's links (rating page, more games, privacy policy) and the operations that open them.
#pragma once
#include <string>

#include "frontend/app_info.h"
#include "platform/core/component.h"
#include "platform/core/process_static.h"

namespace hero_city {

/// Sits in a front-end scene that starts before any link is opened. When its object is first
/// created it makes `androidAppInfo` the record in use on every platform, with the rating link
/// pointing at the running application's store page. The record stays in use after the scene goes.
class InformationProvider final : public Component {
public:
    /// The start of the rating link; the application identifier follows it.
    static constexpr const char* kStorePagePrefix = "market://details?id=";

    AppInfo androidAppInfo;  ///< authored: the record in use on every platform
    std::string iOSAppID;    ///< authored; not read
    AppInfo iOSAppInfo;      ///< authored; not read

    /// The record the open operations use; none until a provider has been created in this process.
    static inline ProcessStatic<AppInfo> selectedAppInfo;

    template <class V>
    void visit_fields(V& v) {
        v(androidAppInfo, "androidAppInfo");
        v(iOSAppID, "iOSAppID");
        v(iOSAppInfo, "iOSAppInfo");
    }

    /// Hand the link of `selectedAppInfo`, unchanged, to the device's link opener; the game keeps
    /// running. With no provider created yet: an error, and nothing is opened.
    static void OpenRateUs();
    static void OpenMoreFun();
    static void OpenPrivacyPolicy();

protected:
    void awake() override;

private:
    static void open(std::string AppInfo::*link, const char* what);
};

}  // namespace hero_city
