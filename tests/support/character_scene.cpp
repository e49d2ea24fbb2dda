// The character street and its player-like steering.
#include "support/character_scene.h"

#include <cmath>

#include "platform/physics/collider.h"

namespace hero_city {

// Builds a street with a box for ground, a capsule hero and a camera rig, then steers the hero
// through scripted input. The constructor installs physics, loads the scene and keeps pointers to
// the objects it made, which the steering methods read afterwards. On each frame walk_to measures
// the distance left, has face queue a view turn, pushes the stick forward and steps the world.
SceneObject& CharacterScene::box(SceneBuilder& b, std::string name, Vec3 center, Vec3 size, Quat rotation) {
    SceneObject& o = b.object(std::move(name));
    o.set_position(center);
    o.set_rotation(rotation);
    o.add_component<Collider>().size = size;
    return o;
}

CharacterScene::CharacterScene(std::function<void(SceneBuilder&)> dress, Vec3 hero_at) {
    w.install_physics();
    w.load_scene("Street", [&](SceneBuilder& b) {
        // A centre at -0.5 with a height of 1 puts the top face at y = 0.
        box(b, "Ground", Vec3{0, -0.5f, 0}, Vec3{80, 1, 80});
        if (dress) dress(b);
        hero = &b.tagged("Hero", "Player");
        hero->set_position(hero_at);
        Collider& body = hero->add_component<Collider>();
        body.shape = ColliderShape::Capsule;
        // Raising the centre by half the height, 0.9, puts the capsule's bottom at the object's
        // own position, which is why walk_to can treat that position as the feet.
        body.center = Vec3{0, kHeroHeight * 0.5f, 0};
        body.radius = kHeroRadius;
        body.height = kHeroHeight;
        controller = &hero->add_component<CharacterController>();
        controller->radius = kHeroRadius;
        controller->height = kHeroHeight;
        camera_object = &b.object("Main Camera");
        camera = &camera_object->add_component<Camera>();
        camera->is_main = true;
        rig = &camera_object->add_component<ThirdPersonCamera>();
    });
}

void CharacterScene::face(Vec3 point) {
    const Vec3 to = point - hero->position();
    const Vec3 view = camera->forward();
    // The turn is relative: the difference between the camera's present heading and the heading to
    // the point, with no pitch.
    script().turn(ActionAxes{turn_between(heading_of(view), heading_of(to)), 0.0f});
}

bool CharacterScene::walk_to(Vec3 point, double limit_seconds, float near) {
    // Rounding up gives a limit that falls partway through a frame that whole frame.
    const int frames = static_cast<int>(std::ceil(limit_seconds / TestWorld::kFrameSeconds));
    for (int i = 0; i < frames; ++i) {
        const Vec3 feet = hero->position();
        // Height is ignored, and a hero who is already near returns true without a frame being
        // stepped.
        if (std::hypot(point.x - feet.x, point.z - feet.z) <= near) {
            script().set_move(ActionAxes{});
            return true;
        }
        face(point);
        script().set_move(ActionAxes{0, 1});
        w.step_frames(1);
    }
    script().set_move(ActionAxes{});
    return false;
}

}  // namespace hero_city
