// The gameplay scene's pause menu: opened from the HUD's pause button, it stops play behind it.
#pragma once
#include "platform/core/component.h"
#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

/// Bound in the scene to the pause and resume buttons, beside the level controller's `PauseGame`
/// (which pauses the sound only) and `ResumeGame`. Opening freezes game time, so the countdown, the
/// soldiers and the cars wait while the menu is up; closing lets time run again.
class PausePanel final : public Component {
public:
    WeakRef<SceneObject> Panel;  ///< authored: the pause menu; none = the buttons do nothing

    template <class V>
    void visit_fields(V& v) {
        v(Panel, "Panel");
    }

    void Open();
    void Close();

private:
    void set_open(bool open);
};

}  // namespace hero_city
