// A level-6 scene component that only holds the alien cars for the scene's author.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

/// Present in the gameplay scene with no behaviour, so it has no source file.
class level6manager final : public Component {
public:
    std::vector<WeakRef<SceneObject>> AlineCardsCar;  ///< authored: scene reference only; nothing reads it

    template <class V>
    void visit_fields(V& v) {
        v(AlineCardsCar, "AlineCardsCar");
    }
};

}  // namespace hero_city
