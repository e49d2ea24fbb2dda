// Preference file: loaded once, written whole and atomically when changed. Nothing the player had is
// lost to a bad file: a damaged text is kept as ".bad" before it can be replaced, and a file that
// cannot be read is never replaced at all.
#include "backends/storage/json_preference_store.h"

#include <cstdint>
#include <limits>
#include <new>

#include "platform/core/format.h"

namespace hero_city {

namespace {

/// Why a member is no 32-bit integer, as the end of "Preference "<key>" in <file> ...".
std::string why_dropped(const JsonMember& m) {
    // There is no default case, so a compiler can warn when a new kind has no text here.
    switch (m.kind) {
        case JsonValueKind::Integer:
            // parse_preference_file keeps the integers that fit, so one that gets here is out of
            // range, such as 3000000000.
            return concat("is ", m.integer, ", outside the 32-bit integer range");
        case JsonValueKind::BigInteger:
            return "is an integer outside the 32-bit integer range";
        case JsonValueKind::Float:
            return "is a number with a fraction or an exponent, not an integer";
        case JsonValueKind::Boolean:
            return "is a boolean, not an integer";
        case JsonValueKind::String:
            return "is a string, not an integer";
        case JsonValueKind::Null:
            return "is null, not an integer";
        case JsonValueKind::Object:
            return "is an object, not an integer";
        case JsonValueKind::Array:
            return "is an array, not an integer";
    }
    return "is not an integer";
}

bool fits_int32(std::int64_t v) {
    // Compared as 64-bit values, before any narrowing: 2147483647 fits and 2147483648 does not.
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

}  // namespace

PreferenceFileParse parse_preference_file(std::string_view text, std::string_view path) {
    PreferenceFileParse out;
    Result<std::vector<JsonMember>> members = read_json_object_members(text);
    if (!members.ok()) {
        // Damage means the text as a whole gave no object. One bad member costs only itself: {"a":
        // 1, "b": 2.5} gives the entry a = 1 and one warning about b.
        out.damaged = true;
        return out;
    }
    for (const JsonMember& m : members.value()) {
        if (m.kind == JsonValueKind::Integer && fits_int32(m.integer)) {
            out.entries.emplace_back(m.name, static_cast<int>(m.integer));
        } else {
            out.warnings.push_back(
                concat("Preference \"", m.name, "\" in ", path, " ", why_dropped(m), "; dropped it"));
        }
    }
    return out;
}

// `path` has been moved from by the time the last member is set, so the ".bad" name is built from
// path_. That works because path_ is declared before bad_path_ in the class, and members are
// initialised in that order.
JsonPreferenceStore::JsonPreferenceStore(FileStore& files, Log& log, std::string path)
    : files_(files), log_(log), path_(std::move(path)), bad_path_(path_ + ".bad") {}

int JsonPreferenceStore::get_int(std::string_view key, int default_value) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? default_value : it->second;
}

void JsonPreferenceStore::set_int(std::string_view key, int value) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), value);
        dirty_ = true;
    } else if (it->second != value) {
        // Setting the value a key already has leaves the store unchanged, so flush does not
        // rewrite the file for it.
        it->second = value;
        dirty_ = true;
    }
}

