// What the autoplay bot sees of the game: the buttons on screen, the hero and the view, the targets,
// the markers, the water and the streets. It only looks; nothing here changes the world.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

class Button;
class Camera;
class GameController;
class FlightControl;
class Gun;
class IronManAttack;
class Melee;
class NavGraph;
class SceneObject;
class WebRobAttack;
class World;

/// How the hero in play fights and moves, each nullptr when he has not got it. Not owned.
struct HeroKit {
    const IronManAttack* beam = nullptr;    ///< hero 1's beam, fired while held
    const WebRobAttack* web = nullptr;      ///< the web heroes' web, one shot a press
    const Gun* gun = nullptr;               ///< the character kit's gun
    const Melee* melee = nullptr;           ///< the character kit's melee
    const FlightControl* flight = nullptr;  ///< hero 1's flight

    /// Where the kit's shots start, as a player sees them leave: the beam's eyes, the web's start,
    /// the gun's camera; `fallback` when the kit shoots nothing.
    Vec3 shot_origin(Vec3 fallback) const;
    /// World units the kit's shots reach; 0 when it shoots nothing.
    float shot_range() const;
};

/// Something the hero's weapons can take out for the mission.
struct BotTarget {
    WeakRef<SceneObject> struck;  ///< the object the weapon's ray must strike (the tagged collider)
    WeakRef<SceneObject> unit;    ///< what goes when it is taken out (a craft, a car, a soldier)
};

/// A box of world space the hero must keep out of (the sea), across the ground.
struct NoGoArea {
    float min_x = 0.0f;
    float max_x = 0.0f;
    float min_z = 0.0f;
    float max_z = 0.0f;

    bool holds(Vec3 p, float margin) const {
        return p.x > min_x - margin && p.x < max_x + margin && p.z > min_z - margin && p.z < max_z + margin;
    }
};

/// Looks at one world. Cheap to make; every question reads the world afresh.
class BotSenses {
public:
    explicit BotSenses(const World& world) : world_(world) {}

    const World& world() const { return world_; }

    /// The names of `object` and its parents from the scene root, joined by "/", as a click names a button.
    static std::string path_of(const SceneObject& object);
    /// Buttons that a touch would press now, in look-up order.
    std::vector<const Button*> pressable_buttons() const;
    /// The first of `buttons` whose object's name holds `word`; nullptr when none.
    static const Button* named(const std::vector<const Button*>& buttons, std::string_view word);
    /// Whether the button on `object` would take a touch now.
    static bool pressable(const SceneObject* object);

    /// The hero in play (the active object tagged "Player"); nullptr when none.
    SceneObject* hero() const;
    /// The main camera, whose middle is the crosshair; nullptr when none.
    Camera* view() const;
    HeroKit kit_of(const SceneObject& hero) const;

    /// Every target that `kit` counts for the mission and that is still there, in look-up order.
    void targets(const HeroKit& kit, std::vector<BotTarget>& out) const;
    /// Whether `target` is still there to be taken out: its unit active, a soldier or enemy alive.
    static bool standing(const BotTarget& target);
    /// Where to aim at `target`: the middle of its collider.
    static Vec3 aim_point(const SceneObject& struck);
    /// What a ray from `origin` along `direction` strikes first within `range`, passing through the
    /// parts of `own` (the hero); nullptr when nothing.
    SceneObject* first_struck(Vec3 origin, Vec3 direction, float range, const SceneObject* own) const;
    /// Where a ray from `origin` along `direction` strikes first within `range`; false when nothing.
    bool strike_point(Vec3 origin, Vec3 direction, float range, Vec3& point) const;
    /// Whether `struck` is `target`'s unit or a part of it.
    static bool is_part_of(const SceneObject* struck, const BotTarget& target);
    /// Whether a ray from `origin` towards `target` reaches it (within `range`) before anything else.
    bool in_sight(Vec3 origin, const BotTarget& target, float range, const SceneObject* own) const;
    /// Whether `object` is a civilian car's collider, which must never be shot.
    static bool civilian_car(const SceneObject& object);

    /// The scene's level controller; nullptr when there is none.
    GameController* controller() const;
    /// The marker of the objective `controller` shows now; nullptr when the objective has none.
    static SceneObject* objective_marker(const GameController& controller);
    /// Every rescue point of the scene, shown or not: the pick-up points, then the drop points. Only one
    /// of them is shown at a time, and the hero walks into it.
    void rescue_points(std::vector<WeakRef<SceneObject>>& out) const;
    /// The water that loses the level, as boxes across the ground.
    void no_go_areas(std::vector<NoGoArea>& out) const;
    /// The roof height of the tallest building, world units; 0 when the city has none.
    float tallest_roof() const;
    /// The streets' navigation graph; nullptr when the scene has none.
    NavGraph* streets() const;

private:
    const World& world_;
};

}  // namespace hero_city
