// Gives a scene one of several skies, drawn when the scene starts or whenever a scene asks again.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/services/assets.h"

namespace hero_city {

class RandomSkyBox final : public Component {
public:
    std::vector<MaterialRef> skyboxes;  ///< authored: the candidates, at least one

    template <class V>
    void visit_fields(V& v) {
        v(skyboxes, "skyboxes");
    }

    /// Draws a new sky, every candidate equally likely, the last one included.
    void ChangeMySkybox();

protected:
    void start() override;
};

}  // namespace hero_city
