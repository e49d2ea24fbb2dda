// Parts the physics benchmarks build their streets and cities from: boxes, parked cars, craft, the
// beam, resting crates, and walkers that cross a trigger volume once a second beside volumes that
// count what enters them.
#pragma once
#include <cmath>
#include <cstdint>

#include "missions/iron_man_attack.h"
#include "platform/core/component.h"
#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/camera.h"
#include "platform/ui/line_graphic.h"

namespace hero_city::bench {

inline Collider& box(SceneObject& o, Vec3 size) {
    Collider& c = o.add_component<Collider>();
    c.size = size;
    return c;
}

/// `count` parked cars along both kerbs, `kerb` units either side of the street's middle, 10 units
/// apart, their colliders three levels below each car (tag "carDestory").
inline void park_cars(SceneBuilder& b, int count, float kerb) {
    for (int i = 0; i < count; ++i) {
        SceneObject& car = b.object("Car");
        car.set_position(Vec3{(i % 2 == 0) ? kerb : -kerb, 0.75f, 5.0f + 10.0f * static_cast<float>(i / 2)});
        SceneObject& frame = b.object("Car Frame", &b.object("Car Body", &car));
        box(b.tagged("Car Collider", "carDestory", &frame), Vec3{2, 1.5f, 4});
    }
}

/// `count` alien craft `height` units over the street, their colliders two levels below each craft
/// (tag "Spaceship").
inline void fly_craft(SceneBuilder& b, int count, float height) {
    for (int i = 0; i < count; ++i) {
        SceneObject& craft = b.object("Craft");
        craft.set_position(
            Vec3{-20.0f + 2.0f * static_cast<float>(i), height, 20.0f + 12.0f * static_cast<float>(i)});
        box(b.tagged("Craft Collider", "Spaceship", &b.object("Craft Hull", &craft)), Vec3{4, 1, 4});
    }
}

/// Hero 1's beam on `hero`, cast from its child "Eyes" at `eyes_at` along the main camera's forward
/// (+Z, the camera standing at the eyes), drawn by "Beam Line".
inline IronManAttack& arm_beam(SceneBuilder& b, SceneObject& hero, Vec3 eyes_at, float range) {
    SceneObject& eyes = b.object("Eyes", &hero);
    eyes.set_position(eyes_at);
    SceneObject& camera = b.object("Main Camera");
    camera.set_position(eyes_at);
    Camera& view = camera.add_component<Camera>();
    view.is_main = true;
    LineGraphic& line = b.object("Beam Line").add_component<LineGraphic>();
    IronManAttack& beam = hero.add_component<IronManAttack>();
    beam.MainCamera = view;
    beam.Eyes = eyes;
    beam.pointS = eyes;
    beam.lns = line;
    beam.range = range;
    return beam;
}

/// Walks its object in and out of the trigger volume beside it, once a second.
class Walker final : public Component {
public:
    Vec3 home;

protected:
    void update() override {
        const double phase = world().time() * 2.0 * 3.14159265358979;
        object().set_position(home + Vec3{static_cast<float>(3.0 * std::sin(phase)), 0, 0});
    }
};

class EntryCounter final : public Component {
public:
    std::uint64_t* entries = nullptr;

protected:
    void on_trigger_enter(SceneObject&) override { ++*entries; }
};

/// `count` crates resting on the ground west of the street, five to a row, each a rigid body.
inline void rest_crates(SceneBuilder& b, int count) {
    for (int i = 0; i < count; ++i) {
        SceneObject& crate = b.object("Crate");
        crate.set_position(
            Vec3{-40.0f - 3.0f * static_cast<float>(i % 5), 0.5f, 10.0f * static_cast<float>(i / 5)});
        box(crate, Vec3{1, 1, 1});
        crate.add_component<Rigidbody>();
    }
}

/// `count` trigger volumes in a line west of the crates, each counting into `entries` what enters it,
/// and beside each a kinematic walker, a capsule, that crosses it once a second.
inline void walk_through_volumes(SceneBuilder& b, int count, std::uint64_t& entries) {
    for (int i = 0; i < count; ++i) {
        const Vec3 at{-60.0f, 1, 10.0f * static_cast<float>(i)};
        SceneObject& volume = b.object("Volume");
        volume.set_position(at);
        box(volume, Vec3{2, 2, 2}).isTrigger = true;
        volume.add_component<EntryCounter>().entries = &entries;
        SceneObject& walker = b.object("Walker");
        walker.add_component<Walker>().home = at;
        Collider& body = walker.add_component<Collider>();
        body.shape = ColliderShape::Capsule;
        body.radius = 0.4f;
        body.height = 1.8f;
        walker.add_component<Rigidbody>().isKinematic = true;
    }
}

}  // namespace hero_city::bench
