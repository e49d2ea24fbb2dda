// A panel of the gameplay scene opened and closed by its buttons: the pause menu, the help screen and
// the exit question.
#pragma once
#include "platform/core/component.h"
#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

/// Bound in the scene to the buttons that open and close `Panel`. A panel that stops play freezes
/// game time while it is open, so nothing runs down behind it; closing it lets time run again.
class PanelToggle final : public Component {
public:
    WeakRef<SceneObject> Panel;  ///< authored: the panel; none = the buttons do nothing
    bool StopsPlay = false;      ///< authored: open sets the time scale to 0, close sets it to 1

    template <class V>
    void visit_fields(V& v) {
        v(Panel, "Panel");
        v(StopsPlay, "StopsPlay");
    }

    void Open();
    void Close();

private:
    void set_open(bool open);
};

}  // namespace hero_city
