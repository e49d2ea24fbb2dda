// An in-memory file store for tests and fuzz targets, which can be told to fail reads, writes and removes.
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/file_store.h"

namespace hero_city {

/// Files are whole texts by full path; there are no folders. A text longer than `kMaxReadBytes` reads
/// as TooLarge, as on disk. A failed write leaves the old text. Error
/// texts give the reason only (as the real store does), since callers name the file themselves.
class MemoryFileStore final : public FileStore {
public:
    FileRead read(const std::string& path) override;
    Status write_atomic(const std::string& path, std::string_view text) override;
    /// Copies the text, standing for the real store's second name; fails like a write of `copy_path`.
    Status keep_copy(const std::string& path, const std::string& copy_path) override;
    Status remove(const std::string& path) override;
    /// Also true for a path whose reads are told to fail: it stands for a file that is there but unreadable.
    bool exists(const std::string& path) override;

    /// Reads of `path` report Failed ("Permission denied"), whether or not a text is stored there.
    void fail_reads_of(const std::string& path) { failing_reads_.insert(path); }
    /// Reads of `path` throw std::bad_alloc, as a read that runs out of memory does.
    void run_out_of_memory_reading(const std::string& path) { out_of_memory_reads_.insert(path); }
    /// Every write fails while `fail` is true.
    void fail_all_writes(bool fail) { fail_all_writes_ = fail; }
    /// Writes of `path` fail until `allow_writes_of`.
    void fail_writes_of(const std::string& path) { failing_writes_.insert(path); }
    void allow_writes_of(const std::string& path) { failing_writes_.erase(path); }
    /// Every remove of an existing file fails while `fail` is true.
    void fail_removes(bool fail) { fail_removes_ = fail; }

    /// The stored text, or none.
    std::optional<std::string> contents(const std::string& path) const;
    /// Stores a text directly, bypassing the failure settings and the counters.
    void set(const std::string& path, std::string_view text) { files_[path] = std::string(text); }
    /// Stored paths in byte order.
    std::vector<std::string> paths() const;
    /// Writes that succeeded, and every write asked for, failed ones included.
    std::size_t write_count() const { return writes_; }
    std::size_t write_attempts() const { return write_attempts_; }
    /// Copies asked for by `keep_copy`, failed ones included.
    std::size_t copy_attempts() const { return copies_; }

private:
    std::map<std::string, std::string, std::less<>> files_;
    std::set<std::string, std::less<>> failing_reads_;
    std::set<std::string, std::less<>> failing_writes_;
    std::set<std::string, std::less<>> out_of_memory_reads_;
    bool fail_all_writes_ = false;
    bool fail_removes_ = false;
    std::size_t writes_ = 0;
    std::size_t write_attempts_ = 0;
    std::size_t copies_ = 0;
};

}  // namespace hero_city
