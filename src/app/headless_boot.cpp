// Headless boot: the same engine and scripts as the window, with no screen.
#include "app/headless_boot.h"

#include "backends/bullet/bullet_physics_world.h"
#include "backends/system/real_services.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/animation/animation_step.h"
#include "platform/core/world.h"
#include "platform/services/device.h"
#include "platform/services/file_store.h"

namespace hero_city {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

int run_headless(const HeadlessOptions& options, std::ostream& out) {
    ProcessContext context(make_real_services(options.data_folder, options.seed));
    // The boot prints every line of its log below, so echoing them to stderr as well would show the
    // warnings twice.
    context.log().set_echo(false);
    World world(context);
    BulletPhysicsWorld physics(world);
    AnimationStep animation(world);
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

    const FileRead stored = context.files().read(SaveLoad::GetSavePath());
    if (stored.status == ReadStatus::Ok) out << stored.text << "\n";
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
