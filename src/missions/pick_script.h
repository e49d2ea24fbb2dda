// The pick-up point of a rescue level: the hero collects the next waiting person here.
#pragma once
#include <cstddef>

#include "missions/gamemanager_hero.h"
#include "platform/core/component.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

class RescueLevel;

/// Sits on the pick-up point's trigger volume of levels 8, 10 and 12. When the hero's character
/// (tagged "Player") enters while nobody is being carried ("CountsL6" 0 or 2), the rescue moves one
/// step ("CountsL6" + 1 through the manager) and the next waiting person goes with the hero: the
/// drop point shows, the pick-up point and its minimap marker hide. Entries of anything else change
/// nothing; an entry in another level, or while someone is carried, only logs. Main thread only.
class pickScript final : public Component {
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

private:
    /// Person `person` (0 first) leaves the pick-up point with the hero.
    void pick_up(const RescueLevel& rescue, int level, std::size_t person);
};

}  // namespace hero_city
