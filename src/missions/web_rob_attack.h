// The web of heroes 4 and 5: one ray per press of the web key along the camera's view that brings down
// alien craft and civilian cars, snatches enemies into the air and drops them, and otherwise pulls the
// hero to the point hit.
#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"
#include "platform/kits/wall_climb.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ui/camera.h"
#include "platform/ui/line_graphic.h"

namespace hero_city {

class gamemanager_hero;

/// Sits on the web hero's character. The web action (key L, or its touch button) is read every frame. A press
/// casts one ray: a craft or a civilian car is brought down at once; an enemy tagged "Enemy" is snatched
/// (lifted and tilted) and dropped 0.1 s later; anything else that was hit is, 0.5 s later, the target of a
/// pull that moves the hero there at 40 world units per second, with gravity off and the hero's body
/// kinematic until he arrives. The pull stops short of the surface hit by the hero's own extent along its
/// normal and a margin, so he never ends inside what he was pulled to; a press whose ray misses keeps the
/// pull going to the last point hit. The snatched enemy is held in a field of its own, and web presses
/// are ignored while it is held. Coins, counts and explosion templates come from the scene's mission
/// manager, found at start; explosion copies come from the scene's copy pool and go back 10 s later.
class WebRobAttack final : public Component {
public:
    float range = 500.0f;                   ///< the web's length, world units
    WeakRef<SceneObject> pointS;            ///< authored: the web's origin
    WeakRef<LineGraphic> ln;                ///< authored: the visible web
    WeakRef<Camera> Cam;                    ///< authored: its forward direction is the web's direction
    bool isDistaceTime = false;             ///< kept for the scene's author; nothing uses it
    float TempDistance = 0.0f;              ///< kept for the scene's author; nothing uses it
    WeakRef<SceneObject> CarDestoryPrefab;  ///< set by the code: the last car explosion copy
    WeakRef<SceneObject> SpaceShipprfab;    ///< set by the code: the last craft explosion copy
    WeakRef<SceneObject> player_Hero;       ///< authored: the hero's body, whose physics body a pull switches
    RaycastHit hit;                         ///< set by the code: the last ray's result
    bool ismove = false;                    ///< a pull is under way
    bool isEnemy = false;                   ///< an enemy is held by the web
    bool isBuilding = false;                ///< the last hit was tagged "FreeClimb"
    bool isbuildingother = false;           ///< the current pull goes to a building
    bool isother = false;                   ///< the current pull goes to anything else
    bool isKinematic = false;               ///< kept for the scene's author; nothing uses it
    Vec3 TragetPos;                         ///< the pull's target point, world space
    Vec3 temp;                              ///< lift given to a snatched enemy; (0, 20, 0) from start
    Vec3 temprotation;  ///< tilt given to a snatched enemy, degrees; (45, 45, 45) from start

    template <class V>
    void visit_fields(V& v) {
        v(range, "range");
        v(pointS, "pointS");
        v(ln, "ln");
        v(Cam, "Cam");
        v(isDistaceTime, "isDistaceTime");
        v(TempDistance, "TempDistance");
        v(CarDestoryPrefab, "CarDestoryPrefab");
        v(SpaceShipprfab, "SpaceShipprfab");
        v(player_Hero, "player_Hero");
        v(hit, "hit");
        v(ismove, "ismove");
        v(isEnemy, "isEnemy");
        v(isBuilding, "isBuilding");
        v(isbuildingother, "isbuildingother");
        v(isother, "isother");
        v(isKinematic, "isKinematic");
        v(TragetPos, "TragetPos");
        v(temp, "temp");
        v(temprotation, "temprotation");
    }

    /// World units per second the hero is pulled at.
    static constexpr float kPullSpeed = 40.0f;
    /// World units the pull stops short of the hero touching the surface hit.
    static constexpr float kPullMargin = 0.1f;
    /// Game seconds from a shot to the start of its pull.
    static constexpr double kPullDelaySeconds = 0.5;
    /// Game seconds a snatched enemy is held before it drops.
    static constexpr double kDropDelaySeconds = 0.1;
    static constexpr Vec3 kSnatchLift{0.0f, 20.0f, 0.0f};
    static constexpr Vec3 kSnatchTilt{45.0f, 45.0f, 45.0f};

    /// The enemy the web holds; none when it holds nothing or the enemy has been destroyed.
    SceneObject* held_enemy() const { return snatched_.get(); }

    /// The pull start: shows the web, and 0.5 s of game time later starts a pull if the latest ray hit.
    Routine WebDisanble();
    /// The drop of the enemy snatched by shot `snatch`: 0.1 s of game time later, unless the web let it
    /// go since, its body stops being kinematic and the web lets go.
    Routine throwobjects(std::uint32_t snatch);

protected:
    void start() override;
    void update() override;

private:
    /// One shot of the web: a ray from `pointS` along `Cam`'s view, `range` long, kept in `hit`.
    void WebFire();
    /// What the struck object's tag makes of the shot; the first match only.
    void strike(SceneObject& struck);
    void snatch(SceneObject& enemy);
    /// Holds the enemy another frame: the web runs to it, and its drop is started again.
    void hold_enemy();
    /// One frame of the pull towards `TragetPos`.
    void pull();
    /// Lets go of the snatched enemy: it falls, and the web hides.
    void let_go();
    /// Where a pull to `hit` ends: the hit point moved out along the surface normal far enough for the
    /// hero's collider to clear the surface.
    Vec3 pull_target_for(const RaycastHit& ray) const;
    void show_web(bool shown);
    /// The web drawn from `pointS` to `end`.
    void draw_web_to(Vec3 end);

    WeakRef<gamemanager_hero> manager_;  ///< the scene's mission manager, found at start
    WeakRef<WallClimb> climb_;           ///< the scene's wall climb, found at start; none = no climbing
    WeakRef<SceneObject> snatched_;      ///< the enemy held; kept apart from `hit`, which later shots change
    std::uint32_t snatch_ = 0;           ///< counts snatches, so a drop meant for an earlier one does nothing
    Vec3 anchor_;                        ///< where the latest ray that hit met a surface: the web's end
    Vec3 pull_point_;                    ///< the pull target of the latest ray that hit
};

}  // namespace hero_city
