// The data folder follows XDG, and is created owner-only: it holds the player's progress.
#include "backends/storage/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <vector>

namespace hero_city {

namespace {

constexpr std::string_view kAppFolder = "hero-city";
constexpr mode_t kFolderMode = 0700;

bool is_absolute(const char* path) { return path != nullptr && path[0] == '/'; }

/// `base` joined with `tail`, without doubling the slash when `base` ends with one.
std::string join(std::string_view base, std::string_view tail) {
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    std::string out(base);
    out += '/';
    out += tail;
    return out;
}

/// Why `value` of the variable `name` gives no folder.
std::string why_unusable(const char* name, const char* value) {
    if (value == nullptr || value[0] == '\0') return std::string(name) + " is not set";
    return std::string(name) + " (\"" + value + "\") is not an absolute path";
}

std::string reason(int error) { return std::error_code(error, std::system_category()).message(); }

/// Makes one part of the path unless a folder is already there. `name` is how the reason calls it;
/// `made` is set when this call created the folder.
Status ensure_one(const std::string& part, const std::string& name, bool& made) {
    made = false;
    struct stat st {};
    if (::stat(part.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return Status::success();
        return Status::failure(name + " is there and is not a folder");
    }
    if (errno != ENOENT) return Status::failure("cannot look at " + name + ": " + reason(errno));
    if (::mkdir(part.c_str(), kFolderMode) == 0) {
        made = true;
        return Status::success();
    }
    const int error = errno;
    // Another process may have made it between the look and the mkdir; a folder is all we want.
    if (error == EEXIST && ::stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return Status::success();
    return Status::failure("cannot create " + name + ": " + reason(error));
}

}  // namespace

Result<std::string> resolve_data_folder(const char* xdg_data_home, const char* home) {
    if (is_absolute(xdg_data_home)) return Result<std::string>::success(join(xdg_data_home, kAppFolder));
    if (is_absolute(home)) return Result<std::string>::success(join(join(home, ".local/share"), kAppFolder));
    return Result<std::string>::failure("no data folder: " + why_unusable("XDG_DATA_HOME", xdg_data_home) +
                                        " and " + why_unusable("HOME", home));
}

Status ensure_folder(const std::string& folder) {
    if (folder.empty()) return Status::failure("the folder name is empty");
    // Parents first, from the top down; a slash at the start or a doubled one starts no new part.
    std::vector<std::string> parts;
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        if (folder[slash - 1] != '/') parts.push_back(folder.substr(0, slash));
    }
    parts.push_back(folder);

    std::vector<const std::string*> made_here;
    for (const std::string& part : parts) {
        bool made = false;
        Status ensured = ensure_one(part, &part == &parts.back() ? std::string("it") : part, made);
        if (made) made_here.push_back(&part);
        if (ensured.ok()) continue;
        // A folder that is of no use is not left behind: the ones made here go again, deepest first.
        // Each is empty, so rmdir cannot take anything with it.
        for (auto it = made_here.rbegin(); it != made_here.rend(); ++it)
            ::rmdir((*it)->c_str());
        return ensured;
    }
    return Status::success();
}

}  // namespace hero_city
