// The sound on/off button of a menu and its icon.
#pragma once
#include "frontend/music.h"
#include "platform/core/component.h"
#include "platform/services/assets.h"
#include "platform/ui/button.h"

namespace hero_city {

/// The scene binds `PasueMusic` to `musictoggleButton`'s click. The icon is put on the image on the
/// button's own object.
class soudddss final : public Component {
public:
    WeakRef<Music> music;               ///< found when the button starts; none when no music object exists
    WeakRef<Button> musictoggleButton;  ///< authored: the toggle; its image shows the state
    PictureRef musicOnSprite;           ///< authored: shown while sound is on
    PictureRef musicOffSprite;          ///< authored: shown while muted

    template <class V>
    void visit_fields(V& v) {
        v(music, "music");
        v(musictoggleButton, "musictoggleButton");
        v(musicOnSprite, "musicOnSprite");
        v(musicOffSprite, "musicOffSprite");
    }

    /// The toggle's handler: flips "Muted" (also with no music object, so the button is never dead),
    /// then brings every toggle of the scene up to date.
    void PasueMusic();
    /// Applies "Muted" to the global volume and shows the matching icon.
    void UpdateIcon();

protected:
    /// A toggle shown after another one was pressed must not show the old state.
    void on_enable() override;
    void start() override;
};

}  // namespace hero_city
