// Render settings for runs with no screen: they keep the sky and every sky the game asked for.
#pragma once
#include <utility>
#include <vector>

#include "platform/services/render_settings.h"

namespace hero_city {

class RecordingRenderSettings final : public RenderSettings {
public:
    MaterialRef skybox() const override { return skybox_; }
    void set_skybox(MaterialRef sky) override {
        skies_set_.push_back(sky);
        skybox_ = std::move(sky);
    }

    /// Every `set_skybox` argument, oldest first, none included.
    const std::vector<MaterialRef>& skies_set() const { return skies_set_; }

private:
    MaterialRef skybox_;
    std::vector<MaterialRef> skies_set_;
};

}  // namespace hero_city
