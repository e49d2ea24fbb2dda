// Fuzzes the desktop's reading of its preferences: any preference file must give a window size the game
// opens, a volume from 0 to 100, and a key for every action, with a warning for each stored value it
// could not use, and without touching the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/desktop_prefs.h"
#include "app/key_binding_prefs.h"

#include "fuzz_run.h"

namespace {

using namespace hero_city;

void check(bool ok, const char* what) { fuzz::check(ok, "fuzz_desktop_prefs", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::Run run(fuzz::kPreferencePath, text);
    run.context->prefs().load();
    const std::size_t writes = run.files->write_count();
    run.log->clear();
    const DesktopPrefs prefs = DesktopPrefs::load(run.context->prefs(), *run.log);
    check(is_window_size(prefs.window_width, prefs.window_height), "a window size no screen has");
    check(prefs.volume_percent >= 0 && prefs.volume_percent <= 100, "a volume past its ends");
    for (std::size_t slot = 0; slot < kBindingSlotCount; ++slot)
        check(bound_key(prefs.keys, slot) < Key::Count, "a slot bound to no key");
    check(run.log->texts(LogLevel::Error).empty(), "reading the settings logged an error");
    check(run.files->write_count() == writes, "reading the settings wrote a file");
    return 0;
}
