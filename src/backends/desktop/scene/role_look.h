// What a scene object is to the eye (a hero, a soldier, a car, the sea...) and the colours it is drawn in.
#pragma once
#include "platform/ui/color.h"

namespace hero_city {

class Collider;
class GroundPatch;
class SceneObject;

/// Each role has a shape and a palette of its own, so a player tells them apart at a glance.
enum class Role {
    Hidden,     ///< not drawn: trigger volumes, empty holders
    Hero,       ///< the player's character: a figure
    Soldier,    ///< the soldier AI's men: a figure
    Enemy,      ///< the character kit's foes: a figure
    Civilian,   ///< people waiting for or riding with the hero: a figure
    Car,        ///< a civilian car: a body with a cabin
    MarkedCar,  ///< a car marked for destruction
    TargetCar,  ///< a car carrying the evil cards
    Craft,      ///< an alien craft: a disc with a dome
    Building,
    ClimbableBuilding,
    Ground,    ///< the streets and lots the city stands on
    Pavement,  ///< a block's paving between its streets, kerbed at its edges
    Sea,
    Marker,  ///< a task zone: a ring on the ground and a light column
    Beacon,  ///< the safe zone's column of light
    JetFlame,
    Burning,   ///< the fire a struck soldier or foe burns with
    Fireball,  ///< an explosion's burning ball
    Smoke,     ///< an explosion's smoke
    Crate,     ///< any other solid thing
};

/// `collider` is the object's own collider, or none; `patch` its piece of seen-only ground, or none
/// (it counts only where no collider gives the object a shape). Tags tell most things apart; the
/// city's pieces, the people and the effects carry no tag, and their names are what marks them.
Role role_of(const SceneObject& object, const Collider* collider, const GroundPatch* patch = nullptr);

/// The main colour of a role; alpha below 1 for what is drawn see-through.
Color body_color(Role role);
/// The second colour: a figure's head, a car's cabin, a craft's dome, a pavement's kerb.
Color detail_color(Role role);
/// A hero's own head colour, by his name, or by his model's tag ("One" to "Five") in hero selection:
/// the five share the heroes' body colour and are told apart by their heads.
Color hero_head_color(const SceneObject& hero);
/// Whether the role shines by itself rather than by the sun (flames, the beam's kind of thing).
bool glows(Role role);
/// Whether the role is a person: a body with a head on it.
bool is_figure(Role role);

}  // namespace hero_city
