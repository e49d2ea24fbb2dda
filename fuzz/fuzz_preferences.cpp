// Fuzzes the preference file loader: any file text must load without a crash, the store writes only when
// something changed, and whatever the file then holds loads again cleanly with every good entry and the
// new key intact.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backends/storage/json_preference_store.h"
#include "platform/core/process_context.h"

#include "fuzz_run.h"

namespace {

using namespace hero_city;

constexpr const char* kPath = "/data/Preferences.json";
constexpr const char* kBadPath = "/data/Preferences.json.bad";
constexpr const char* kKey = "Coins";
constexpr int kValue = 400;

void check(bool ok, const char* what) { fuzz::check(ok, "fuzz_preferences", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PreferenceFileParse parsed = parse_preference_file(text, kPath);
    std::map<std::string, int, std::less<>> good;
    for (const auto& [key, value] : parsed.entries)
        good[key] = value;

    fuzz::Run run(kPath, text);
    PreferenceStore& prefs = run.context->prefs();
    prefs.load();
    const bool dropped_anything = parsed.damaged || !parsed.warnings.empty();
    check(run.log->texts(LogLevel::Error).empty(), "loading from working files logged an error");
    check(run.log->texts(LogLevel::Warning).empty() != dropped_anything,
          "warnings do not match what was dropped");
    if (dropped_anything) {
        check(run.files->contents(kBadPath) == std::string(text), "the .bad copy is not the file");
    } else {
        check(!run.files->contents(kBadPath).has_value(), "a clean file was copied to .bad");
    }
    for (const auto& [key, value] : good) {
        check(prefs.get_int(key, value == 0 ? 1 : 0) == value, "a good entry did not load");
    }

    // The store writes only what changed: a clean file that already holds the new key's value stays as
    // it was, byte for byte; anything else is written in the store's own form.
    const auto held = good.find(kKey);
    const bool changes = dropped_anything || held == good.end() || held->second != kValue;
    const std::size_t writes = run.files->write_count();
    prefs.set_int(kKey, kValue);
    prefs.flush();
    check(run.log->texts(LogLevel::Error).empty(), "the flush logged an error");
    check((run.files->write_count() > writes) == changes,
          "the flush wrote when nothing changed, or the reverse");
    const std::optional<std::string> written = run.files->contents(kPath);
    check(written.has_value(), "no file after the flush");
    if (!changes) check(*written == text, "a file with nothing to change was rewritten");

    JsonPreferenceStore second(*run.files, *run.log, kPath);
    run.log->clear();
    second.load();
    check(run.log->lines().empty(), "the flushed file did not load cleanly");
    check(second.get_int(kKey, 0) == kValue, "the new key did not read back");
    if (changes) {
        const Result<std::string> rewritten = second.file_text();
        check(rewritten.ok() && rewritten.value() == *written,
              "the flushed file does not read back as written");
    }
    for (const auto& [key, value] : good) {
        if (key == kKey) continue;
        check(second.get_int(key, value == 0 ? 1 : 0) == value, "a good entry was lost by the flush");
    }
    return 0;
}
