// Hero 1's beam: while the fire key is held, one ray a frame along the camera's view that hurts
// soldiers, kills the character kit's enemies, and brings down alien craft and marked cars.
#pragma once
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"
#include "platform/physics/raycast_hit.h"
#include "platform/ui/camera.h"
#include "platform/ui/line_graphic.h"

namespace hero_city {

class gamemanager_hero;

/// Sits on hero 1's data object. The beam action (key H, or its touch button) is read after every other
/// per-frame update of the frame, so the beam starts firing the frame after H goes down and sees the targets
/// where this frame's scripts left them. Coins, counts, sounds and explosion templates come from the scene's
/// mission manager, found when the component starts; explosion copies come from the scene's copy
/// pool and go back to it 10 s later. References are weak and authored; an unset one is logged when
/// the component starts and the beam goes on without what it gives.
class IronManAttack final : public Component {
public:
    WeakRef<Camera> MainCamera;                 ///< authored: its forward direction is the beam's direction
    WeakRef<SceneObject> Eyes;                  ///< authored: the beam's origin
    float range = 500.0f;                       ///< the beam's length, world units
    RaycastHit hit;                             ///< set by the code: the last ray's result
    WeakRef<LineGraphic> lns;                   ///< authored: the visible beam, shown 0.2 s after each hit
    WeakRef<SceneObject> pointS;                ///< authored: where the visible beam starts
    WeakRef<SceneObject> prefabb;               ///< kept for the scene's author; nothing uses it
    WeakRef<SceneObject> Instancess;            ///< kept for the scene's author; nothing uses it
    WeakRef<SceneObject> Instancess2;           ///< kept for the scene's author; nothing uses it
    WeakRef<SceneObject> CarBlastprefab;        ///< set by the code: the last car explosion copy
    WeakRef<SceneObject> Level6CarBlastprefab;  ///< set by the code: the last level-6 car explosion copy
    WeakRef<SceneObject> SpaceShipprfab;        ///< set by the code: the last craft explosion copy
    bool ispressfire = false;                   ///< the fire key is held
    WeakRef<SceneObject> particles_CarDestory;  ///< kept for the scene's author; nothing uses it

    template <class V>
    void visit_fields(V& v) {
        v(MainCamera, "MainCamera");
        v(Eyes, "Eyes");
        v(range, "range");
        v(hit, "hit");
        v(lns, "lns");
        v(pointS, "pointS");
        v(prefabb, "prefabb");
        v(Instancess, "Instancess");
        v(Instancess2, "Instancess2");
        v(CarBlastprefab, "CarBlastprefab");
        v(Level6CarBlastprefab, "Level6CarBlastprefab");
        v(SpaceShipprfab, "SpaceShipprfab");
        v(ispressfire, "ispressfire");
        v(particles_CarDestory, "particles_CarDestory");
    }

    /// Damage dealt to a soldier per frame of the beam.
    static constexpr float kSoldierDamage = 50.0f;
    /// Game seconds the visible beam stays after the last hit.
    static constexpr double kBeamFlashSeconds = 0.2;

    /// One frame of the beam: a ray from `Eyes` along `MainCamera`'s view, `range` long, kept in
    /// `hit`; on a hit the visible beam runs to the hit point and the struck object's tag decides.
    void AttakIronMan();
    /// The beam flash: shows the visible beam for 0.2 s of game time.
    Routine WebDisanble();

protected:
    void start() override;
    /// The fire key, after every other update: fires if held since an earlier frame, then reads H.
    void late_update() override;

private:
    /// What the struck object's tag makes of the hit; at most one branch acts.
    void strike(SceneObject& struck);
    void strike_soldier(SceneObject& struck);
    void strike_craft(SceneObject& struck);
    void strike_level6_car(SceneObject& struck);
    void strike_car(SceneObject& struck, bool marked);
    void play_explosion_sound();

    WeakRef<gamemanager_hero> manager_;  ///< the scene's mission manager, found at start
};

}  // namespace hero_city
