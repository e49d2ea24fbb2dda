// A file store that passes every call to the real one and keeps what became of the writes of one
// file, so a run's account can say when the save file was written without touching the game's code.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/file_store.h"

namespace hero_city {

/// Owns the store it passes calls to. Main thread only.
class WatchedFileStore final : public FileStore {
public:
    /// One write of the watched file: whether it reached the disk, and why not.
    struct Write {
        bool ok = false;
        std::string error;
    };

    explicit WatchedFileStore(std::unique_ptr<FileStore> inner) : inner_(std::move(inner)) {}
    /// From now on the writes of `path` are kept; until then none is.
    void watch(std::string path) { watched_path_ = std::move(path); }

    FileRead read(const std::string& path) override { return inner_->read(path); }
    Status write_atomic(const std::string& path, std::string_view text) override;
    Status keep_copy(const std::string& path, const std::string& copy_path) override {
        return inner_->keep_copy(path, copy_path);
    }
    Status remove(const std::string& path) override { return inner_->remove(path); }
    bool exists(const std::string& path) override { return inner_->exists(path); }

    /// The writes of the watched file since the last call, oldest first; they are forgotten here.
    std::vector<Write> take_writes();

private:
    std::unique_ptr<FileStore> inner_;
    std::string watched_path_;
    std::vector<Write> writes_;
};

}  // namespace hero_city
