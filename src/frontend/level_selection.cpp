// Level selection's start, locks, choice of a level and way back.
#include "frontend/level_selection.h"

#include <algorithm>

#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/player_actions.h"
#include "platform/services/device.h"

namespace hero_city {

namespace {

// Sets up the level buttons at scene start from the Locked flag, the saved level and the
// PlayableLevels cap, then serves the clicks. LevelsInit decides which levels are open and
// set_open applies that to the button, lock and picture sharing an index. Choosing a level takes
// two calls: PlayLevel stores it in the game state and OpenLoadingScreen shows the overlay. On
// Android, update also polls the back action and leaves through BackBtn.
constexpr float kOpenAlpha = 1.0f;
constexpr float kClosedAlpha = 0.5f;

}  // namespace

void LevelSelection::start() {
    if (Slider* bar = FillBar.get()) {
        bar->set_value(0.0f);
    } else {
        log().error("FillBar has not been assigned in the inspector !");
    }
    ProcessContext& context = world().context();
    // Time scale and audio pause belong to the process context, not this scene, so values set
    // earlier would otherwise carry over.
    context.time_scale = 1.0f;
    context.audio_paused = false;
    if (SceneObject* overlay = LoadingScreen.get()) {
        overlay->set_active(false);
    } else {
        log().error("LoadingScreen has not been assigned in the inspector !");
    }
    // Must come before LevelsInit, which reads the progress record when Locked is set.
    ensure_progress_initialized();
    LevelsInit();
}

void LevelSelection::LevelsInit() {
    if (!Locked) {
        for (std::size_t i = 0; i < LevelButtons.size(); ++i)
            set_open(i, static_cast<int>(i) < PlayableLevels);
        return;
    }
    // Everything is closed first, so a missing progress record leaves all levels locked.
    for (std::size_t i = 0; i < LevelButtons.size(); ++i)
        set_open(i, false);
    const SaveData* progress = SaveData::Instance.get();
    if (progress == nullptr) {
        log().error("No progress record is loaded; every level stays locked");
        return;
    }
    // With PlayableLevels 6, a saved level of 3 opens indices 0 to 2, and a saved level of 9 opens
    // only 0 to 5.
    const int open = std::min(progress->Level, PlayableLevels);
    for (std::size_t i = 0; i < LevelButtons.size() && static_cast<int>(i) < open; ++i)
        set_open(i, true);
}

// Each part is handled separately, so a missing one is logged and the others still change. The
// index must be within LevelButtons; the two other lists may be shorter.
void LevelSelection::set_open(std::size_t index, bool open) {
    if (Button* button = LevelButtons[index].get()) {
        button->interactable = open;
    } else {
        log().error("LevelButtons at Index->", index, " has not been assigned in the inspector !");
    }
    SceneObject* lock = index < alllevelsLocks.size() ? alllevelsLocks[index].get() : nullptr;
    if (lock != nullptr) {
        lock->set_active(!open);
    } else {
        log().error("alllevelsLocks at Index->", index, " has not been assigned in the inspector !");
    }
    Image* picture = index < alllevelsimg.size() ? alllevelsimg[index].get() : nullptr;
    if (picture != nullptr) {
        picture->color.a = open ? kOpenAlpha : kClosedAlpha;
    } else {
        log().error("alllevelsimg at Index->", index, " has not been assigned in the inspector !");
    }
}

void LevelSelection::PlayLevel(int level) {
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = level;
    game.SessionStatus = 1;
}

void LevelSelection::OpenLoadingScreen() {
    if (SceneObject* overlay = LoadingScreen.get()) {
        overlay->set_active(true);
    } else {
        log().error("LoadingScreen has not been assigned in the inspector !");
    }
}

void LevelSelection::BackBtn() {
    const std::string_view scene = scene_name(PreviousScene);
    if (scene.empty()) {
        log().error("PreviousScene ", static_cast<int>(PreviousScene), " names no scene in the inspector !");
        return;
    }
    world().load_scene(scene);
}

void LevelSelection::update() {
    if (world().context().device().platform() != PlatformKind::Android) return;
    // The back action is the back key or an on-screen back button; a key hold that began in the scene
    // before reads as up here, since the world ignores it until it is let go.
    const PlayerActions* actions = PlayerActions::of(world());
    if (actions == nullptr || !actions->held(Action::Back)) return;
    BackBtn();
}

}  // namespace hero_city
