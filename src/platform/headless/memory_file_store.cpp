// In-memory file store: failures are asked for by path, so tests can reach every error branch of a loader.
#include "platform/headless/memory_file_store.h"

#include <new>

namespace hero_city {

// Each file is one map entry from path to whole text, and the failure settings sit beside it as
// path sets and flags. Reads, writes and copies test those settings before they look at the map,
// so a failure asked for leaves the stored texts as they were. Removal looks the path up first.
FileRead MemoryFileStore::read(const std::string& path) {
    // Tested first, so a path set both to run out of memory and to fail throws.
    if (out_of_memory_reads_.count(path) != 0) throw std::bad_alloc();
    FileRead r;
    if (failing_reads_.count(path) != 0) {
        r.status = ReadStatus::Failed;
        r.error = "Permission denied";
        return r;
    }
    const auto it = files_.find(path);
    if (it == files_.end()) {
        r.status = ReadStatus::NotFound;
        return r;
    }
    // The limit is inclusive: a text of exactly kMaxReadBytes still reads as Ok.
    if (it->second.size() > kMaxReadBytes) {
        r.status = ReadStatus::TooLarge;
        r.error = "it is " + std::to_string(it->second.size()) + " bytes long, more than the " +
                  std::to_string(kMaxReadBytes) + " a file may have";
        return r;
    }
    r.status = ReadStatus::Ok;
    r.text = it->second;
    return r;
}

Status MemoryFileStore::write_atomic(const std::string& path, std::string_view text) {
    // Counted before the failure test, while writes_ grows only after the text is stored.
    ++write_attempts_;
    if (fail_all_writes_ || failing_writes_.count(path) != 0) {
        return Status::failure("No space left on device");
    }
    files_[path] = std::string(text);
    ++writes_;
    return Status::success();
}

Status MemoryFileStore::keep_copy(const std::string& path, const std::string& copy_path) {
    ++copies_;
    if (failing_reads_.count(path) != 0) return Status::failure("Permission denied");
    // Tested before the source is looked up, so a missing source reports the full device while
    // writes fail.
    if (fail_all_writes_ || failing_writes_.count(copy_path) != 0)
        return Status::failure("No space left on device");
    const auto it = files_.find(path);
    if (it == files_.end()) return Status::failure("No such file or directory");
    files_[copy_path] = it->second;
    return Status::success();
}

Status MemoryFileStore::remove(const std::string& path) {
    const auto it = files_.find(path);
    // Removing a missing path succeeds even while removes are told to fail.
    if (it == files_.end()) return Status::success();
    if (fail_removes_) return Status::failure("Permission denied");
    files_.erase(it);
    return Status::success();
}

bool MemoryFileStore::exists(const std::string& path) {
    return files_.count(path) != 0 || failing_reads_.count(path) != 0;
}

std::optional<std::string> MemoryFileStore::contents(const std::string& path) const {
    const auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> MemoryFileStore::paths() const {
    std::vector<std::string> out;
    out.reserve(files_.size());
    for (const auto& [path, text] : files_)
        out.push_back(path);
    return out;
}

}  // namespace hero_city
