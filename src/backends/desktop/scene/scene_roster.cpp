#include "backends/desktop/scene/scene_roster.h"

#include <utility>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/camera.h"
#include "platform/ui/ground_patch.h"
#include "platform/ui/line_graphic.h"

namespace hero_city {

double SceneRoster::first_seen(const SceneObject& object, double now) const {
    // Few shapeless things are out at once, so a look down the old list costs less than a map.
    for (const Entry& e : previous_shapeless_)
        if (e.serial == object.serial()) return e.since;
    return now;
}

bool SceneRoster::refresh(World& world) {
    // A new parent can change what a piece is (a soldier's falling arm is his only while he holds it).
    if (world_ == &world && version_ == world.roster_version() && shape_ == world.shape_epoch()) return false;
    if (world_ != &world) shapeless_.clear();
    world_ = &world;
    version_ = world.roster_version();
    shape_ = world.shape_epoch();
    ++rebuilds_;
    // The old entries may name freed objects: only their serials are read.
    std::swap(previous_shapeless_, shapeless_);
    shapes_.clear();
    shapeless_.clear();
    lines_.clear();
    camera_ = nullptr;
    const double now = world.time();
    world.all_objects(all_);
    for (SceneObject* object : all_) {
        if (!object->active_in_hierarchy() || object->doomed()) continue;
        const Collider* collider = nullptr;
        const GroundPatch* patch = nullptr;
        for (const auto& component : object->components()) {
            if (!component->enabled()) continue;
            if (const auto* line = dynamic_cast<const LineGraphic*>(component.get())) lines_.push_back(line);
            if (auto* camera = dynamic_cast<Camera*>(component.get());
                camera != nullptr && (camera_ == nullptr || (camera->is_main && !camera_->is_main)))
                camera_ = camera;
            if (collider == nullptr) collider = dynamic_cast<const Collider*>(component.get());
            if (patch == nullptr) patch = dynamic_cast<const GroundPatch*>(component.get());
        }
        const Role role = role_of(*object, collider, patch);
        if (role == Role::Hidden) continue;
        if (collider != nullptr) {
            shapes_.push_back(Entry{object, object->serial(), collider, nullptr, role, now});
        } else {
            shapeless_.push_back(Entry{object, object->serial(), nullptr,
                                       role == Role::Pavement ? patch : nullptr, role,
                                       first_seen(*object, now)});
        }
    }
    previous_shapeless_.clear();
    return true;
}

}  // namespace hero_city
