// Hero selection's controller.
#include "frontend/player_selection.h"

#include "frontend/authored_scene.h"
#include "frontend/hero_roster.h"
#include "level/game_manager.h"
#include "persistence/save_data.h"
#include "platform/core/world.h"

namespace hero_city {

namespace {

constexpr float kStatisticMaximum = 100.0f;

void set_active(const WeakRef<SceneObject>& object, bool active) {
    if (object) object->set_active(active);
}

// A statistic of 45 fills the bar to 0.45. An unset bar is passed over in silence, since
// report_missing_elements names it at start.
void fill(const WeakRef<Image>& bar, int statistic) {
    // Real division: an integer one would empty every bar below 100.
    if (bar) bar->set_fill_amount(static_cast<float>(statistic) / kStatisticMaximum);
}

}  // namespace

void PlayerSelection::start() {
    ProcessContext& context = world().context();
    // The turntable's turn is measured in game time, so a time scale of 0 carried into this scene
    // would keep it still.
    context.time_scale = 1.0f;
    context.audio_paused = false;
    if (Selection_UI.FillBar) Selection_UI.FillBar->set_value(0.0f);
    set_active(Selection_UI.LoadingScreen, false);
    // Until the turntable has recognised a hero, nothing may be played.
    set_active(Selection_UI.PlayBtn, false);
    ensure_progress_initialized();
    report_missing_elements();
}

void PlayerSelection::report_missing_elements() const {
    struct Element {
        bool present;
        const char* name;
    };
    const Element elements[] = {
        {static_cast<bool>(Selection_UI.LoadingScreen), "LoadingScreen"},
        {static_cast<bool>(Selection_UI.FillBar), "FillBar"},
        {static_cast<bool>(Selection_UI.Speed_Bar), "Speed_Bar"},
        {static_cast<bool>(Selection_UI.Handling_Bar), "Handling_Bar"},
        {static_cast<bool>(Selection_UI.Acceleration_Bar), "Acceleration_Bar"},
        {static_cast<bool>(Selection_UI.InfoText), "InfoText"},
        {static_cast<bool>(Selection_UI.PlayBtn), "PlayBtn"},
        {static_cast<bool>(Selection_UI.NextBtn), "NextBtn"},
        {static_cast<bool>(Selection_UI.PrevBtn), "PrevBtn"},
    };
    for (const Element& e : elements)
        if (!e.present)
            log().error("Selection_UI.", e.name, " of '", object().name(), "' is not set in the inspector !");
    if (static_cast<int>(Players.size()) < kHeroCount)
        log().error("Players of '", object().name(), "' has ", Players.size(), " heroes of ", kHeroCount,
                    "; the others cannot be shown in the inspector !");
}

// Runs in every frame in which the turntable's ray meets a hero, as well as from show_hero, so the
// lock follows the saved level without a separate refresh.
void PlayerSelection::GetPlayerInfo() {
    if (current < 1 || current > kHeroCount) return;  // no hero in view yet
    if (current > static_cast<int>(Players.size())) {
        log().error("Players of '", object().name(), "' has no hero ", current, " in the inspector !");
        return;
    }
    // Hero numbers start at 1 and the list at 0: hero 3 is element 2. Both checks above must pass
    // before this index is valid.
    PlayerAttributes& hero = Players[static_cast<std::size_t>(current - 1)];
    fill(Selection_UI.Speed_Bar, hero.Speed);
    fill(Selection_UI.Handling_Bar, hero.Handling);
    fill(Selection_UI.Acceleration_Bar, hero.Acceleration);
    const SaveData* progress = SaveData::Instance.get();
    // Without a progress record, the level of a freshly constructed SaveData is used, the same one
    // a reset game begins with.
    const int saved_level = progress != nullptr ? progress->Level : SaveData().Level;
    // Reaching the required level is enough: a hero with LevelRequired 4 is locked at saved level
    // 3 and unlocked at 4.
    if (saved_level < hero.LevelRequired) {
        hero.Locked = true;
        if (Selection_UI.InfoText) Selection_UI.InfoText->text = hero.Info;
        // This holds only until apply_pairing, which show_hero and the turntable call next and
        // which sets PlayBtn again from the level pairing alone.
        set_active(Selection_UI.PlayBtn, false);
    } else {
        hero.Locked = false;
        if (Selection_UI.InfoText) Selection_UI.InfoText->text.clear();
        set_active(Selection_UI.NextBtn, true);
    }
}

void PlayerSelection::show_hero(int hero) {
    current = hero;
    GetPlayerInfo();
    apply_pairing();
}

// From 3 this goes to 4; from the last hero, or from 0 before one is recognised, it goes to 1.
void PlayerSelection::Next() { show_hero(current >= kHeroCount || current < 1 ? 1 : current + 1); }

void PlayerSelection::Previous() {
    show_hero(current <= 1 || current > kHeroCount ? kHeroCount : current - 1);
}

void PlayerSelection::apply_pairing() {
    // The lower bound keeps a `current` of 0 from counting as a pair, whatever required_hero
    // returns.
    const bool paired = current >= 1 && current == required_hero(GameManager::Instance().CurrentLevel);
    set_active(Selection_UI.PlayBtn, paired);
}

void PlayerSelection::PlayLevel() {
    GameManager& game = GameManager::Instance();
    if (current < 1 || current > kHeroCount) {
        log().warning("No hero is in view on '", object().name(), "' (current is ", current,
                      "); nothing is stored for Play");
        return;
    }
    // The pairing is tested again here rather than inferred from PlayBtn being visible. Both
    // refusals return before the first write, so SessionStatus and CurrentPlayer are stored
    // together or not at all.
    if (current != required_hero(game.CurrentLevel)) {
        log().warning("Hero ", current, " does not play level ", game.CurrentLevel,
                      "; nothing is stored for Play");
        return;
    }
    game.SessionStatus = 1;
    game.CurrentPlayer = current;
}

void PlayerSelection::BackBtn() { load_authored_scene(*this, PreviousScene, "PreviousScene"); }

}  // namespace hero_city
