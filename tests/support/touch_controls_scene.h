// A hero's on-screen controls alone: the control group "Controls" in a scene of its own, for the
// touch-input kit's tests to put buttons or sticks on.
#pragma once
#include <functional>
#include <utility>

#include "platform/core/scene_builder.h"
#include "platform/ui/control_group.h"
#include "support/test_world.h"

namespace hero_city {

struct TouchControlsScene {
    TestWorld w;
    SceneObject* controls = nullptr;  ///< the object "Controls"
    ControlGroup* group = nullptr;    ///< its control group

    /// Loads the scene `name` holding "Controls" with its group, then lets `fill` add the pieces (again
    /// whenever the scene is loaded again).
    void load(const char* name, std::function<void(SceneBuilder&)> fill) {
        w.load_scene(name, [this, fill = std::move(fill)](SceneBuilder& b) {
            controls = &b.object("Controls");
            group = &controls->add_component<ControlGroup>();
            fill(b);
        });
    }
    /// A piece `T` on a new object `name` under "Controls"; only while `load` fills the scene.
    template <class T>
    T& add_piece(SceneBuilder& b, const char* name) {
        return b.object(name, controls).add_component<T>();
    }
    const PlayerActions& actions() { return w.actions(); }
};

}  // namespace hero_city
