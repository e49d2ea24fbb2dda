// The drop point of a rescue level: the hero delivers the person he carries here.
#pragma once
#include "missions/gamemanager_hero.h"
#include "platform/core/component.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

/// Sits on the drop point's trigger volume of levels 8, 10 and 12. When the hero's character (tagged
/// "Player") enters while carrying someone ("CountsL6" 1 or 3), the rescue moves one step
/// ("CountsL6" + 1 through the manager) and the person is delivered: after the first, the pick-up
/// point and its minimap marker show again and the drop point hides; after the second, the drop
/// point's marker hides and the level's task is reported done. Entries of anything else change
/// nothing; an entry in another level, or with nobody carried, only logs. Main thread only.
class DropScrit final : public Component {
public:
    WeakRef<gamemanager_hero>
        gmh;  ///< set by the code at start: the scene's mission manager; none = no rescue

    template <class V>
    void visit_fields(V& v) {
        v(gmh, "gmh");
    }

protected:
    void start() override;
    void on_trigger_enter(SceneObject& other) override;
};

}  // namespace hero_city
