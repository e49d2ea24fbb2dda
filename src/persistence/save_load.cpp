// The save file: digest check on load, reset of a modified file, and writes that never lose progress.
#include "persistence/save_load.h"

#include <filesystem>
#include <memory>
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

bool SaveLoad::last_write_failed() { return last_write_ && last_write_->failed; }

bool SaveLoad::SaveProgress() {
    const bool written = write_current();
    if (!last_write_) last_write_ = std::make_shared<WriteOutcome>();
    last_write_->failed = !written;
    return written;
}

bool SaveLoad::write_current() {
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
        log().error("Could not write the save file ", path, ": ", written.error());
        return false;
    }
    return true;
}

bool SaveLoad::replace_with_current(const std::string& old_text) {
    const std::string path = GetSavePath();
    if (refusal_) {
        log().error("Progress not reset in ", path, ": ", refusal_->reason);
        return false;
    }
    const std::string backup = backup_path();
    const Status kept = ProcessContext::current().files().write_atomic(backup, old_text);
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
    if (!SaveData::Instance) {
        log().error("No progress record was set before loading ", path, "; loading into a new one");
        SaveData::Instance = std::make_shared<SaveData>();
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

    SaveData& record = *SaveData::Instance;
    const Result<JsonReadReport> read = read_json_text(file.text, record, context.json());
    bool trusted = loaded_record_is_sound(read, record);
    if (trusted) {
        const std::string digested = SaveObjectJSON();
        trusted = !digested.empty() && HashGenerator(digested) == record.hashOfSaveData;
    }
    if (!trusted) {
        SaveData::Instance = std::make_shared<SaveData>();
        const bool replaced = replace_with_current(file.text);
        log().warning("Save file modification detected, Resetting your progress !");
        if (!replaced) return;
    }
    log().info("Game Load Successful --> ", path);
}

bool SaveLoad::DeleteProgress() {
    const std::string path = GetSavePath();
    ProcessContext& context = ProcessContext::current();
    const FileRead file = context.files().read(path);
    if (file.status == ReadStatus::NotFound) return true;
    if (file.status == ReadStatus::Failed) {
        log().error("Could not read the save file ", path, ": ", file.error,
                    ". It is not deleted; progress of this run is kept in memory only.");
        refuse_writes("the file could not be read in this run and is left as it is");
        return false;
    }
    if (refusal_) {
        log().error("Save file ", path, " not deleted: ", refusal_->reason);
        return false;
    }
    const std::string backup = backup_path();
    const Status kept = context.files().write_atomic(backup, file.text);
    if (!kept.ok()) {
        log().error("Could not keep the save file ", path, " as ", backup, ": ", kept.error(),
                    ". It is not deleted.");
        return false;
    }
    const Status removed = context.files().remove(path);
    if (!removed.ok()) {
        log().error("Could not delete the save file ", path, ": ", removed.error());
        return false;
    }
    return true;
}

}  // namespace hero_city
