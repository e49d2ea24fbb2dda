/*
 * Passes an atomic write on first and then, when its path equals the watched one exactly, records
 * success or the error text until take_writes hands the list over.
 */
#include "app/watched_file_store.h"

#include <utility>

namespace hero_city {

Status WatchedFileStore::write_atomic(const std::string& path, std::string_view text) {
    Status written = inner_->write_atomic(path, text);
    if (!watched_path_.empty() && path == watched_path_)
        writes_.push_back(Write{written.ok(), written.ok() ? std::string() : written.error()});
    return written;
}

std::vector<WatchedFileStore::Write> WatchedFileStore::take_writes() {
    std::vector<Write> taken;
    taken.swap(writes_);
    return taken;
}

}  // namespace hero_city
