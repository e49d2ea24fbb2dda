// What a service that mirrors the scene's poses (physics) hears as objects move, so it refreshes
// only what moved instead of looking at everything it holds.
#pragma once

namespace hero_city {

class SceneObject;

/// Registered with `World::set_pose_watcher`; not owned by the world. An object is reported once
/// until the watcher calls `World::pose_changes_taken`: its children moved with it, so the watcher
/// looks at the object and everything below it.
class PoseWatcher {
public:
    virtual ~PoseWatcher() = default;
    /// `object` moved, turned, scaled or changed parent; it stays alive at least until the end of
    /// this frame's destruction step.
    virtual void pose_changed(SceneObject& object) = 0;
};

}  // namespace hero_city
