/*
 * The constructor makes the folder and the destructor removes it; `path_` is set only on success,
 * so an empty one means there is nothing to remove.
 */
#include "support/temporary_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace hero_city {

TemporaryFolder::TemporaryFolder(const std::string& purpose) {
    // mkdtemp replaces the six X's in place, so this string must be writable and afterwards holds
    // the real name.
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("hero-city-" + purpose + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder " << pattern;
        return;
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace hero_city
