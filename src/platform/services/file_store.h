// Whole-file reads and atomic writes: the only way the game touches files.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace hero_city {

enum class ReadStatus { Ok, NotFound, Failed };

/// Outcome of reading a whole file. `text` holds the bytes on Ok; `error` says why on Failed.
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
    /// Reads the whole file; NotFound only when nothing exists at the path.
    virtual FileRead read(const std::string& path) = 0;
    /// Replaces (or creates) the file with `text`, creating missing parent folders.
    virtual Status write_atomic(const std::string& path, std::string_view text) = 0;
    /// Removes the file; removing a missing file succeeds.
    virtual Status remove(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
};

}  // namespace hero_city
