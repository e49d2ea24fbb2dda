// What a collider's Bullet object was last made from, so unchanged colliders cost a comparison,
// not a new pose: its authored fields and the local poses of its object and every ancestor.
#pragma once
#include <array>

#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace hero_city {

/// Compares plain values only; it never reads through a link's object pointer, which may be stale.
class ColliderSnapshot {
public:
    /// True when `collider` differs from the last snapshot (always the first time, and always for
    /// objects nested deeper than the snapshot keeps); the snapshot then holds the new values.
    bool refresh(const Collider& collider);

private:
    /// Deeper chains are always taken as changed.
    static constexpr int kMaxLinks = 8;

    struct Link {
        const SceneObject* object = nullptr;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        friend bool operator==(const Link&, const Link&) = default;
    };
    struct Fields {
        ColliderShape shape = ColliderShape::Box;
        bool trigger = false;
        Vec3 center;
        Vec3 size;
        float radius = 0.0f;
        float height = 0.0f;
        int direction = 0;
        friend bool operator==(const Fields&, const Fields&) = default;
    };

    Fields fields_;
    std::array<Link, kMaxLinks> links_{};
    int link_count_ = -1;  // -1: nothing taken yet, or a chain too deep to keep
};

}  // namespace hero_city
