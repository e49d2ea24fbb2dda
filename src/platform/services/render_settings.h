// The scene-wide drawing settings that scripts change: the sky.
#pragma once
#include "platform/services/assets.h"

namespace hero_city {

/// Owned by the process context. What is set stays until set again: a scene that wants its own sky
/// sets it when it is built.
class RenderSettings {
public:
    virtual ~RenderSettings() = default;
    /// The material the sky is drawn with; none = the renderer's plain background colour.
    virtual MaterialRef skybox() const = 0;
    virtual void set_skybox(MaterialRef sky) = 0;
};

}  // namespace hero_city