void JsonPreferenceStore::delete_key(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void JsonPreferenceStore::load() {
    // Everything from an earlier load goes, changes not yet flushed included, and whether the file
    // may be replaced is judged afresh.
    entries_.clear();
    dirty_ = false;
    protected_ = false;
    protected_reason_ = "";
    protected_logged_ = false;
    failing_ = false;
    try {
        load_file();
    } catch (const std::bad_alloc&) {
        // Memory may have run out halfway through the entries, or after keep_bad_copy had marked
        // the store dirty, so both are reset. protect stores just a flag and a pointer and needs
        // no memory itself.
        entries_.clear();
        dirty_ = false;
        protect("memory ran out while it was read");
        log_.error("Ran out of memory reading preference file ", path_,
                   "; started with no preferences and will leave the file as it is");
    }
}

void JsonPreferenceStore::load_file() {
    const FileRead read = files_.read(path_);
    // Neither dirty nor protected: the first changed preference lets flush create the file.
    if (read.status == ReadStatus::NotFound) return;  // first run
    if (read.status == ReadStatus::Failed) {
        // What the file holds is unknown, so a store that starts empty must not write over it.
        protect("it could not be read");
        log_.error("Preference file ", path_, " cannot be read (", read.error,
                   "); started with no preferences and will leave the file as it is");
        return;
    }
    if (read.status == ReadStatus::TooLarge) {
        log_.warning("Preference file ", path_, " is no preference file the game wrote: ", read.error);
        // The text is not needed for this: the file is kept by giving it a second name.
        keep_damaged_file();
        return;
    }

    PreferenceFileParse parsed = parse_preference_file(read.text, path_);
    if (parsed.damaged) {
        keep_damaged_file();
        return;
    }

    for (auto& [key, value] : parsed.entries)
        entries_.insert_or_assign(std::move(key), value);
    // A file without dropped entries ends here with dirty_ still false, since memory and file
    // agree.
    if (parsed.warnings.empty()) return;
    for (const std::string& w : parsed.warnings)
        log_.warning(w);
    // The next write would lose the dropped entries, so the file as it was goes beside it first.
    const Status kept = keep_bad_copy();
    // The good entries stay in use either way; a failed copy only stops later writes.
    if (kept.ok()) {
        log_.warning("Preference file ", path_, " had entries that were dropped; kept a copy as ", bad_path_);
    } else {
        log_.error("Preference file ", path_, " had entries that were dropped and could not be kept as ",
                   bad_path_, " (", kept.error(), "); will leave the file as it is");
    }
}

// Both callers come here before any entry is stored, so the store is empty without clearing it.
void JsonPreferenceStore::keep_damaged_file() {
    const Status kept = keep_bad_copy();
    if (kept.ok()) {
        log_.warning("Preference file ", path_, " is damaged; kept a copy as ", bad_path_,
                     " and started with no preferences");
    } else {
        log_.error("Preference file ", path_, " is damaged and could not be kept as ", bad_path_, " (",
                   kept.error(), "); started with no preferences and will leave the file as it is");
    }
}

Status JsonPreferenceStore::keep_bad_copy() {
    // The copy is a hard link in PosixFileStore, and it lasts because write_atomic renames a new
    // file over the path. Writing into the old file in place would change the ".bad" one too. An
    // older ".bad" is replaced.
    Status kept = files_.keep_copy(path_, bad_path_);
    if (!kept.ok()) {
        protect("no copy of it could be kept");
        return kept;
    }
    // Rewriting the file at the next flush drops what could not be read, so the next start is clean.
    dirty_ = true;
    return kept;
}

void JsonPreferenceStore::protect(const char* why) {
    protected_ = true;
    // The pointer is kept, not the text, so `why` must live as long as the store; the callers pass
    // literals. Only load lifts the protection.
    protected_reason_ = why;
}

// The map gives the keys in sorted order. Fails when a key is not valid UTF-8, which JSON output
// refuses.
Result<std::string> JsonPreferenceStore::file_text() {
    return json_.write([this](JsonWriter& w) {
        for (const auto& [key, value] : entries_)
            w.write_int(JsonKey::member(key), value);
    });
}

void JsonPreferenceStore::flush() {
    // Comes before the protection check, so a protected store with no changes logs nothing.
    if (!dirty_) return;
    if (protected_) {
        // Said once per load. dirty_ stays set, so without this flag every later flush would
        // repeat the line.
        if (!protected_logged_) {
            protected_logged_ = true;
            log_.error("Preference changes are not written to ", path_, ", which is left as it is because ",
                       protected_reason_);
        }
        return;
    }
    Result<std::string> text = file_text();
    // A text that could not be made takes the same path as a failed write, and the file is not
    // touched.
    Status written = text.ok() ? files_.write_atomic(path_, text.value()) : Status::failure(text.error());
    if (!written.ok()) {
        // Stays dirty, so the next flush tries again; one line per run of failures, not one per frame.
        if (!failing_)
            log_.error("Could not write preference file ", path_, ": ", written.error(), "; will try again");
        failing_ = true;
        return;
    }
    // Reads the flag before it is cleared: two failed flushes and then a good one log one error
    // and one such line.
    if (failing_) log_.info("Wrote preference file ", path_, " after earlier failures");
    failing_ = false;
    dirty_ = false;
}

}  // namespace hero_city
