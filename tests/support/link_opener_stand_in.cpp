#include "support/link_opener_stand_in.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace hero_city {

LinkOpenerStandIn::LinkOpenerStandIn() {
    // A link to the system's "true", not a script: a script is read by its shell after the start has
    // returned, and the folder may be gone by then.
    const std::string opener = folder_.path() + "/xdg-open";
    std::error_code error;
    std::filesystem::create_symlink("/bin/true", opener, error);
    if (error) ADD_FAILURE() << "cannot make " << opener << ": " << error.message();
    const char* path = std::getenv("PATH");
    had_path_ = path != nullptr;
    if (had_path_) old_path_ = path;
    const std::string with_stand_in = folder_.path() + (had_path_ ? ":" + old_path_ : std::string());
    ::setenv("PATH", with_stand_in.c_str(), 1);
}

LinkOpenerStandIn::~LinkOpenerStandIn() {
    if (had_path_) {
        ::setenv("PATH", old_path_.c_str(), 1);
    } else {
        ::unsetenv("PATH");
    }
}

}  // namespace hero_city
