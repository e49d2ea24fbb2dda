// The bot's look at the world: only look-ups, reads of what is shown, and rays.
#include "app/bot_senses.h"

#include <algorithm>
#include <array>
#include <vector>

#include "content/city_layout.h"
#include "kits/character/gun.h"
#include "kits/character/melee.h"
#include "kits/soldier/nav_graph.h"
#include "level/game_controller.h"
#include "missions/drop_scrit.h"
#include "missions/health_script.h"
#include "missions/iron_man_attack.h"
#include "missions/pick_script.h"
#include "missions/water_scriptlevelfail.h"
#include "missions/web_rob_attack.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/character_health.h"
#include "platform/kits/flight_control.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/button.h"
#include "platform/ui/camera.h"

namespace hero_city {

namespace {

constexpr char kHeroTag[] = "Player";
constexpr char kCivilianCarTag[] = "carDestory";
// One letter longer than the hero's tag and a separate tag: targets() uses it to leave out units
// on the hero's side.
constexpr char kPlayerSideTag[] = "Players";

/// A target tag, which weapons count it, and how far above the struck collider the taken-out object is.
struct TargetKind {
    const char* tag;
    bool beam;
    bool web;
    bool gun;
    // For example, 2 makes the struck collider's grandparent the unit, so a hit on any part below
    // that grandparent counts as a hit on the target.
    int levels_up;
};

// The web only lifts and drops an enemy, and no weapon's hit on a civilian car counts outside level
// 6, where it counts towards the loss: neither is worth a shot.
constexpr std::array<TargetKind, 5> kTargetKinds = {{
    {"TAI", true, false, true, 0},
    {"Enemy", true, false, true, 0},
    {"Spaceship", true, true, false, 2},
    {"Level6Cars", true, false, false, 0},
    {"CardCars", true, false, false, 3},
}};

// Stops at the root when there are fewer parents than `levels`, so the result is never null.
SceneObject* ancestor(SceneObject& object, int levels) {
    SceneObject* o = &object;
    for (int i = 0; i < levels && o->parent() != nullptr; ++i)
        o = o->parent();
    return o;
}

// A soldier counts as standing while its HealthScript is enabled, and that script decides even if
// a CharacterHealth is present as well. An object with neither has no health to lose, so it stands
// for as long as it exists and is active.
bool still_standing(const SceneObject& struck) {
    if (const HealthScript* soldier = struck.get_component<HealthScript>()) return soldier->enabled();
    if (const CharacterHealth* health = struck.get_component<CharacterHealth>()) return !health->dead();
    return true;
}

/// `object` itself or anything below it.
template <class T>
T* in_tree(const SceneObject& object) {
    // The object itself comes before its children, and each child's whole branch is searched
    // before the next child, so the first match in that order wins.
    if (T* t = object.get_component<T>()) return t;
    for (const SceneObject* child : object.children())
        if (T* t = in_tree<T>(*child)) return t;
    return nullptr;
}

bool runs(const Component* component) { return component != nullptr && component->active_and_enabled(); }

/// Rays a sight line may take through the hero's own parts before it gives up.
constexpr int kRaysThroughOwnParts = 3;
/// World units a sight line starts again past a part of the hero it met.
constexpr float kPastOwnPart = 0.05f;

}  // namespace

// Tries beam, web, then gun. A weapon without its origin point is passed over for the next one,
// and a hero with only fists gets the fallback.
Vec3 HeroKit::shot_origin(Vec3 fallback) const {
    if (beam != nullptr && beam->Eyes) return beam->Eyes->position();
    if (web != nullptr && web->pointS) return web->pointS->position();
    if (gun != nullptr && gun->aim) return gun->aim->position();
    return fallback;
}

// The first weapon present decides. With fists alone the range is 0, and in_sight() is then false
// for every target that is not right at the origin.
float HeroKit::shot_range() const {
    if (beam != nullptr) return beam->range;
    if (web != nullptr) return web->range;
    if (gun != nullptr) return gun->range;
    return 0.0f;
}

std::string BotSenses::path_of(const SceneObject& object) {
    std::string path = object.name();
    // Walks up from the object and puts each parent in front, so a button C under B under A reads
    // "A/B/C".
    for (const SceneObject* p = object.parent(); p != nullptr; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

std::vector<const Button*> BotSenses::pressable_buttons() const {
    std::vector<const Button*> out;
    for (const Button* b : world_.find_objects_of_type<Button>())
        if (b->can_be_pressed()) out.push_back(b);
    return out;
}

const Button* BotSenses::named(const std::vector<const Button*>& buttons, std::string_view word) {
    // Matches any part of the object's name, with case mattering, and takes the first in list
    // order; a word found in several names gives whichever button comes first.
    for (const Button* b : buttons)
        if (b->object().name().find(word) != std::string::npos) return b;
    return nullptr;
}

bool BotSenses::pressable(const SceneObject* object) {
    if (object == nullptr || !object->active_in_hierarchy()) return false;
    const Button* b = object->get_component<Button>();
    return b != nullptr && b->can_be_pressed();
}

SceneObject* BotSenses::hero() const { return world_.find_with_tag(kHeroTag); }

Camera* BotSenses::view() const {
    for (Camera* c : world_.find_objects_of_type<Camera>())
        if (c->is_main) return c;
    return nullptr;
}

HeroKit BotSenses::kit_of(const SceneObject& hero) const {
    // Turns a component that is missing, disabled or on an inactive object into null, so code that
    // uses the kit needs only null tests.
    const auto running = [](const auto* component) { return runs(component) ? component : nullptr; };
    HeroKit kit;
    // The beam is searched for in the whole world, while the web, gun and fists must be in the
    // hero's own tree and the flight control on the hero object itself.
    kit.beam = running(world_.find_object_of_type<IronManAttack>());
    kit.web = running(in_tree<WebRobAttack>(hero));
    kit.gun = running(in_tree<Gun>(hero));
    kit.melee = running(in_tree<Melee>(hero));
    kit.flight = running(hero.get_component<FlightControl>());
    return kit;
}

void BotSenses::targets(const HeroKit& kit, std::vector<BotTarget>& out) const {
    // Emptied first, so a caller can reuse one vector from frame to frame.
    out.clear();
    std::vector<SceneObject*> tagged;
    for (const TargetKind& kind : kTargetKinds) {
        // One suitable weapon is enough for a kind to count; fists follow the gun's column.
        const bool counts = (kit.beam != nullptr && kind.beam) || (kit.web != nullptr && kind.web) ||
                            ((kit.gun != nullptr || kit.melee != nullptr) && kind.gun);
        if (!counts) continue;
        world_.find_all_with_tag(kind.tag, tagged);
        for (SceneObject* struck : tagged)
            if (still_standing(*struck)) out.push_back(BotTarget{struck, ancestor(*struck, kind.levels_up)});
    }
    if (kit.gun == nullptr && kit.melee == nullptr) return;
    // Guns and fists hurt a soldier wherever they strike him, tagged or not; the player's own unit
    // is on the hero's side.
    for (HealthScript* soldier : world_.find_objects_of_type<HealthScript>()) {
        SceneObject& unit = soldier->object();
        // Soldiers with the table's first tag were added by the loop above, which counts that kind
        // for guns and fists. Another entry put first in kTargetKinds would change which soldiers
        // are skipped here.
        if (unit.compare_tag(kPlayerSideTag) || unit.compare_tag(kTargetKinds[0].tag)) continue;
        out.push_back(BotTarget{&unit, &unit});
    }
}

bool BotSenses::standing(const BotTarget& target) {
    const SceneObject* struck = target.struck.get();
    const SceneObject* unit = target.unit.get();
    // Either object may have been destroyed since the target was listed, so both pointers are
    // tested before anything is read through them.
    return struck != nullptr && unit != nullptr && struck->active_in_hierarchy() && !struck->doomed() &&
           unit->active_in_hierarchy() && still_standing(*struck);
}

Vec3 BotSenses::aim_point(const SceneObject& struck) {
    // The collider's centre is given in the object's own space, so it goes through the object's
    // transform. Without a collider the object's position is the best point there is.
    if (const Collider* c = struck.get_component<Collider>()) return struck.transform_point(c->center);
    return struck.position();
}

SceneObject* BotSenses::first_struck(Vec3 origin, Vec3 direction, float range, const SceneObject* own) const {
    PhysicsWorld* physics = world_.physics();
    if (physics == nullptr) return nullptr;
    // Made unit length, so that `range` and the step past an own part are both in world units.
    const Vec3 along = normalized(direction);
    for (int i = 0; i < kRaysThroughOwnParts && range > 0.0f; ++i) {
        RaycastHit hit;
        if (!physics->raycast(origin, along, range, hit)) return nullptr;
        SceneObject* first = hit.object();
        // Without `own` the first hit is final. Otherwise a hit on the hero or anything below it
        // is passed through, since rays start at the hero's own eyes or weapon.
        if (own == nullptr || first == nullptr || (first != own && !first->is_descendant_of(*own)))
            return first;
        origin = hit.point + along * kPastOwnPart;
        // The reach shrinks by what was already covered: with a range of 100 and an own part met
        // at 1, the next ray starts at 1.05 and reaches 98.95 further.
        range -= hit.distance + kPastOwnPart;
    }
    // Reached when every ray met the hero's own parts or the range ran out; the caller sees that
    // as nothing struck.
    return nullptr;
}

bool BotSenses::strike_point(Vec3 origin, Vec3 direction, float range, Vec3& point) const {
    PhysicsWorld* physics = world_.physics();
    RaycastHit hit;
    // Unlike first_struck(), this does not pass through the hero's own parts. On a miss `point`
    // keeps its old value.
    if (physics == nullptr || !physics->raycast(origin, direction, range, hit)) return false;
    point = hit.point;
    return true;
}

bool BotSenses::is_part_of(const SceneObject* struck, const BotTarget& target) {
    const SceneObject* unit = target.unit.get();
    // Hits on any descendant count, because the unit may be several levels above the collider that
    // was struck.
    return struck != nullptr && unit != nullptr && (struck == unit || struck->is_descendant_of(*unit));
}

bool BotSenses::in_sight(Vec3 origin, const BotTarget& target, float range, const SceneObject* own) const {
    const SceneObject* struck = target.struck.get();
    if (struck == nullptr) return false;
    const Vec3 to = aim_point(*struck) - origin;
    // Targets out of reach are ruled out before a ray is spent on them.
    if (length(to) > range) return false;
    // Anything else standing in the way is struck first and is not part of the unit, so the sight
    // line counts as blocked.
    return is_part_of(first_struck(origin, to, range, own), target);
}

bool BotSenses::civilian_car(const SceneObject& object) { return object.compare_tag(kCivilianCarTag); }

GameController* BotSenses::controller() const { return world_.find_object_of_type<GameController>(); }

SceneObject* BotSenses::objective_marker(const GameController& controller) {
    const int level = controller.currentLevel;
    // Both numbers count from 1: level 3 with a FinishCount of 2 reads Levels[2].Objectives[1]. A
    // FinishCount of 0 gives -1 here and is turned away below, as is a count past the last
    // objective.
    const int shown = controller.FinishCount - 1;
    if (level < 1 || level > static_cast<int>(controller.Levels.size())) return nullptr;
    const auto& objectives = controller.Levels[static_cast<std::size_t>(level - 1)].Objectives;
    if (shown < 0 || shown >= static_cast<int>(objectives.size())) return nullptr;
    SceneObject* marker = objectives[static_cast<std::size_t>(shown)].FinishPoint.get();
    return marker != nullptr && marker->active_in_hierarchy() ? marker : nullptr;
}

void BotSenses::rescue_points(std::vector<WeakRef<SceneObject>>& out) const {
    out.clear();
    const std::vector<SceneObject*> objects = world_.all_objects();
    // Two passes over the same list put all pick-up points ahead of all drop points, whatever
    // their order in the world.
    for (SceneObject* o : objects)
        if (!o->doomed() && o->get_component<pickScript>() != nullptr) out.emplace_back(o);
    for (SceneObject* o : objects)
        if (!o->doomed() && o->get_component<DropScrit>() != nullptr) out.emplace_back(o);
}

void BotSenses::no_go_areas(std::vector<NoGoArea>& out) const {
    out.clear();
    for (const waterScriptlevelfail* water : world_.find_objects_of_type<waterScriptlevelfail>()) {
        const SceneObject& o = water->object();
        for (const Collider* c : o.get_components<Collider>()) {
            const Vec3 middle = o.transform_point(c->center);
            // Half the scaled size on each axis: a size of 10 at scale 4 gives 20, so a middle at
            // x = 50 spans 30 to 70. Height is left out, so an area covers the ground at every
            // altitude.
            const Vec3 half = scale(c->size, o.lossy_scale()) * 0.5f;
            out.push_back(
                NoGoArea{middle.x - half.x, middle.x + half.x, middle.z - half.z, middle.z + half.z});
        }
    }
}

float BotSenses::tallest_roof() const {
    float top = 0.0f;
    for (const SceneObject* o : world_.all_objects()) {
        if (o->name() != kBuildingName || !o->active_in_hierarchy()) continue;
        // The top is the centre's height plus half the scaled height: a centre at 15 with size 1
        // and scale 30 gives 30. With no active building that has a collider, the result stays 0.
        if (const Collider* c = o->get_component<Collider>())
            top = std::max(top, o->transform_point(c->center).y + 0.5f * c->size.y * o->lossy_scale().y);
    }
    return top;
}

NavGraph* BotSenses::streets() const { return world_.find_object_of_type<NavGraph>(); }

}  // namespace hero_city
