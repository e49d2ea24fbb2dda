// A shooting range for the content's actor templates: the missions fixture's scene with a ledge in
// front of its main camera, templates built under an inactive holder, copies standing on the ledge,
// and the chosen hero's gun fired at them as a player aims it.
#pragma once
#include <functional>

#include "kits/character/gun.h"
#include "platform/physics/collider.h"
#include "support/missions_fixture.h"

namespace hero_city::prefab_range {

/// Copies stand this far ahead of the camera with their feet here, so the camera looks at the
/// middle of a body 1.8 units tall.
inline constexpr float kAhead = 20.0f;
inline constexpr float kFeetHeight = MissionsFixture::kCameraPosition.y - 0.9f;

/// Where a copy's feet go on the ledge, `across` units to the side of the camera's line.
inline Vec3 on_ledge(float across) { return Vec3{across, kFeetHeight, kAhead}; }

/// An inactive "Prefabs" holder and the ledge, 40 units wide, its top at `kFeetHeight`.
inline SceneObject& range_holder(SceneBuilder& b) {
    SceneObject& ledge = b.object("Ledge");
    ledge.set_position(Vec3{0.0f, kFeetHeight - 0.5f, kAhead});
    ledge.add_component<Collider>().size = Vec3{40.0f, 1.0f, 6.0f};
    SceneObject& holder = b.object("Prefabs");
    holder.set_active(false);
    return holder;
}

/// An active copy of `prefab` at `at`, facing the camera (its -Z), as a level author places one.
inline SceneObject& place(World& world, const SceneObject& prefab, Vec3 at) {
    SceneObject& copy = world.instantiate(prefab, at, euler(Vec3{0.0f, 180.0f, 0.0f}));
    copy.set_active(true);
    return copy;
}

/// The missions fixture at `level` (its required hero, 2 or 3, carries a gun) whose `dress` builds
/// templates under the range's holder and places copies.
inline MissionOptions range_options(int level,
                                    std::function<void(SceneBuilder&, SceneObject& holder)> dress) {
    MissionOptions options;
    options.level = level;
    options.author = [dress](AuthoredMissions& a) { dress(a.builder, range_holder(a.builder)); };
    return options;
}

/// The current hero's gun (hero 2's on his character, hero 3's below it).
inline Gun& hero_gun(MissionsFixture& f) {
    SceneObject* hero = f.controller().PlayerMain.get();
    Gun* gun = hero->get_component<Gun>();
    return gun != nullptr ? *gun : *hero->children().front()->get_component<Gun>();
}

/// Turns the camera onto `target`'s body as a player lines up the crosshair, fires one shot of the
/// hero's gun and lets a quarter of a second pass.
inline void shoot(MissionsFixture& f, const SceneObject& target) {
    SceneObject& camera = *f.manager().MainCamera;
    const Vec3 body = target.position() + Vec3{0.0f, 0.9f, 0.0f};
    camera.set_position(Vec3{body.x, body.y, 0.0f});
    camera.set_rotation(Quat{});
    hero_gun(f).fire();
    f.step_seconds(0.25);
}

}  // namespace hero_city::prefab_range
