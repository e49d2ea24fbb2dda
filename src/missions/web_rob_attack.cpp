// The web of heroes 4 and 5: shots, snatched enemies and their drop, and the pull of the hero.
#include "missions/web_rob_attack.h"

#include <algorithm>
#include <cmath>

#include "missions/attack_targets.h"
#include "missions/gamemanager_hero.h"
#include "missions/mission_manager_lookup.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/kits/player_actions.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace hero_city {

namespace {

constexpr const char* kAttackName = "WebRobAttack";
constexpr float kDegreesPerRadian = 57.29577951308232f;

/// `from` moved towards `to` by at most `max_step` world units; `to` itself once within reach.
Vec3 move_towards(Vec3 from, Vec3 to, float max_step) {
    const Vec3 gap = to - from;
    const float left = length(gap);
    if (left <= max_step || left == 0.0f) return to;
    return from + gap * (max_step / left);
}

/// How far `collider`'s shape reaches from its centre along the unit direction `n`, world units.
float reach_along(const Collider& collider, Vec3 n) {
    const SceneObject& o = collider.object();
    const Vec3 s = o.lossy_scale();
    const float scales[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const Quat turn = o.rotation();
    const Vec3 axes[3] = {rotate(turn, Vec3{1, 0, 0}), rotate(turn, Vec3{0, 1, 0}),
                          rotate(turn, Vec3{0, 0, 1})};
    switch (collider.shape) {
        case ColliderShape::Sphere:
            return collider.radius * std::max({scales[0], scales[1], scales[2]});
        case ColliderShape::Capsule: {
            const int along = std::clamp(collider.direction, 0, 2);
            float across = 0.0f;
            for (int i = 0; i < 3; ++i)
                if (i != along) across = std::max(across, scales[i]);
            const float radius = collider.radius * across;
            const float half_segment = std::max(0.5f * collider.height * scales[along] - radius, 0.0f);
            return radius + half_segment * std::fabs(dot(axes[along], n));
        }
        case ColliderShape::Box:
            break;
    }
    const float half[3] = {0.5f * collider.size.x, 0.5f * collider.size.y, 0.5f * collider.size.z};
    float reach = 0.0f;
    for (int i = 0; i < 3; ++i)
        reach += half[i] * scales[i] * std::fabs(dot(axes[i], n));
    return reach;
}

/// The first solid collider on `hero`; nullptr when none.
const Collider* body_collider(const SceneObject& hero) {
    for (const Collider* collider : hero.get_components<Collider>())
        if (!collider->isTrigger) return collider;
    return nullptr;
}

}  // namespace

void WebRobAttack::start() {
    manager_ = find_mission_manager(world());
    attack_targets::report_missing_physics(world(), kAttackName);
    attack_targets::report_missing_actions(world(), kAttackName);
    climb_ = world().find_object_of_type<WallClimb>();
    attack_targets::report_unassigned(pointS.is_none(), "pointS");
    attack_targets::report_unassigned(ln.is_none(), "ln");
    attack_targets::report_unassigned(Cam.is_none(), "Cam");
    attack_targets::report_unassigned(player_Hero.is_none(), "player_Hero");
    if (const SceneObject* hero = player_Hero.get()) log().info(hero->position());
    temp = kSnatchLift;
    temprotation = kSnatchTilt;
}

void WebRobAttack::update() {
    // A press in a paused level is dropped, and a held enemy or a pull waits for game time to run.
    if (attack_targets::game_paused(world())) return;
    // While an enemy hangs in the web a second shot would have to let it go or drop the wrong body.
    const PlayerActions* actions = PlayerActions::of(world());
    if (actions != nullptr && actions->pressed(Action::Web) && !isEnemy) WebFire();
    if (isEnemy) hold_enemy();
    if (ismove) pull();
}

void WebRobAttack::WebFire() {
    if (WallClimb* climb = climb_.get(); climb != nullptr && climb->climb_entered()) climb->exit_climb();
    log().info("Call");
    const SceneObject* origin = pointS.get();
    const Camera* camera = Cam.get();
    PhysicsWorld* physics = world().physics();
    const bool struck_something = origin != nullptr && camera != nullptr && physics != nullptr &&
                                  physics->raycast(origin->position(), camera->forward(), range, hit);
    if (!struck_something) {
        hit = RaycastHit{};
        show_web(false);
    } else {
        SceneObject& self = object();
        log().info(self.rotation());
        log().info(self.position());
        // Faces the point hit, turned about the vertical axis only, so the hero never leans.
        const Vec3 to_hit = hit.point - self.position();
        self.set_rotation(euler(0.0f, std::atan2(to_hit.x, to_hit.z) * kDegreesPerRadian, 0.0f));
        log().info(hit.object()->name());
        draw_web_to(hit.point);
        anchor_ = hit.point;
        pull_point_ = pull_target_for(hit);
        if (SceneObject* struck = attack_targets::struck_object(hit, kAttackName)) strike(*struck);
    }
    if (isEnemy) {
        log().info("Enemy Call");
        show_web(true);
    } else {
        start_routine(WebDisanble());
    }
}

void WebRobAttack::strike(SceneObject& struck) {
    gamemanager_hero* manager = manager_.get();
    if (struck.compare_tag("Spaceship")) {
        SceneObject* craft = attack_targets::target_of(struck, attack_targets::kCraftLevelsAboveCollider);
        if (craft == nullptr) return;
        log().info("SPaceShip Deduct");
        if (manager != nullptr) {
            manager->OnCarDestoryCoinsBounce();
            manager->CounteNumber();
        }
        attack_targets::remove_minimap_marker(*craft);
        craft->set_active(false);
        if (manager != nullptr)
            attack_targets::leave_explosion(manager->SpacehipBlast, "SpacehipBlast", struck, SpaceShipprfab);
    } else if (struck.compare_tag("carDestory")) {
        SceneObject* car = attack_targets::target_of(struck, attack_targets::kCarLevelsAboveCollider);
        if (car == nullptr) return;
        log().info("cars");
        // The web never counts a civilian car, not even in level 6 where the beam does.
        if (manager != nullptr) manager->OnCarDestoryCoinsBounce();
        car->set_active(false);
        if (manager != nullptr)
            attack_targets::leave_explosion(manager->CarBlast, "CarBlast", struck, CarDestoryPrefab);
    } else if (struck.compare_tag("Enemy")) {
        snatch(struck);
    } else if (struck.compare_tag("FreeClimb")) {
        isBuilding = true;
        log().info("Move Our Player");
    }
}

void WebRobAttack::snatch(SceneObject& enemy) {
    log().info("Hits Enemy");
    isEnemy = true;
    snatched_ = enemy;
    ++snatch_;
    enemy.set_position(enemy.position() + temp);
    enemy.set_euler_angles(enemy.euler_angles() + temprotation);
}

void WebRobAttack::hold_enemy() {
    const SceneObject* enemy = snatched_.get();
    if (enemy == nullptr || enemy->doomed()) {
        log().warning(kAttackName, " of '", object().name(), "' lost the enemy it held; the web lets go");
        isEnemy = false;
        snatched_.reset();
        show_web(false);
        return;
    }
    draw_web_to(enemy->position());
    start_routine(throwobjects(snatch_));
}

Routine WebRobAttack::throwobjects(std::uint32_t snatch) {
    co_await wait_seconds(kDropDelaySeconds);
    // Drops started on later frames of the same hold, or for an earlier snatch, find nothing to do.
    if (isEnemy && snatch == snatch_) let_go();
}

void WebRobAttack::let_go() {
    if (SceneObject* enemy = snatched_.get()) {
        if (Rigidbody* body = enemy->get_component_in_parent<Rigidbody>()) body->isKinematic = false;
    }
    show_web(false);
    isEnemy = false;
    snatched_.reset();
}

Routine WebRobAttack::WebDisanble() {
    show_web(true);
    co_await wait_seconds(kPullDelaySeconds);
    if (!hit.collider.is_none()) ismove = true;
}

void WebRobAttack::pull() {
    SceneObject* hero = player_Hero.get();
    Rigidbody* body = hero != nullptr ? hero->get_component<Rigidbody>() : nullptr;
    if (body != nullptr) {
        body->useGravity = false;
        body->isKinematic = true;
    }
    TragetPos = pull_point_;
    if (isBuilding) {
        isbuildingother = true;
        log().info("i m here building");
    } else {
        isother = true;
    }
    const Vec3 from = hero != nullptr ? hero->position() : object().position();
    const Vec3 next = move_towards(from, TragetPos, kPullSpeed * static_cast<float>(world().delta_time()));
    object().set_position(next);
    draw_web_to(anchor_);
    // Compared with the point just set, not read back: a parent's transform could round it.
    if (next != TragetPos) return;
    show_web(false);
    ismove = false;
    if (body != nullptr) {
        body->useGravity = true;
        body->isKinematic = false;
    }
    isBuilding = false;
    if (isbuildingother) {
        isbuildingother = false;
    } else {
        isother = false;
    }
}

Vec3 WebRobAttack::pull_target_for(const RaycastHit& ray) const {
    const Vec3 n = normalized(ray.normal);
    float clearance = kPullMargin;
    if (const SceneObject* hero = player_Hero.get()) {
        if (const Collider* collider = body_collider(*hero)) {
            // The hero's origin goes where his collider, centred off the origin, just clears the surface.
            const Vec3 centre_offset = hero->transform_point(collider->center) - hero->position();
            clearance += reach_along(*collider, n) - dot(centre_offset, n);
        }
    }
    return ray.point + n * clearance;
}

void WebRobAttack::show_web(bool shown) {
    if (LineGraphic* line = ln.get()) line->set_enabled(shown);
}

void WebRobAttack::draw_web_to(Vec3 end) {
    LineGraphic* line = ln.get();
    if (line == nullptr) return;
    if (const SceneObject* start = pointS.get()) line->set_position(0, start->position());
    line->set_position(1, end);
}

}  // namespace hero_city
