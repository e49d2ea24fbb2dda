// Files on disk through POSIX calls, written so that a crash leaves the old file or the new one.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/result.h"
#include "platform/services/file_store.h"

namespace hero_city {

/// A write goes to a unique "<file>.tmp.XXXXXX" beside the target, is synced, renamed over the target,
/// and the folder is synced. Error texts say which step failed and why (the system's own text); they
/// do not repeat the target path, which the caller names.
class PosixFileStore final : public FileStore {
public:
    /// Puts what was written through the open file or folder `fd` on disk: 0 once done, otherwise the
    /// error number. A write counts as done only after the file's sync and its folder's.
    using SyncCall = std::function<int(int fd)>;

    /// The system's fsync.
    static int system_sync(int fd);

    /// `sync` stands in for the system's call, so a disk that fails to sync can be tried.
    explicit PosixFileStore(SyncCall sync = system_sync) : sync_(std::move(sync)) {}

    /// Only regular files are read; anything else at the path (a folder, a pipe, a device, a symbolic
    /// link) is Failed with an error saying what it is. Longer than `kMaxReadBytes`: TooLarge, unread.
    FileRead read(const std::string& path) override { return read(path, kMaxReadBytes); }
    /// The same with a cap of its own, for files the game reads that are no save or preference file
    /// (a recorded run's input).
    FileRead read(const std::string& path, std::size_t max_bytes);
    Status write_atomic(const std::string& path, std::string_view text) override;
    /// A hard link; fails on a file system without them, leaving `path` as it is.
    Status keep_copy(const std::string& path, const std::string& copy_path) override;
    Status remove(const std::string& path) override;
    bool exists(const std::string& path) override;

    /// Removes the temporaries that writes interrupted by a crash left in `folder`; a missing folder has
    /// none. Gives how many were removed. Call it at start, before any write.
    Result<int> clean_stale_temporaries(const std::string& folder);

private:
    SyncCall sync_;
};

}  // namespace hero_city
