// The character kit's enemies: they hunt the hero the player controls through the streets, hit it
// within reach and shoot it at range, through the same controller and guns as the hero's own.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "kits/character/character_brain.h"
#include "kits/character/gun.h"
#include "kits/soldier/nav_graph.h"
#include "platform/core/weak_ref.h"
#include "platform/kits/character_health.h"

namespace hero_city {

enum class EnemyState { Idle, Approach, Melee, Shoot, Dead };

/// Sits on an enemy's character (tag "Enemy"), beside its `CharacterController` and
/// `CharacterHealth`. It hunts the first active object tagged `hero_tag` that carries a
/// `CharacterHealth` that is alive, within `hunt_range`: straight at it while in sight, otherwise
/// along the scene's `NavGraph` where there is one. Within `melee_reach` it stands and takes
/// `melee_damage` off the hero's health every `melee_interval`, the first blow as it arrives; with a
/// `gun` it stands and fires once the hero is in sight within `gun_range`. A dead enemy (its health
/// dead) gives no orders again, and nothing changes while the time scale is 0.
class EnemyBrain final : public CharacterBrain {
public:
    std::string hero_tag = "Player";  ///< authored: the tag of what it hunts
    float hunt_range = 200.0f;        ///< authored: world units within which it hunts the hero
    float melee_reach = 1.6f;         ///< authored: world units across the ground, feet to feet
    float melee_damage = 10.0f;       ///< authored: hit points a blow takes
    float melee_interval = 1.0f;      ///< authored: game seconds between blows
    WeakRef<Gun> gun;                 ///< authored: the gun it shoots with; none = melee only
    float gun_range = 30.0f;          ///< authored: world units within which it stands and fires
    float run_beyond = 8.0f;          ///< authored: world units from the hero beyond which it runs
    float eye_height = 1.5f;          ///< authored: world units above its feet it looks and aims from
    float aim_height = 1.0f;          ///< authored: world units above the hero's feet it aims at
    float look_interval = 0.25f;      ///< authored: game seconds between two looks for the hero in sight
    float repath_interval = 1.0f;     ///< authored: game seconds between two ways found to the hero
    /// authored: none = the first enabled one of the scene, found when it starts; none = straight on
    WeakRef<NavGraph> navigation;

    template <class V>
    void visit_fields(V& v) {
        v(hero_tag, "hero_tag");
        v(hunt_range, "hunt_range");
        v(melee_reach, "melee_reach");
        v(melee_damage, "melee_damage");
        v(melee_interval, "melee_interval");
        v(gun, "gun");
        v(gun_range, "gun_range");
        v(run_beyond, "run_beyond");
        v(eye_height, "eye_height");
        v(aim_height, "aim_height");
        v(look_interval, "look_interval");
        v(repath_interval, "repath_interval");
        v(navigation, "navigation");
    }

    EnemyState state() const { return state_; }
    /// The hero it hunts; nullptr when none.
    SceneObject* hero() const { return hero_.get(); }

protected:
    void start() override;
    void update() override;

private:
    /// The hero as of now: the one it hunts while that stays alive, else the first found alive.
    CharacterHealth* find_hero();
    bool in_sight(const SceneObject& hero, Vec3 eye, Vec3 target) const;
    /// The way across the ground towards `goal`, unit length.
    Vec3 way_to(Vec3 goal, float dt);
    void plan_way(Vec3 goal);
    void stand(EnemyState state);

    WeakRef<SceneObject> hero_;
    WeakRef<CharacterHealth> hero_health_;
    std::vector<SceneObject*> found_;  // scratch for the look-up by tag
    std::vector<Vec3> way_;
    std::size_t way_next_ = 0;
    Vec3 way_goal_{};
    bool has_way_ = false;
    bool sees_hero_ = false;
    float until_look_ = 0.0f;    // game seconds
    float until_replan_ = 0.0f;  // game seconds
    float until_blow_ = 0.0f;    // game seconds
    EnemyState state_ = EnemyState::Idle;
};

}  // namespace hero_city
