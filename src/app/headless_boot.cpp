// Headless boot: the same engine and scripts as the window, with no screen.
#include "app/headless_boot.h"

#include <string_view>
#include <utility>

#include "backends/bullet/bullet_physics_world.h"
#include "backends/storage/data_folder.h"
#include "backends/system/real_services.h"
#include "kits/input/action_map.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/animation/animation_step.h"
#include "platform/core/world.h"
#include "platform/services/device.h"
#include "platform/services/file_store.h"

namespace hero_city {

namespace {

// Runs the game for a fixed number of equal steps without a window, then reports on the outcome.
// prepare_data_folder settles and creates the folder that run_headless takes in its options. The
// run builds the services, world and progress in that order, steps, prints the log and progress,
// and finally reads the save file back to decide the exit code.
constexpr double kFrameSeconds = 1.0 / 60.0;

/// `text` as it may go to a terminal: line breaks and tabs as they are, other control characters as
/// "\xNN", so a file cannot move the cursor or retitle the window.
void print_escaped(std::ostream& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as an unsigned byte, because where char is signed the bytes of UTF-8 text above
        // 0x7f would be negative and count as control characters. An escape byte, 0x1b, comes out
        // as "\x1b".
        if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7f) {
            out << "\\x" << kHex[byte >> 4] << kHex[byte & 0xf];
        } else {
            out << c;
        }
    }
}

void print_save_file(std::ostream& out, std::string_view text) {
    print_escaped(out, text.substr(0, kShownSaveFileBytes));
    out << "\n";
    // A file of 5000 bytes prints its first 4096 and then reports 904 more.
    if (text.size() > kShownSaveFileBytes)
        out << "[" << text.size() - kShownSaveFileBytes << " more bytes of the save file not shown]\n";
}

}  // namespace

Result<std::string> prepare_data_folder(const std::optional<std::string>& given, const char* xdg_data_home,
                                        const char* home) {
    // Told apart from an option left out, which is the only case that falls through to the default
    // folder below.
    if (given && given->empty()) {
        return Result<std::string>::failure(
            "--data-dir is empty; give a folder, or leave the option out to use the default data folder");
    }
    std::string folder;
    if (given) {
        folder = *given;
    } else {
        Result<std::string> resolved = resolve_data_folder(xdg_data_home, home);
        if (!resolved.ok())
            return Result<std::string>::failure(resolved.error() + "; give a folder with --data-dir");
        folder = std::move(resolved).value();
    }
    if (Status made = ensure_folder(folder); !made.ok())
        return Result<std::string>::failure("cannot use the data folder " + folder + ": " + made.error());
    return Result<std::string>::success(std::move(folder));
}

int run_headless(const HeadlessOptions& options, std::ostream& out) {
    // Declared before the world and the parts built on it, so it is destroyed after them; their
    // destructors still have a living context.
    ProcessContext context(make_real_services(options.data_folder, options.seed));
    // The boot prints every line of its log below, so echoing them to stderr as well would show the
    // warnings twice.
    context.log().set_echo(false);
    World world(context);
    BulletPhysicsWorld physics(world);
    AnimationStep animation(world);
    ActionMap actions(world);
    // Comes before prepare, so scenes loaded there find the progress already in place.
    ensure_progress_initialized();
    if (options.prepare) options.prepare(world);
    for (int frame = 0; frame < options.frames; ++frame)
        if (!world.step(kFrameSeconds)) break;

    out << "Save file: " << SaveLoad::GetSavePath() << "\n";
    for (const LogLine& line : context.log().lines())
        out << to_string(line.level) << ": " << line.text << "\n";
    if (context.device().quit_requested())
        out << "Quit asked in frame " << world.frame_count() << ": the run ended after it\n";
    out << "Progress: Level " << SaveData::Instance->Level << ", Coins " << SaveData::Instance->Coins << "\n";

    // Read back through the file store and not taken from SaveData in memory, so the report and
    // exit code rest on what was really stored.
    const FileRead stored = context.files().read(SaveLoad::GetSavePath());
    if (stored.status == ReadStatus::Ok) print_save_file(out, stored.text);
    // Tested before the read status, so refused writes are reported with their reason even when
    // the file is missing. An existing file that reads well does not help: it may be printed
    // above, and the run still returns 1.
    if (SaveLoad::writes_refused()) {
        out << "Progress is kept in memory only: " << SaveLoad::writes_refused_reason() << "\n";
        return 1;
    }
    if (stored.status != ReadStatus::Ok) {
        out << "The save file could not be read back: "
            << (stored.status == ReadStatus::NotFound ? std::string("it is missing") : stored.error) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace hero_city
