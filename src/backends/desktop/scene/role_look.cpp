/*
 * Sorts a scene object into one role from its collider, ground patch, tag, parent and name, then
 * gives that role its colours and traits. Without a collider the patch or the name decides; a
 * trigger volume goes by name alone; a solid object goes by tag, then parent, then name. The
 * colour and trait functions work from the finished role, except for the hero's head colour, which
 * goes back to the object's name and tag. No state is kept between calls.
 */
#include "backends/desktop/scene/role_look.h"

#include <string>
#include <string_view>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace hero_city {

namespace {

bool starts_with(std::string_view text, std::string_view start) {
    // substr cuts its count at the end of the text, so a text shorter than `start` simply compares
    // unequal.
    return text.substr(0, start.size()) == start;
}

bool ends_with(std::string_view text, std::string_view end) {
    // The size check must come first: sizes are unsigned, so for a shorter text the subtraction
    // would wrap and substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

/// Roles a trigger volume can have: the sea is water to look at, a task zone is a marker; every other
/// volume is invisible, or it would hide what it surrounds.
Role trigger_role(const SceneObject& object) {
    const std::string& name = object.name();
    if (starts_with(name, "Sea ")) return Role::Sea;
    if (ends_with(name, " Zone")) return Role::Marker;
    return Role::Hidden;
}

/// The heroes in hero order, by the name their character carries and the tag of their model.
struct HeroLook {
    const char* name;
    const char* model_tag;
    Color head;
};
// tagged_role takes its hero tags from these rows and hero_head_color its colours, so one new row
// serves both.
constexpr HeroLook kHeroLooks[] = {
    {"Iron Man", "One", {0.95f, 0.72f, 0.18f, 1.0f}},    {"Nanja Fighter", "Two", {0.08f, 0.08f, 0.1f, 1.0f}},
    {"SuperMan", "Three", {0.9f, 0.2f, 0.15f, 1.0f}},    {"SpiderMan", "Four", {0.75f, 0.08f, 0.12f, 1.0f}},
    {"SpiderGirl", "Five", {0.93f, 0.93f, 0.96f, 1.0f}},
};

bool is_hero_model_tag(std::string_view tag) {
    for (const HeroLook& look : kHeroLooks)
        if (tag == look.model_tag) return true;
    return false;
}

// Hidden here means only that the tag decides nothing: role_of then goes on to the parent and the
// name. Tags must match whole, capitals included.
Role tagged_role(std::string_view tag) {
    if (tag == "Player" || is_hero_model_tag(tag)) return Role::Hero;
    if (tag == "TAI") return Role::Soldier;
    if (tag == "Enemy") return Role::Enemy;
    if (tag == "carDestory") return Role::Car;
    if (tag == "CardCars") return Role::MarkedCar;
    if (tag == "Level6Cars") return Role::TargetCar;
    if (tag == "Spaceship") return Role::Craft;
    if (tag == "FreeClimb") return Role::ClimbableBuilding;
    return Role::Hidden;
}

/// Pieces with no collider that are still seen: effects, people and the safe zone's light.
Role shapeless_role(const SceneObject& object) {
    // The collider changes what a name means: "North Safe Zone" is a Beacon here, but as a trigger
    // volume it is a Marker, since it also ends in " Zone".
    const std::string& name = object.name();
    if (name == "Fireball") return Role::Fireball;
    if (name == "Smoke") return Role::Smoke;
    if (starts_with(name, "Jet Flame")) return Role::JetFlame;
    if (ends_with(name, " Fire")) return Role::Burning;
    if (ends_with(name, " Safe Zone")) return Role::Beacon;
    if (name.find("Waiting Person") != std::string::npos || name.find("Carried Person") != std::string::npos)
        return Role::Civilian;
    return Role::Hidden;
}

}  // namespace

Role role_of(const SceneObject& object, const Collider* collider, const GroundPatch* patch) {
    if (collider == nullptr) return patch != nullptr ? Role::Pavement : shapeless_role(object);
    // Triggers leave before the tags are read, so a trigger volume tagged "Enemy" is not drawn as
    // a foe.
    if (collider->isTrigger) return trigger_role(object);
    // The tag outranks the name: a solid "Building" tagged "FreeClimb" becomes a
    // ClimbableBuilding, an untagged one a plain Building.
    if (const Role tagged = tagged_role(object.tag()); tagged != Role::Hidden) return tagged;
    // A soldier's limbs fall with him: they keep his colours.
    if (const SceneObject* parent = object.parent(); parent != nullptr && parent->tag() == "TAI")
        return Role::Soldier;
    if (object.name() == "Building") return Role::Building;
    if (object.name() == "Ground") return Role::Ground;
    return Role::Crate;
}

Color hero_head_color(const SceneObject& hero) {
    // The first row that matches by either name or tag wins; a hero matching none gets the role's
    // common head colour.
    for (const HeroLook& look : kHeroLooks)
        if (hero.name() == look.name || hero.tag() == look.model_tag) return look.head;
    return detail_color(Role::Hero);
}

Color body_color(Role role) {
    switch (role) {
        case Role::Hero:
            return {0.15f, 0.35f, 0.9f, 1.0f};
        case Role::Soldier:
            return {0.33f, 0.42f, 0.2f, 1.0f};
        case Role::Enemy:
            return {0.85f, 0.15f, 0.12f, 1.0f};
        case Role::Civilian:
            return {0.95f, 0.55f, 0.2f, 1.0f};
        case Role::Car:
            return {0.2f, 0.62f, 0.66f, 1.0f};
        case Role::MarkedCar:
            return {0.95f, 0.8f, 0.1f, 1.0f};
        case Role::TargetCar:
            return {0.8f, 0.12f, 0.5f, 1.0f};
        case Role::Craft:
            return {0.62f, 0.66f, 0.72f, 1.0f};
        case Role::Building:
            return {0.74f, 0.72f, 0.68f, 1.0f};
        case Role::ClimbableBuilding:
            return {0.66f, 0.44f, 0.34f, 1.0f};
        case Role::Ground:
            return {0.3f, 0.31f, 0.33f, 1.0f};
        case Role::Pavement:
            // Paving slabs: well lighter than the asphalt, warmer than it, darker than the walls.
            return {0.55f, 0.54f, 0.5f, 1.0f};
        case Role::Sea:
            return {0.1f, 0.33f, 0.64f, 1.0f};
        case Role::Marker:
            return {1.0f, 0.85f, 0.2f, 0.35f};
        case Role::Beacon:
            return {0.25f, 1.0f, 0.45f, 0.3f};
        case Role::JetFlame:
            return {1.0f, 0.62f, 0.15f, 0.9f};
        case Role::Burning:
            return {1.0f, 0.45f, 0.08f, 0.8f};
        case Role::Fireball:
            return {1.0f, 0.55f, 0.1f, 0.9f};
        case Role::Smoke:
            return {0.28f, 0.27f, 0.26f, 0.6f};
        case Role::Crate:
            return {0.6f, 0.45f, 0.26f, 1.0f};
        case Role::Hidden:
            break;
    }
    // Hidden ends here, fully transparent. The switch has no default, so a compiler that checks
    // enum switches can point out a role left without a colour.
    return {0.0f, 0.0f, 0.0f, 0.0f};
}

Color detail_color(Role role) {
    switch (role) {
        case Role::Hero:
            return {0.9f, 0.2f, 0.15f, 1.0f};
        case Role::Soldier:
            return {0.22f, 0.26f, 0.14f, 1.0f};
        case Role::Enemy:
            return {0.35f, 0.08f, 0.08f, 1.0f};
        case Role::Civilian:
            return {0.92f, 0.74f, 0.58f, 1.0f};
        case Role::Car:
        case Role::MarkedCar:
        case Role::TargetCar:
            return {0.12f, 0.16f, 0.22f, 1.0f};
        case Role::Craft:
            return {0.35f, 1.0f, 0.55f, 1.0f};
        case Role::Pavement:
            return {0.72f, 0.71f, 0.68f, 1.0f};
        // Roles without a second colour repeat their main one, alpha included, so a new role needs
        // a case here only if its parts differ.
        default:
            return body_color(role);
    }
}

// Being see-through is not enough to glow: Smoke has alpha 0.6 but is left out, so it does not
// count as shining by itself.
bool glows(Role role) {
    return role == Role::JetFlame || role == Role::Burning || role == Role::Fireball ||
           role == Role::Marker || role == Role::Beacon;
}

bool is_figure(Role role) {
    return role == Role::Hero || role == Role::Soldier || role == Role::Enemy || role == Role::Civilian;
}

}  // namespace hero_city
