// The character kit's wall climb, as the game's scripts see it: whether the hero is entering a
// climb, a way to make him let go, and the web's pull target that a climb keeps clear of.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

/// Sits on a hero who can climb walls. The kit decides when a climb begins; once the web has told it
/// where it pulls to (`keep_clear_of`), a climb begins only at least `kMinDistanceFromPullTarget`
/// world units away from that point, read at each entry.
class WallClimb : public Component {
public:
    static constexpr float kMinDistanceFromPullTarget = 1.0f;

    /// The hero is entering a climb (or holds on to a wall).
    virtual bool climb_entered() const = 0;
    /// Lets go of the wall at once; nothing when not climbing.
    virtual void exit_climb() = 0;

    /// `pull_target` is a field of `web`, read while `web` exists; the last call wins.
    void keep_clear_of(Component& web, const Vec3& pull_target) {
        web_ = WeakRef<Component>(&web);
        pull_target_ = &pull_target;
    }

protected:
    /// A climb may begin with the hero at `at`: no web's pull target lies nearer than
    /// `kMinDistanceFromPullTarget`.
    bool clear_of_pull_target(Vec3 at) const {
        return web_.is_none() || distance(at, *pull_target_) >= kMinDistanceFromPullTarget;
    }

private:
    WeakRef<Component> web_;
    const Vec3* pull_target_ = nullptr;  // inside `web_`, so valid while it exists
};

}  // namespace hero_city
