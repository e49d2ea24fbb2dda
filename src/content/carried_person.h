// A rescued person riding with the hero: shown by the drop-off mission while the hero carries them.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

/// Sits on a carried person, who lives in the level's own content (so it goes with the level) and
/// starts hidden. While shown it keeps beside the hero's character, the active object tagged "Player"
/// found when it is shown, at `offset` in the hero's own frame, turned as the hero is. With no hero
/// in the scene it stays where it is. Main thread only.
class CarriedPerson final : public Component {
public:
    /// authored: where the person rides, world units in the hero's frame (x right, y up, z forward)
    Vec3 offset{0.0f, 1.2f, -0.5f};

    template <class V>
    void visit_fields(V& v) {
        v(offset, "offset");
    }

protected:
    void on_enable() override;
    void late_update() override;

private:
    /// Moves the person to the hero's side.
    void keep_up(const SceneObject& hero);

    WeakRef<SceneObject> hero_;
};

}  // namespace hero_city
