// Whole-file reads and atomic writes: the only way the game touches files.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace hero_city {

/// Far above any save or preference file the game writes (a few hundred bytes); a file past it was
/// not written by the game and is not read whole.
inline constexpr std::size_t kMaxReadBytes = std::size_t{1} << 20;

/// Failed: something is there that cannot be read as a file (no permission, a folder, a pipe, a
/// device, a symbolic link). TooLarge: a regular file longer than `kMaxReadBytes`, left unread.
enum class ReadStatus { Ok, NotFound, Failed, TooLarge };

/// Outcome of reading a whole file. `text` holds the bytes on Ok; `error` says why on Failed and
/// TooLarge, without naming the path (the caller does).
struct FileRead {
    ReadStatus status = ReadStatus::NotFound;
    std::string text;
    std::string error;
};

/// File access by full path. Writes are atomic: after a crash the old file or the new one is there,
/// never half of either.
class FileStore {
public:
    virtual ~FileStore() = default;
    /// Reads the whole file without blocking and without following a symbolic link at the path;
    /// NotFound only when nothing exists at the path.
    virtual FileRead read(const std::string& path) = 0;
    /// Replaces (or creates) the file with `text`, creating missing parent folders.
    virtual Status write_atomic(const std::string& path, std::string_view text) = 0;
    /// Makes `copy_path` a second name of the regular file at `path`, replacing a file there, without
    /// copying bytes (so a huge file costs nothing); `path` stays as it is. A symbolic link at `path`
    /// is not followed.
    virtual Status keep_copy(const std::string& path, const std::string& copy_path) = 0;
    /// Removes the file; removing a missing file succeeds.
    virtual Status remove(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
};

}  // namespace hero_city
