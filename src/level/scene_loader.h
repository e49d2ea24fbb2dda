// How the level controller leaves the gameplay scene: through whatever loader the scene installs.
#pragma once
#include <memory>
#include <string>

#include "platform/core/process_static.h"
#include "platform/core/scene_types.h"

namespace hero_city {

/// Takes a scene's name and loads that scene in the end, after whatever it shows in between (the
/// loading screen shows its bar and advertisements). Until a loader is installed, scenes load at
/// once on the world that asks.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;

    /// `world` is the world whose scene is to be replaced; `sceneName` is spelled as a `Scenes` name.
    virtual void LoadScene(World& world, const std::string& sceneName) = 0;

    /// The installed loader of this process, or the one that loads at once.
    static SceneLoader& current();
    /// Installs `loader` for the rest of this process context; none brings back the direct load.
    static void install(std::shared_ptr<SceneLoader> loader);

private:
    static inline ProcessStatic<SceneLoader> installed_;
};

}  // namespace hero_city
