// Stands in for what a scene's buttons do to a panel (the loading panel, a dialogue): shows or hides it.
#pragma once
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hero_city {

class PanelSwitch final : public Component {
public:
    WeakRef<SceneObject> panel;
    void open() { set(true); }
    void close() { set(false); }
    template <class V>
    void visit_fields(V& v) {
        v(panel, "panel");
    }

private:
    void set(bool active) {
        if (panel) panel->set_active(active);
    }
};

}  // namespace hero_city
