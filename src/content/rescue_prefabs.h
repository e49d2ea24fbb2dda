// The rescue levels' own pieces: the pick-up and drop zones with the people waiting and carried, the
// safe-zone beacon the objective points at, and the harbour water that drowns a hero.
#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

/// One rescue level's zones and people, in the shape the mission manager's rescue fields take them.
struct RescueSite {
    WeakRef<SceneObject> pick;                  ///< the pick-up zone
    WeakRef<SceneObject> drop;                  ///< the drop zone
    std::vector<WeakRef<SceneObject>> waiting;  ///< the people at the pick-up zone, index 0 first
    std::vector<WeakRef<SceneObject>> carried;  ///< the same people riding with the hero
    WeakRef<SceneObject> safe_zone;             ///< the beacon over the drop zone, for the objective
};

/// Builds everything under the level's root, so a level that is not played loses it all with its root.
/// Objects are named "<prefix> <what>", e.g. "Level 8 Pick Up Zone", so the bot and tests find them.
class RescuePrefabs {
public:
    /// A zone's trigger volume, world units, standing on the place: tall enough that a hero flying
    /// low over the place still enters it.
    static constexpr Vec3 kZoneSize{6.0f, 5.0f, 6.0f};
    /// People rescued per level: the mission's steps count two pick-ups and two deliveries.
    static constexpr int kPeople = 2;
    /// How far apart the waiting people stand at the pick-up zone, world units.
    static constexpr float kWaitingSpacing = 1.5f;

    /// The pick-up zone at `pick_place` (a `pickScript`, a pinned minimap marker, the two waiting
    /// people inside it, shown and hidden with it) and the drop zone at `drop_place` (a `DropScrit`,
    /// a pinned marker), both trigger volumes; the two carried people, hidden, each with a
    /// `CarriedPerson`; and the safe-zone beacon over the drop zone (shown: the level controller
    /// hides it until its objective comes up). The drop zone starts hidden: the first pick-up shows
    /// it. The pick-up zone starts shown only when `pick_shown`; a level that reveals it by the
    /// mission count keeps it hidden until then.
    static RescueSite site(SceneBuilder& builder, SceneObject& level_root, const std::string& prefix,
                           const SceneObject& pick_place, const SceneObject& drop_place, bool pick_shown);

    /// A trigger volume with the same pose and shape as `sea` (a trigger box of the city) under the
    /// level's root, carrying `waterScriptlevelfail`: the sea drowns the hero in this level only.
    static SceneObject& harbour_water(SceneBuilder& builder, SceneObject& level_root,
                                      const std::string& prefix, const SceneObject& sea);
};

}  // namespace hero_city
