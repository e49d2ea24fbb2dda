// Loads, saves and deletes the tamper-evident save file that holds SaveData::Instance.
#pragma once
#include <memory>
#include <string>

#include "persistence/save_data.h"
#include "platform/core/process_static.h"

namespace hero_city {

/// The save file "SavedGame.json" in the device's data folder, through the process context's file
/// store, JSON service and digest. Main thread only; every call reads or writes the whole file.
///
/// The file is never lost: a file that is replaced by a reset is first kept as "SavedGame.json.bad" (a
/// second name of the same file, so its size costs nothing); a file that cannot be read (anything but a
/// regular file, a symbolic link included), whose copy cannot be kept, or whose load ran out of memory
/// is left as it is and this process then never writes the save file (play goes on from the record in
/// memory). A file longer than any save file is damaged, without being read.
class SaveLoad {
public:
    /// Loads the file into SaveData::Instance and checks its digest; a file that is modified, damaged
    /// or not a JSON object resets the progress to a new record and a fresh file. Creates the file
    /// when there is none. A record whose last save failed is saved first, and is not loaded over
    /// while that still fails.
    static void LoadProgress();
    /// Stores SaveData::Instance with a fresh digest, replacing the file atomically. True when the
    /// file was written; on false an error is logged and the previous file is still there (unless the
    /// store failed only after its rename, syncing the folder), and the record counts as unsaved.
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

    /// True while SaveData::Instance holds a change whose last save failed.
    static bool has_unsaved_progress();
    /// Saves SaveData::Instance again when `has_unsaved_progress`; what every scene runs when it starts,
    /// so an unlock whose save failed reaches the file once the disk works again. True when nothing is
    /// left unsaved; each failure logs an error.
    static bool save_unsaved_progress();

private:
    struct WriteRefusal {
        std::string reason;
    };
    struct UnsavedProgress {
        std::weak_ptr<SaveData> record;  ///< the record whose last save failed
    };
    /// Set once for the rest of the process; never cleared.
    static inline ProcessStatic<WriteRefusal> refusal_;
    /// Set by a failed save, cleared by a successful one.
    static inline ProcessStatic<UnsavedProgress> unsaved_;

    static void refuse_writes(std::string reason);
    /// LoadProgress without its guard against running out of memory.
    static void load_progress(const std::string& path);
    /// Whether `record`'s digest is the one of its values.
    static bool digest_matches(const SaveData& record);
    /// Keeps the file as the backup, then writes the current record; false (logged) when either fails.
    static bool replace_with_current();
};

}  // namespace hero_city
