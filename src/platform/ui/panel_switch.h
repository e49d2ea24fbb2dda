// What a scene's buttons do to a panel (a dialogue, a loading overlay): show it or hide it.
#pragma once
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace hero_city {

/// Button actions run members of components, so a button that opens or closes a panel binds one of
/// these. No panel: an error naming the switch's object, and nothing happens.
class PanelSwitch final : public Component {
public:
    WeakRef<SceneObject> panel;  ///< authored: the panel shown or hidden

    void open() { set(true); }
    void close() { set(false); }

    template <class V>
    void visit_fields(V& v) {
        v(panel, "panel");
    }

private:
    void set(bool active);
};

}  // namespace hero_city
