// An enemy's hunt: who the hero is, whether it is in sight, the way to it, and the fight once there.
#include "kits/character/enemy_brain.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"

namespace hero_city {

namespace {

constexpr float kArrival = 0.5f;          // world units: a waypoint this near is reached
constexpr float kGoalMovedReplan = 2.0f;  // world units the hero may move before the way is found again

Vec3 flat(Vec3 v) { return Vec3{v.x, 0.0f, v.z}; }
float flat_distance(Vec3 a, Vec3 b) { return length(flat(b - a)); }

bool hunted_alive(const SceneObject& o, const CharacterHealth* health) {
    return health != nullptr && health->enabled() && !health->dead() && o.active_in_hierarchy() &&
           !o.doomed();
}

}  // namespace

void EnemyBrain::start() {
    if (navigation.is_none()) navigation = world().find_object_of_type<NavGraph>();
    // The longest way visits every waypoint once, then the hero: no hunt allocates once it started.
    if (const NavGraph* graph = navigation.get()) way_.reserve(graph->Points.size() + 1);
}

void EnemyBrain::stand(EnemyState state) {
    state_ = state;
    orders_.move = Vec3{};
    orders_.sprint = false;
    orders_.fire = false;
}

CharacterHealth* EnemyBrain::find_hero() {
    SceneObject* hero = hero_.get();
    CharacterHealth* health = hero_health_.get();
    if (hero != nullptr && hunted_alive(*hero, health)) return health;
    hero_.reset();
    hero_health_.reset();
    // Looked for again at each look only: a level with no hero alive costs no search a frame.
    if (until_look_ > 0.0f) return nullptr;
    world().find_all_with_tag(hero_tag, found_);
    for (SceneObject* candidate : found_) {
        CharacterHealth* candidate_health = candidate->get_component_in_parent<CharacterHealth>();
        if (candidate == &object() || !hunted_alive(*candidate, candidate_health)) continue;
        hero_ = *candidate;
        hero_health_ = *candidate_health;
        has_way_ = false;
        return candidate_health;
    }
    return nullptr;
}

void EnemyBrain::update() {
    const CharacterHealth* own = get_component<CharacterHealth>();
    if (own != nullptr && own->dead()) {
        stand(EnemyState::Dead);
        orders_.face = Vec3{};
        return;
    }
    const auto dt = static_cast<float>(world().delta_time());
    if (!(dt > 0.0f)) return;

    until_look_ -= dt;
    CharacterHealth* health = find_hero();
    const Vec3 feet = object().position();
    if (health == nullptr || flat_distance(feet, health->object().position()) > hunt_range) {
        if (until_look_ <= 0.0f) until_look_ = look_interval;
        stand(EnemyState::Idle);
        return;
    }
    SceneObject& hero = health->object();
    const Vec3 eye = feet + Vec3{0.0f, eye_height, 0.0f};
    const Vec3 target = hero.position() + Vec3{0.0f, aim_height, 0.0f};
    if (until_look_ <= 0.0f) {
        until_look_ = look_interval;
        sees_hero_ = in_sight(hero, eye, target);
    }
    const float apart = flat_distance(feet, hero.position());
    orders_.face = flat(hero.position() - feet);

    if (apart <= melee_reach) {
        stand(EnemyState::Melee);
        until_blow_ -= dt;
        if (until_blow_ <= 0.0f) {
            until_blow_ = melee_interval;
            health->change_health(health->health() - melee_damage);
        }
        return;
    }
    // Out of reach the next blow waits for the next arrival, which strikes at once.
    until_blow_ = 0.0f;
    if (gun.get() != nullptr && sees_hero_ && distance(eye, target) <= gun_range) {
        stand(EnemyState::Shoot);
        orders_.fire = true;
        orders_.aim_from = eye;
        orders_.aim_along = target - eye;
        return;
    }
    state_ = EnemyState::Approach;
    orders_.fire = false;
    orders_.sprint = apart > run_beyond;
    orders_.move = way_to(hero.position(), dt);
}

bool EnemyBrain::in_sight(const SceneObject& hero, Vec3 eye, Vec3 target) const {
    PhysicsWorld* physics = world().physics();
    const Vec3 towards = target - eye;
    const float range = length(towards);
    if (physics == nullptr || !(range > 0.0f)) return true;
    RaycastHit hit;
    if (!physics->raycast(eye, towards, range, hit)) return true;
    // A trigger volume hides nothing; the enemy's own parts never block its view.
    if (hit.collider->isTrigger) return true;
    const SceneObject* struck = hit.object();
    return struck == &hero || struck->is_descendant_of(hero) || struck == &object() ||
           struck->is_descendant_of(object());
}

Vec3 EnemyBrain::way_to(Vec3 goal, float dt) {
    const Vec3 feet = object().position();
    until_replan_ -= dt;
    if (sees_hero_ || navigation.get() == nullptr) {
        has_way_ = false;
        return normalized(flat(goal - feet));
    }
    if (!has_way_ || flat_distance(goal, way_goal_) > kGoalMovedReplan || until_replan_ <= 0.0f)
        plan_way(goal);
    while (way_next_ + 1 < way_.size() && flat_distance(feet, way_[way_next_]) <= kArrival)
        ++way_next_;
    return normalized(flat(way_[way_next_] - feet));
}

void EnemyBrain::plan_way(Vec3 goal) {
    has_way_ = true;
    way_goal_ = goal;
    until_replan_ = repath_interval;
    way_next_ = 0;
    const Vec3 feet = object().position();
    if (!navigation->find_path(feet, goal, way_)) {
        way_.assign(1, goal);
        return;
    }
    // A waypoint behind, between the enemy and the next one, is not walked back to.
    while (way_next_ + 1 < way_.size() &&
           flat_distance(feet, way_[way_next_ + 1]) <= flat_distance(way_[way_next_], way_[way_next_ + 1]))
        ++way_next_;
}

}  // namespace hero_city
