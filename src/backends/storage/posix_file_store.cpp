// POSIX file store. A flushed stream is not on disk: the file and its folder are fsynced before a write
// counts as done.
#include "backends/storage/posix_file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace hero_city {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp.";
constexpr std::size_t kTemporarySuffixLength = 6;  // the XXXXXX that mkstemp fills

/// The system's text for `error`, thread-safe unlike strerror.
std::string reason(int error) { return std::error_code(error, std::system_category()).message(); }

std::string failure_text(const char* step, int error) { return std::string(step) + ": " + reason(error); }

std::string parent_folder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

/// mkdir -p; an existing folder is fine.
Status make_folders(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return Status::success();
        return Status::failure("cannot create folder " + folder + ": " + reason(ENOTDIR));
    }
    const std::string parent = parent_folder(folder);
    if (parent != folder) {
        Status up = make_folders(parent);
        if (!up.ok()) return up;
    }
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        return Status::failure("cannot create folder " + folder + ": " + reason(errno));
    }
    return Status::success();
}

Status sync_folder(const std::string& folder, const PosixFileStore::SyncCall& sync) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Status::failure(failure_text("cannot open the folder to sync it", errno));
    int error = sync(fd);
    // Some file systems cannot sync a folder (EINVAL); the rename is then as safe as they allow.
    if (error == EINVAL) error = 0;
    ::close(fd);
    if (error != 0) return Status::failure(failure_text("cannot sync the folder", error));
    return Status::success();
}

bool write_all(int fd, std::string_view text, int& error) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool is_stale_temporary(std::string_view name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view suffix = name.substr(mark + kTemporaryMark.size());
    if (suffix.size() != kTemporarySuffixLength) return false;
    for (const char c : suffix) {
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) return false;
    }
    return true;
}

}  // namespace

int PosixFileStore::system_sync(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

FileRead PosixFileStore::read(const std::string& path) {
    FileRead r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.status = errno == ENOENT ? ReadStatus::NotFound : ReadStatus::Failed;
        if (r.status == ReadStatus::Failed) r.error = reason(errno);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.status = ReadStatus::Failed;
        r.error = reason(errno);
        ::close(fd);
        return r;
    }
    if (S_ISDIR(st.st_mode)) {
        r.status = ReadStatus::Failed;
        r.error = reason(EISDIR);
        ::close(fd);
        return r;
    }
    if (st.st_size > 0) r.text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = ReadStatus::Failed;
            r.error = reason(errno);
            r.text.clear();
            ::close(fd);
            return r;
        }
        r.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    r.status = ReadStatus::Ok;
    return r;
}

Status PosixFileStore::write_atomic(const std::string& path, std::string_view text) {
    const std::string folder = parent_folder(path);
    Status made = make_folders(folder);
    if (!made.ok()) return made;

    std::string temporary = path + std::string(kTemporaryMark) + std::string(kTemporarySuffixLength, 'X');
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return Status::failure(failure_text("cannot create a temporary file beside it", errno));
    temporary.assign(name.data());

    int error = 0;
    const char* step = nullptr;
    if (!write_all(fd, text, error)) {
        step = "cannot write the temporary file";
    } else if ((error = sync_(fd)) != 0) {
        step = "cannot sync the temporary file";
    }
    if (::close(fd) != 0 && step == nullptr) {
        error = errno;
        step = "cannot close the temporary file";
    }
    if (step == nullptr && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        step = "cannot rename the temporary file over it";
    }
    if (step != nullptr) {
        ::unlink(temporary.c_str());
        return Status::failure(failure_text(step, error));
    }
    // The new file is in place; only its survival of a power cut is in doubt if this fails.
    Status synced = sync_folder(folder, sync_);
    if (!synced.ok()) return Status::failure("replaced, but " + synced.error());
    return Status::success();
}

Status PosixFileStore::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return Status::failure(failure_text("cannot remove", errno));
    return Status::success();
}

bool PosixFileStore::exists(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return true;
    // Something may be there that we may not look at; only "no such file" means nothing is.
    return errno != ENOENT;
}

Result<int> PosixFileStore::clean_stale_temporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        if (errno == ENOENT) return Result<int>::success(0);
        return Result<int>::failure("cannot list " + folder + ": " + reason(errno));
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        if (is_stale_temporary(entry->d_name)) stale.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : stale) {
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) != 0) {
            return Result<int>::failure("cannot remove stale temporary " + path + ": " + reason(errno));
        }
        ++removed;
    }
    return Result<int>::success(removed);
}

}  // namespace hero_city
