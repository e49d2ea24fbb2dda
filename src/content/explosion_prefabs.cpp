// The explosion templates.
#include "content/explosion_prefabs.h"

namespace hero_city {
namespace {

/// A blast `size` world units across at its fireball, its smoke rising above it.
SceneObject& blast(SceneBuilder& b, const char* name, SceneObject& holder, float size) {
    SceneObject& root = b.object(name, &holder);
    SceneObject& fireball = b.object("Fireball", &root);
    fireball.set_local_scale(Vec3{size, size, size});
    SceneObject& smoke = b.object("Smoke", &root);
    smoke.set_local_position(Vec3{0.0f, size, 0.0f});
    smoke.set_local_scale(Vec3{size * 1.5f, size * 2.0f, size * 1.5f});
    SceneObject& debris = b.object("Debris", &root);
    debris.set_local_scale(Vec3{size * 2.0f, size * 0.5f, size * 2.0f});
    return root;
}

}  // namespace

SceneObject& ExplosionPrefabs::car_blast(SceneBuilder& builder, SceneObject& holder) {
    return blast(builder, "Car Blast", holder, 4.0f);
}

SceneObject& ExplosionPrefabs::level6_car_blast(SceneBuilder& builder, SceneObject& holder) {
    SceneObject& root = blast(builder, "Level6 Car Blast", holder, 4.0f);
    // The evil cards the car carried burn apart above the wreck.
    builder.object("Burning Cargo", &root).set_local_position(Vec3{0.0f, 2.0f, 0.0f});
    return root;
}

SceneObject& ExplosionPrefabs::spaceship_blast(SceneBuilder& builder, SceneObject& holder) {
    SceneObject& root = blast(builder, "Spaceship Blast", holder, 8.0f);
    SceneObject& rain = *root.find_child("Debris");
    // Seen from the street below, the craft's wreck falls over a wide circle.
    rain.set_local_position(Vec3{0.0f, -8.0f, 0.0f});
    rain.set_local_scale(Vec3{24.0f, 16.0f, 24.0f});
    return root;
}

}  // namespace hero_city
