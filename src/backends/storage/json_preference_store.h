// The preference store kept as a JSON object of integers in its own file in the data folder.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/json/nlohmann_json_records.h"
#include "platform/core/log.h"
#include "platform/services/file_store.h"
#include "platform/services/preference_store.h"

namespace hero_city {

/// What a preference file's text holds: the good entries, one warning per dropped entry, and
/// whether the text as a whole was no JSON object. Pure, so fuzz targets can call it.
struct PreferenceFileParse {
    std::vector<std::pair<std::string, int>> entries;  ///< in file order
    std::vector<std::string> warnings;                 ///< one per dropped entry, naming the file and the key
    bool damaged = false;                              ///< not a JSON object; `entries` is empty
};

/// `path` is used in the warning texts only.
PreferenceFileParse parse_preference_file(std::string_view text, std::string_view path);

/// Entries live in memory and reach the file at `flush`. A file that exists but could not be read (not
/// a regular file, or its load ran out of memory), or whose damaged text could not be kept as
/// "<path>.bad", is never written over by this store. A file longer than any preference file counts as
/// damaged without being read.
/// Holds references to `files` and `log`: both must outlive the store.
class JsonPreferenceStore final : public PreferenceStore {
public:
    JsonPreferenceStore(FileStore& files, Log& log, std::string path);

    int get_int(std::string_view key, int default_value = 0) const override;
    void set_int(std::string_view key, int value) override;
    void delete_key(std::string_view key) override;
    /// Replaces the entries with the file's; a missing file is a first run and says nothing.
    void load() override;
    /// Writes every entry, in key order, when anything changed since the last successful write.
    void flush() override;

    const std::string& path() const { return path_; }
    /// The text `flush` would write now.
    Result<std::string> file_text();

private:
    /// `load` without its guard against running out of memory.
    void load_file();
    /// Keeps the file as "<path>.bad" and says so; the store starts empty.
    void keep_damaged_file();
    /// Keeps the file as "<path>.bad" (a second name, no bytes copied); on failure the file is
    /// protected from being replaced.
    Status keep_bad_copy();
    /// From now on this store never replaces the file; `why` ends the line that says so.
    void protect(const char* why);

    FileStore& files_;
    Log& log_;
    std::string path_;
    std::string bad_path_;
    NlohmannJsonRecords json_;
    // Transparent comparison: looking up or changing an existing key allocates nothing.
    std::map<std::string, int, std::less<>> entries_;
    bool dirty_ = false;
    bool protected_ = false;             // the file on disk must not be replaced by this store
    const char* protected_reason_ = "";  // ends the line that refuses to write
    bool protected_logged_ = false;
    bool failing_ = false;  // the last write failed; said once until a write succeeds
};

}  // namespace hero_city
