// The scene loader in use, and the direct load that serves until the loading screen takes over.
#include "level/scene_loader.h"

#include <utility>

#include "platform/core/world.h"

namespace hero_city {

namespace {

class DirectSceneLoader final : public SceneLoader {
public:
    void LoadScene(World& world, const std::string& sceneName) override { world.load_scene(sceneName); }
};

}  // namespace

SceneLoader& SceneLoader::current() {
    if (installed_) return *installed_;
    // Stateless, so one for the whole program serves every process context.
    static DirectSceneLoader direct;
    return direct;
}

void SceneLoader::install(std::shared_ptr<SceneLoader> loader) { installed_ = std::move(loader); }

}  // namespace hero_city
