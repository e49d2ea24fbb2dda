// A street for the character kit's scene-level tests: flat ground, a hero with the kit's controller
// and the camera rig behind it, driven through the action map's scripted source as a player would.
#pragma once
#include <functional>
#include <string>

#include "kits/character/character_controller.h"
#include "kits/character/third_person_camera.h"
#include "kits/input/action_map.h"
#include "platform/ui/camera.h"
#include "support/test_world.h"

namespace hero_city {

/// Ground "Ground" (its top at y = 0, 80 units square round the origin), the hero "Hero" tagged
/// "Player" with its capsule collider, and the camera "Main Camera" (main, with the rig).
struct CharacterScene {
    static constexpr float kHeroRadius = 0.4f;
    static constexpr float kHeroHeight = 1.8f;

    /// `dress` adds the scene's other objects; the hero stands at `hero_at`.
    explicit CharacterScene(std::function<void(SceneBuilder&)> dress = {}, Vec3 hero_at = {});

    /// A solid box `name` of full extents `size` with its middle at `center`, turned by `rotation`.
    static SceneObject& box(SceneBuilder& b, std::string name, Vec3 center, Vec3 size, Quat rotation = {});

    ScriptedActions& script() { return w.actions().scripted(); }
    /// Turns the view, through the look action, to face `point` across the ground.
    void face(Vec3 point);
    /// Steers as a player would, a view turn and a full push forward each frame, until the hero's
    /// feet are within `near` of `point` across the ground; false if that takes over `limit_seconds`.
    bool walk_to(Vec3 point, double limit_seconds, float near = 0.3f);

    TestWorld w;
    SceneObject* hero = nullptr;
    CharacterController* controller = nullptr;
    SceneObject* camera_object = nullptr;
    Camera* camera = nullptr;
    ThirdPersonCamera* rig = nullptr;
};

}  // namespace hero_city
