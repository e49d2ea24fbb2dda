// Main menu: start-up, the back key, and the buttons' operations.
#include "frontend/main_menu.h"

#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "frontend/authored_scene.h"
#include "frontend/information_provider.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "persistence/save_load.h"
#include "platform/core/world.h"
#include "platform/kits/player_actions.h"
#include "platform/services/device.h"
#include "platform/services/file_store.h"

namespace hero_city {

void MainMenu::start() {
    Quorvane::AdManager::ShowBanner(Quorvane::BannerAdType::BANNER, Quorvane::BannerAdPosition::TOP_CENTER);
    ProcessContext& context = world().context();
    context.time_scale = 1.0f;
    context.audio_paused = false;
    ensure_progress_initialized();
    hide(HelpScreen, "HelpScreen");
    hide(ExitDialogue, "ExitDialogue");
}

void MainMenu::hide(const WeakRef<SceneObject>& panel, const char* field) {
    if (!panel) {
        log().error(field, " of '", object().name(), "' is not set in the inspector !");
        return;
    }
    panel->set_active(false);
}

void MainMenu::update() {
    if (world().context().device().platform() != PlatformKind::Android) return;
    const PlayerActions* actions = PlayerActions::of(world());
    if (actions == nullptr || !actions->held(Action::Back)) return;
    if (ExitDialogue) ExitDialogue->set_active(true);
}

void MainMenu::PlayBtn() { load_authored_scene(*this, NextScene, "NextScene"); }

void MainMenu::ShowRateUs() { InformationProvider::OpenRateUs(); }

void MainMenu::MoreFunBtn() { InformationProvider::OpenMoreFun(); }

void MainMenu::Privacy() { InformationProvider::OpenPrivacyPolicy(); }

void MainMenu::Exit() { world().context().device().quit(); }

void MainMenu::ResetSaveData() {
    FileStore& files = world().context().files();
    const std::string path = SaveLoad::GetSavePath();
    const std::shared_ptr<SaveData> before = SaveData::Instance.shared();
    const FileRead old_file = files.read(path);
    if (old_file.status == ReadStatus::Ok) {
        // The store keeps a replaced file beside the new one; so does a reset, in case it was a slip.
        const Status kept = files.write_atomic(SaveLoad::backup_path(), old_file.text);
        if (!kept.ok())
            log().warning("The save file ", path, " could not be kept as ", SaveLoad::backup_path(), ": ",
                          kept.error());
    }
    // The new game is written over the old file in one atomic step rather than after deleting it, so
    // that no failure can leave the game without a save file.
    SaveData::Instance = std::make_shared<SaveData>();
    if (SaveLoad::SaveProgress()) {
        log().info("New Game Creation Successful --> ", path);
        return;
    }
    SaveData::Instance = before;
    log().error("Progress not reset: the new game could not be stored in ", path,
                "; the progress so far is kept");
}

}  // namespace hero_city
