// The rescue zones, their people and the harbour water, built into a level's root.
#include "content/rescue_prefabs.h"

#include "content/carried_person.h"
#include "kits/minimap/minimap_icon.h"
#include "missions/drop_scrit.h"
#include "missions/pick_script.h"
#include "missions/water_scriptlevelfail.h"
#include "platform/core/process_context.h"
#include "platform/physics/collider.h"

namespace hero_city {
namespace {

/// A zone: a trigger volume standing on `place`, its script, and its marker on the map's edge when far.
template <class Script>
SceneObject& zone(SceneBuilder& b, SceneObject& root, const std::string& name, const SceneObject& place,
                  const char* icon) {
    SceneObject& z = b.object(name, &root);
    z.set_position(place.position());
    Collider& volume = z.add_component<Collider>();
    volume.isTrigger = true;
    volume.size = RescuePrefabs::kZoneSize;
    // Raising the centre by half the height makes the box stand on the place: at 5 units tall the
    // centre is 2.5 up and the volume runs from 0 to 5.
    volume.center = Vec3{0.0f, RescuePrefabs::kZoneSize.y / 2.0f, 0.0f};
    z.add_component<Script>();
    MinimapIcon& marker = z.add_component<MinimapIcon>();
    marker.icon = icon;
    marker.pinned = true;
    return z;
}

// Joins the parts with single spaces: "Level 8", "Waiting Person" and 2 give "Level 8 Waiting
// Person 2".
std::string numbered(const std::string& prefix, const char* what, int number) {
    return prefix + " " + what + " " + std::to_string(number);
}

}  // namespace

// Both zones are built first because the people and the beacon take their positions from them;
// what starts hidden is settled at the end.
RescueSite RescuePrefabs::site(SceneBuilder& builder, SceneObject& level_root, const std::string& prefix,
                               const SceneObject& pick_place, const SceneObject& drop_place,
                               bool pick_shown) {
    RescueSite site;
    SceneObject& pick =
        zone<pickScript>(builder, level_root, prefix + " Pick Up Zone", pick_place, "pick up");
    SceneObject& drop = zone<DropScrit>(builder, level_root, prefix + " Drop Zone", drop_place, "drop");
    site.pick = pick;
    site.drop = drop;
    for (int number = 1; number <= kPeople; ++number) {
        SceneObject& waiting = builder.object(numbered(prefix, "Waiting Person", number), &pick);
        // Centres the pair on the zone: person 1 gets (1 - 1.5) * 1.5 = -0.75 and person 2 gets
        // 0.75. The 1.5 subtracted is the middle of 1 and 2, so another kPeople needs another
        // middle.
        const float side = (static_cast<float>(number) - 1.5f) * kWaitingSpacing;
        waiting.set_position(pick.position() + Vec3{side, 0.0f, 0.0f});
        site.waiting.emplace_back(waiting);

        // Parented to the level root and not to the pick-up zone, so hiding that zone does not
        // hide the riders with it.
        SceneObject& carried = builder.object(numbered(prefix, "Carried Person", number), &level_root);
        carried.add_component<CarriedPerson>();
        carried.set_active(false);
        site.carried.emplace_back(carried);
    }
    // Under the root as well: as a child of the drop zone it would disappear while that zone is
    // hidden.
    SceneObject& beacon = builder.object(prefix + " Safe Zone", &level_root);
    beacon.set_position(drop.position());
    site.safe_zone = beacon;
    drop.set_active(false);
    pick.set_active(pick_shown);
    return site;
}

SceneObject& RescuePrefabs::harbour_water(SceneBuilder& builder, SceneObject& level_root,
                                          const std::string& prefix, const SceneObject& sea) {
    SceneObject& water = builder.object(prefix + " Harbour Water", &level_root);
    water.set_position(sea.position());
    water.set_rotation(sea.rotation());
    Collider& volume = water.add_component<Collider>();
    volume.isTrigger = true;
    // Size and centre are copied once, so later changes to the sea's collider do not reach this
    // volume. Without a collider the script is still added and the object returned.
    if (const Collider* shape = sea.get_component<Collider>()) {
        volume.size = shape->size;
        volume.center = shape->center;
    } else {
        log().error("The sea '", sea.name(), "' has no collider: ", water.name(), " is a unit box !");
    }
    water.add_component<waterScriptlevelfail>();
    return water;
}

}  // namespace hero_city
