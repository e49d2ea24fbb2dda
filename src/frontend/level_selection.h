// Level selection's level buttons: which are open, how closed ones look, the choice of a level, Back.
#pragma once
#include <vector>

#include "level/level_records.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace hero_city {

/// One per level selection scene. The lists are parallel: element i of each belongs to level i + 1.
/// The lock state is worked out once, when the scene starts.
class LevelSelection final : public Component {
public:
    std::vector<WeakRef<SceneObject>> alllevelsLocks;  ///< authored; lock overlay of button i
    std::vector<WeakRef<Image>> alllevelsimg;          ///< authored; picture of button i, alpha = lock
    Scenes PreviousScene = Scenes::MainMenu;           ///< authored; where Back and the back key go
    bool Locked = false;                        ///< authored; true: unlocking follows the saved progress
    int PlayableLevels = 6;                     ///< authored; how many levels can be opened at all
    WeakRef<SceneObject> LoadingScreen;         ///< authored; the loading overlay, hidden at start
    WeakRef<Slider> FillBar;                    ///< authored; the overlay's bar, 0 at start
    std::vector<WeakRef<Button>> LevelButtons;  ///< authored; button i starts level i + 1

    template <class V>
    void visit_fields(V& v) {
        v(alllevelsLocks, "alllevelsLocks");
        v(alllevelsimg, "alllevelsimg");
        v(PreviousScene, "PreviousScene");
        v(Locked, "Locked");
        v(PlayableLevels, "PlayableLevels");
        v(LoadingScreen, "LoadingScreen");
        v(FillBar, "FillBar");
        v(LevelButtons, "LevelButtons");
    }

    /// Opens the first min(saved level, `PlayableLevels`) buttons (the first `PlayableLevels` when not
    /// `Locked`) and closes the others.
    void LevelsInit();
    /// Stores the chosen level (from 1) in the game state; the scene does not change here.
    void PlayLevel(int level);
    /// Shows the loading overlay, whose panel moves on to hero selection; a level button's second
    /// action.
    void OpenLoadingScreen();
    /// Loads `PreviousScene` at once.
    void BackBtn();

protected:
    void start() override;
    void update() override;

private:
    void set_open(std::size_t index, bool open);
};

}  // namespace hero_city
