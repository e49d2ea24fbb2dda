// A run that presses anything reaches the menus' links: this puts a stand-in "xdg-open" first on the
// PATH while it lives, so no browser opens on the developer's desktop and a machine without xdg-open
// logs no failed opener. The stand-in only ends, successfully, as a
// browser that opened the link would leave it.
#pragma once
#include <string>

#include "support/temporary_folder.h"

namespace hero_city {

class LinkOpenerStandIn {
public:
    LinkOpenerStandIn();
    /// Puts the PATH back as it was.
    ~LinkOpenerStandIn();
    LinkOpenerStandIn(const LinkOpenerStandIn&) = delete;
    LinkOpenerStandIn& operator=(const LinkOpenerStandIn&) = delete;

private:
    TemporaryFolder folder_{"opener"};
    std::string old_path_;
    bool had_path_ = false;
};

}  // namespace hero_city
