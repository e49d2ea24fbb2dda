// The fire effect an enemy carries, switched on by the attacks that set it burning.
#pragma once
#include "platform/core/component.h"
#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

/// Holds a reference only; the heroes' attacks and the enemy's death find it on the enemy and show
/// the effect. No behaviour of its own, so it has no source file.
class FireParticleOn final : public Component {
public:
    WeakRef<SceneObject> FireParticles;  ///< authored: this enemy's fire effect, inactive until it burns

    template <class V>
    void visit_fields(V& v) {
        v(FireParticles, "FireParticles");
    }
};

}  // namespace hero_city
