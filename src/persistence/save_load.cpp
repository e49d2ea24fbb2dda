// The save file: digest check on load, reset of a modified file, and writes that never lose progress.
#include "persistence/save_load.h"

#include <filesystem>
#include <memory>
#include <new>
#include <utility>

#include "platform/core/process_context.h"
#include "platform/services/device.h"
#include "platform/services/digest.h"
#include "platform/services/file_store.h"
#include "platform/services/record_json.h"

namespace hero_city {

namespace {

constexpr const char* kSaveFileName = "SavedGame.json";
constexpr const char* kBackupSuffix = ".bad";

/// The JSON text of `record`, or an empty text after logging why there is none.
std::string json_or_logged_error(const SaveData& record, const std::string& path) {
    Result<std::string> text = to_json_text(record, ProcessContext::current().json());
    if (!text.ok()) {
        log().error("Could not make the JSON text of the progress record for ", path, ": ", text.error());
        return {};
    }
    return std::move(text).value();
}

/// Whether a loaded record may go on to the digest check. A text that is not a JSON object, members of
/// the wrong type or outside 32-bit range count like an edited value, and so does a level below 1, which
/// would lock every level even with a digest made for it.
bool loaded_record_is_sound(const Result<JsonReadReport>& read, const SaveData& record) {
    if (!read.ok()) return false;
    if (!read.value().wrong_type.empty()) return false;
    return record.Level >= 1;
}

}  // namespace

std::string SaveLoad::GetSavePath() {
    const std::filesystem::path folder(ProcessContext::current().device().data_folder());
    return (folder / kSaveFileName).string();
}

std::string SaveLoad::backup_path() { return GetSavePath() + kBackupSuffix; }

std::string SaveLoad::HashGenerator(const std::string& saveContent) {
    return ProcessContext::current().digest().sha256_hex(saveContent);
}

SaveData SaveLoad::SaveObjectCreator() {
    if (!SaveData::Instance) {
        log().error("No progress record is set; the digest copy is made from a new one");
        return SaveData(SaveData().Level, SaveData().Coins);
    }
    return SaveData(SaveData::Instance->Level, SaveData::Instance->Coins);
}

std::string SaveLoad::SaveObjectJSON() { return json_or_logged_error(SaveObjectCreator(), GetSavePath()); }

bool SaveLoad::writes_refused() { return static_cast<bool>(refusal_); }

std::string SaveLoad::writes_refused_reason() { return refusal_ ? refusal_->reason : std::string(); }

void SaveLoad::refuse_writes(std::string reason) {
    if (refusal_) return;  // the first reason is the one that matters
    refusal_ = std::make_shared<WriteRefusal>(WriteRefusal{std::move(reason)});
}

bool SaveLoad::has_unsaved_progress() {
    if (!unsaved_ || !SaveData::Instance) return false;
    // A record that has been replaced since (a reset, a new initialisation) is no longer the progress.
    return unsaved_->record.lock() == SaveData::Instance.shared();
}

bool SaveLoad::save_unsaved_progress() {
    if (!has_unsaved_progress()) return true;
    if (!SaveProgress()) return false;
    log().info("Saved the progress to ", GetSavePath(), " after an earlier failure");
    return true;
}

bool SaveLoad::SaveProgress() {
    const std::string path = GetSavePath();
    if (!SaveData::Instance) {
        log().error("No progress record to save to ", path);
        return false;
    }
    if (refusal_) {
        log().error("Progress not saved to ", path, ": ", refusal_->reason);
        return false;
    }
    const std::shared_ptr<SaveData> record = SaveData::Instance.shared();
    const std::string digested = SaveObjectJSON();
    if (digested.empty()) return false;
    record->hashOfSaveData = HashGenerator(digested);
    const std::string text = json_or_logged_error(*record, path);
    if (text.empty()) return false;
    const Status written = ProcessContext::current().files().write_atomic(path, text);
    if (!written.ok()) {
        // No claim about the old file here: a store can fail after the rename (the folder sync).
        log().error("Could not write the save file ", path, ": ", written.error(),
                    "; will try again at the next scene load");
        unsaved_ = std::make_shared<UnsavedProgress>(UnsavedProgress{record});
        return false;
    }
    unsaved_ = nullptr;
    return true;
}

bool SaveLoad::replace_with_current() {
    const std::string path = GetSavePath();
    if (refusal_) {
        log().error("Progress not reset in ", path, ": ", refusal_->reason);
        return false;
    }
    const std::string backup = backup_path();
    const Status kept = ProcessContext::current().files().keep_copy(path, backup);
    if (!kept.ok()) {
        log().error("Could not keep the save file ", path, " as ", backup, ": ", kept.error(),
                    ". Nothing was deleted or replaced; progress of this run is kept in memory only.");
        refuse_writes("no copy of the file it holds could be kept as " + backup);
        return false;
    }
    // Written over the old file atomically rather than deleted first, so a failed write leaves it there.
    return SaveProgress();
}

void SaveLoad::LoadProgress() {
    const std::string path = GetSavePath();
    try {
        load_progress(path);
    } catch (const std::bad_alloc&) {
        // The record is only replaced once the file has been read and checked, so it is still whole.
        log().error("Ran out of memory loading the save file ", path,
                    ". It is left as it is; progress of this run is kept in memory only.");
        refuse_writes("memory ran out while the file was loaded in this run");
    }
}

void SaveLoad::load_progress(const std::string& path) {
    if (!SaveData::Instance) {
        log().error("No progress record was set before loading ", path, "; loading into a new one");
        SaveData::Instance = std::make_shared<SaveData>();
    }
    // The file is older than the record whose last save failed: loading it would take back what was
    // unlocked since, so the record goes to the file first, or stays as it is.
    if (!save_unsaved_progress()) {
        log().error("The save file ", path, " is not loaded, so as not to undo progress of this run that ",
                    "could not be written to it");
        return;
    }

    ProcessContext& context = ProcessContext::current();
    const FileRead file = context.files().read(path);
    if (file.status == ReadStatus::NotFound) {
        if (SaveProgress()) log().info("New Game Creation Successful --> ", path);
        return;
    }
    if (file.status == ReadStatus::Failed) {
        log().error("Could not read the save file ", path, ": ", file.error,
                    ". It is left as it is; progress of this run is kept in memory only.");
        refuse_writes("the file could not be read in this run and is left as it is");
        return;
    }

    // Read into a copy, so a load that stops half-way (out of memory) leaves the record as it was.
    SaveData loaded = *SaveData::Instance;
    bool trusted = false;
    if (file.status == ReadStatus::TooLarge) {
        log().warning("Save file ", path, " is no save file the game wrote: ", file.error);
    } else {
        const Result<JsonReadReport> read = read_json_text(file.text, loaded, context.json());
        trusted = loaded_record_is_sound(read, loaded) && digest_matches(loaded);
    }
    if (!trusted) {
        SaveData::Instance = std::make_shared<SaveData>();
        const bool replaced = replace_with_current();
        log().warning("Save file modification detected, Resetting your progress !");
        if (!replaced) return;
    } else {
        *SaveData::Instance = std::move(loaded);
    }
    log().info("Game Load Successful --> ", path);
}

bool SaveLoad::digest_matches(const SaveData& record) {
    const std::string digested = json_or_logged_error(SaveData(record.Level, record.Coins), GetSavePath());
    return !digested.empty() && HashGenerator(digested) == record.hashOfSaveData;
}

bool SaveLoad::DeleteProgress() {
    const std::string path = GetSavePath();
    FileStore& files = ProcessContext::current().files();
    if (!files.exists(path)) return true;
    if (refusal_) {
        log().error("Save file ", path, " not deleted: ", refusal_->reason);
        return false;
    }
    const std::string backup = backup_path();
    const Status kept = files.keep_copy(path, backup);
    if (!kept.ok()) {
        log().error("Could not keep the save file ", path, " as ", backup, ": ", kept.error(),
                    ". It is not deleted.");
        return false;
    }
    const Status removed = files.remove(path);
    if (!removed.ok()) {
        log().error("Could not delete the save file ", path, ": ", removed.error());
        return false;
    }
    return true;
}

}  // namespace hero_city
