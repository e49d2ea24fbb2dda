// Loads, saves and deletes the tamper-evident save file that holds SaveData::Instance.
#pragma once
#include <string>

#include "persistence/save_data.h"
#include "platform/core/process_static.h"

namespace hero_city {

/// The save file "SavedGame.json" in the device's data folder, through the process context's file
/// store, JSON service and digest. Main thread only; every call reads or writes the whole file.
///
/// The file is never lost: a file that is replaced by a reset is first kept as "SavedGame.json.bad";
/// a file that cannot be read, or whose copy cannot be kept, is left as it is and this process then
/// never writes the save file (play goes on from the record in memory).
class SaveLoad {
public:
    /// Loads the file into SaveData::Instance and checks its digest; a file that is modified, damaged
    /// or not a JSON object resets the progress to a new record and a fresh file. Creates the file
    /// when there is none.
    static void LoadProgress();
    /// Stores SaveData::Instance with a fresh digest, replacing the file atomically. True when the
    /// file was written; on false an error is logged and the previous file is still there (unless the
    /// store failed only after its rename, syncing the folder).
    static bool SaveProgress();
    /// Deletes the file, keeping it as "SavedGame.json.bad" first. True when no file is left.
    static bool DeleteProgress();
    /// Full path of the save file.
    static std::string GetSavePath();
    /// SHA-256 of all the UTF-8 bytes of `saveContent`, 64 lower-case hexadecimal digits.
    static std::string HashGenerator(const std::string& saveContent);
    /// A new record with SaveData::Instance's Level and Coins and no digest.
    static SaveData SaveObjectCreator();
    /// The JSON text of SaveObjectCreator's record: the text the digest is taken over.
    static std::string SaveObjectJSON();

    /// Where a replaced or deleted save file is kept.
    static std::string backup_path();
    /// True once this process has given up writing the save file; `writes_refused_reason` says why.
    static bool writes_refused();
    static std::string writes_refused_reason();
    /// True while the last `SaveProgress` of this process failed: the record in memory then holds
    /// progress the file lacks, so nothing may replace it with the file's.
    static bool last_write_failed();

private:
    struct WriteRefusal {
        std::string reason;
    };
    /// Set once for the rest of the process; never cleared.
    static inline ProcessStatic<WriteRefusal> refusal_;

    struct WriteOutcome {
        bool failed = false;
    };
    static inline ProcessStatic<WriteOutcome> last_write_;

    static void refuse_writes(std::string reason);
    static bool write_current();
    /// Keeps `old_text` as the backup, then writes the current record; false (logged) when either fails.
    static bool replace_with_current(const std::string& old_text);
};

}  // namespace hero_city
