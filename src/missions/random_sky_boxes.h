// Gives a scene one of several skies, drawn when the scene starts.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/services/assets.h"

namespace hero_city {

class RandomSkyBoxes final : public Component {
public:
    std::vector<MaterialRef> Skyboxes;  ///< authored: the candidates, at least one

    template <class V>
    void visit_fields(V& v) {
        v(Skyboxes, "Skyboxes");
    }

protected:
    /// Every candidate is equally likely.
    void start() override;
};

}  // namespace hero_city
