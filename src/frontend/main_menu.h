// The main menu: top banner, play, store and policy links, progress reset, exit, and the back key.
#pragma once
#include "level/level_records.h"
#include "platform/core/component.h"
#include "platform/ui/button.h"

namespace hero_city {

/// The menu's own panels are hidden when it starts; the back key (Escape) held on Android opens the
/// exit dialogue. Everything else is bound to the scene's buttons.
class MainMenu final : public Component {
public:
    Scenes NextScene = Scenes::LevelSelection;  ///< authored: loaded by the play button
    WeakRef<SceneObject> HelpScreen;            ///< authored: help panel, hidden at start
    WeakRef<SceneObject> ExitDialogue;          ///< authored: exit confirmation, hidden at start
    int SequenceID = 0;                         ///< authored; not read
    WeakRef<Button> revokeConsent;              ///< authored; not read

    template <class V>
    void visit_fields(V& v) {
        v(NextScene, "NextScene");
        v(HelpScreen, "HelpScreen");
        v(ExitDialogue, "ExitDialogue");
        v(SequenceID, "SequenceID");
        v(revokeConsent, "revokeConsent");
    }

    /// Loads NextScene at once; no loading screen.
    void PlayBtn();
    void ShowRateUs();
    void MoreFunBtn();
    void Privacy();
    /// Starts a new game: the save file is replaced by one with Level 1 and no coins. Preference keys
    /// (coins, sound, consent) are kept. A reset that cannot be stored is not made: the old progress
    /// stays in memory and on disk, and an error says so.
    void ResetSaveData();
    /// Ends the run after this frame.
    void Exit();

protected:
    void start() override;
    void update() override;

private:
    void hide(const WeakRef<SceneObject>& panel, const char* field);
};

}  // namespace hero_city
