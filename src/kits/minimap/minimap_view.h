// The minimap kit's map: its object hovers above the chosen target, following it every frame.
#pragma once
#include <vector>

#include "platform/core/weak_ref.h"
#include "platform/kits/minimap.h"

namespace hero_city {

/// Moves its own object (the map's viewpoint) to the target's world position raised by `height`,
/// after every script has moved the target for the frame. No target chosen: it stays where it is.
class MinimapView final : public Minimap {
public:
    std::vector<WeakRef<SceneObject>> targets;  ///< authored: one per hero, hero k at k - 1
    float height = 50.0f;                       ///< authored: world units above the target

    void choose_target(int index) override;
    SceneObject* target() const override { return target_.get(); }

    template <class V>
    void visit_fields(V& v) {
        v(targets, "targets");
        v(height, "height");
    }

protected:
    void late_update() override;

private:
    WeakRef<SceneObject> target_;
};

}  // namespace hero_city
