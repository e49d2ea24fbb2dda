// POSIX file store. A flushed stream is not on disk: the file and its folder are fsynced before a write
// counts as done.
#include "backends/storage/posix_file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/core/format.h"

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

/// What a file of `mode` is, when it is not a regular file.
const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "of an unknown kind";
}

std::string not_regular(mode_t mode) {
    return std::string("it is ") + kind_of(mode) + ", not a regular file";
}

/// Why `path` could not be opened for reading: what is there when it is no regular file (a socket, a
/// symbolic link), else the system's reason.
std::string why_not_opened(const std::string& path, int error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return "it is a symbolic link, which is not followed";
        if (!S_ISREG(st.st_mode)) return not_regular(st.st_mode);
    }
    return reason(error);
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

FileRead PosixFileStore::read(const std::string& path, std::size_t max_bytes) {
    FileRead r;
    // Not blocking: a named pipe with no writer would hang the start for ever. Not following a final
    // symbolic link: it could point at any of the player's files, which the game must neither show
    // nor keep a copy of.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return r;
        r.status = ReadStatus::Failed;
        r.error = why_not_opened(path, error);
        return r;
    }
    const auto give_up = [&r, fd](ReadStatus status, std::string why) {
        ::close(fd);
        r.status = status;
        r.error = std::move(why);
        r.text = std::string();
        return std::move(r);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return give_up(ReadStatus::Failed, reason(errno));
    if (!S_ISREG(st.st_mode)) return give_up(ReadStatus::Failed, not_regular(st.st_mode));
    if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
        return give_up(ReadStatus::TooLarge,
                       concat("it is ", static_cast<std::uint64_t>(st.st_size), " bytes long, more than the ",
                              max_bytes, " a file may have"));
    }
    r.text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return give_up(ReadStatus::Failed, reason(errno));
        }
        // The file may grow while it is read; the cap holds for what is read, not only for its size.
        if (r.text.size() + static_cast<std::size_t>(n) > max_bytes)
            return give_up(ReadStatus::TooLarge, concat("it grew past the ", max_bytes,
                                                        " bytes a file may have while it was read"));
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

Status PosixFileStore::keep_copy(const std::string& path, const std::string& copy_path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return Status::failure(failure_text("cannot look at it", errno));
    if (!S_ISREG(st.st_mode)) return Status::failure(not_regular(st.st_mode));
    // A hard link can not replace a name, so the old copy goes first; if the link then fails, only the
    // older copy is lost, never the file itself.
    if (::unlink(copy_path.c_str()) != 0 && errno != ENOENT)
        return Status::failure(failure_text("cannot remove the older copy", errno));
    // Flags 0: a symbolic link put at the path in the meantime is linked itself, never followed.
    if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, copy_path.c_str(), 0) != 0)
        return Status::failure(failure_text("cannot link the copy", errno));
    Status synced = sync_folder(parent_folder(copy_path), sync_);
    if (!synced.ok()) return Status::failure("linked, but " + synced.error());
    return Status::success();
}

Status PosixFileStore::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return Status::failure(failure_text("cannot remove", errno));
    return Status::success();
}

bool PosixFileStore::exists(const std::string& path) {
    struct stat st {};
    // lstat: a symbolic link is something there, even when what it points at is not.
    if (::lstat(path.c_str(), &st) == 0) return true;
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
