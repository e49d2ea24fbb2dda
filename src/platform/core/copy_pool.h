// Copies of templates handed out for a while and then kept for reuse, so effects that a scene keeps
// spawning (explosions) stop costing allocations once enough copies exist.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

/// One per scene, on its own root object, so that copies go back to the pool whatever happens to the
/// scripts that spawned them. A copy is a deep copy of its template made by the world the first time
/// no idle copy of that template is left; after its time it is deactivated and waits for the next
/// spawn of the same template. Copies belong to the scene: a scene load takes them with it. Main
/// thread only.
class CopyPool final : public Component {
public:
    /// Game seconds are compared with the same 1e-9 s allowance as the world's delayed destructions.
    static constexpr double kDueAllowanceSeconds = 1e-9;

    /// The scene's pool: the first one found by type, else a new one on a root object "Copy Pool".
    static CopyPool& of(World& world);

    /// A copy of `original` at a world pose for `seconds` of game time, with the template's own
    /// active flag; after that time it is deactivated at this pool's late update. An idle copy of the
    /// same template is moved there and reactivated; otherwise a new copy is made. The pool keeps the
    /// copy: callers hold it by weak reference only.
    SceneObject& spawn(const SceneObject& original, Vec3 position, Quat rotation, double seconds);

    /// Copies made so far, in use or idle (destroyed ones not counted).
    std::size_t copies() const;
    /// Copies handed out whose time has not yet passed.
    std::size_t in_use() const;

protected:
    void late_update() override;

private:
    struct Entry {
        std::uint64_t original = 0;  ///< serial of the template
        WeakRef<SceneObject> copy;
        double due = 0.0;  ///< game time at which it goes back to the pool
        bool in_use = false;
    };

    /// An idle copy of the template with `serial`; nullptr when none.
    Entry* idle_copy_of(std::uint64_t serial);

    std::vector<Entry> entries_;
};

}  // namespace hero_city
