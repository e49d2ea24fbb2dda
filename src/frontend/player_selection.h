// Hero selection's controller: the hero list with statistics and locks, Play and Back.
#pragma once
#include <vector>

#include "frontend/selection_records.h"
#include "level/level_records.h"
#include "platform/core/component.h"

namespace hero_city {

/// Shows the hero in view (`current`, set by the turntable) and stores it in the game state on Play.
/// Play is shown only while the hero in view is the one the chosen level requires.
class PlayerSelection final : public Component {
public:
    Scenes PreviousScene = Scenes::LevelSelection;  ///< authored: the scene Back returns to
    Selection_Elements Selection_UI;
    std::vector<PlayerAttributes> Players;  ///< authored: hero k is element k - 1
    int current = 0;                        ///< hero in view, 1 to 5; 0 until one has been recognised

    template <class V>
    void visit_fields(V& v) {
        v(PreviousScene, "PreviousScene");
        v(Selection_UI, "Selection_UI");
        v(Players, "Players");
        v(current, "current");
    }

    /// Fills the statistic bars of hero `current` and shows its lock text or clears it; nothing for a
    /// `current` outside 1 to 5, and an error when Players has no element for it.
    void GetPlayerInfo();
    /// The next or previous hero, wrapping from 5 to 1 and back; then its information and the pairing.
    void Next();
    void Previous();
    /// Stores the hero in view as GameManager's CurrentPlayer (and SessionStatus 1), only for a hero
    /// from 1 to 5 that the current level requires; otherwise a warning and nothing is stored. The
    /// same button opens the loading panel.
    void PlayLevel();
    /// Loads PreviousScene at once.
    void BackBtn();

    /// Shows PlayBtn when `current` is the hero that GameManager's CurrentLevel requires, hides it
    /// otherwise. Runs on every change of the hero in view.
    void apply_pairing();

protected:
    void start() override;

private:
    void show_hero(int hero);
    void report_missing_elements() const;
};

}  // namespace hero_city
