// The soldier-AI kit's awareness: a unit looks for what it fights now and then, listens for shots,
// and looks all around at once when hit.
#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/weak_ref.h"
#include "platform/kits/character_gun.h"
#include "platform/kits/soldier_awareness.h"

namespace hero_city {

/// Keeps in `target` the nearest thing it fights that is alive, within `sight_range`, inside its
/// sight cone and in line of sight (the first collider on the straight line from the eyes to its
/// chest, where `SoldierRifle` aims, is its own or one below it; a target with no collider on that
/// line counts as seen). What it fights:
/// `enemy` when set, otherwise the active objects tagged `enemy_tag` (the player-side unit) or
/// `hero_tag` (the hero the player controls) that carry a health, so a tagged object that cannot be
/// hurt (the mission manager) is never fought. Without physics only range and cone count. Looks
/// every `look_interval` seconds of game time; a hit makes it look all around at once; a shot of
/// what it fights within `hearing_range` makes it alert and tells it where the shot came from.
class SoldierLookout final : public SoldierAwareness {
public:
    /// authored: what the unit fights; none = the tagged objects below, found again now and then
    WeakRef<SceneObject> enemy;
    std::string enemy_tag = "Players";  ///< authored: empty = no player-side unit is fought
    std::string hero_tag = "Player";    ///< authored: empty = the hero is not fought
    float sight_range = 60.0f;          ///< authored: world units
    float sight_angle = 140.0f;         ///< authored: degrees across the sight cone, around the eyes' forward
    float hearing_range = 40.0f;        ///< authored: world units within which a shot is heard
    float look_interval = 0.5f;         ///< authored: game seconds between the unit's own looks
    float retarget_interval = 2.0f;     ///< authored: game seconds between looks for who is tagged
    WeakRef<SceneObject> eyes;          ///< authored: where it looks from; none = its own object

    /// The unit turns alert and looks at once, all around.
    void look_all_around() override;
    /// What the unit has in sight as of its last look; nullptr when nothing.
    SceneObject* target() const { return target_.get(); }
    /// It has been hit, has heard a shot or has seen what it fights; it stays alert.
    bool alert() const { return alert_; }
    /// Where it last saw or heard what it fights; false when it never has.
    bool last_known(Vec3& where) const;
    /// Forgets where it last saw or heard anything (it has searched there).
    void forget_last_known() { has_last_known_ = false; }

    template <class V>
    void visit_fields(V& v) {
        v(enemy, "enemy");
        v(enemy_tag, "enemy_tag");
        v(hero_tag, "hero_tag");
        v(sight_range, "sight_range");
        v(sight_angle, "sight_angle");
        v(hearing_range, "hearing_range");
        v(look_interval, "look_interval");
        v(retarget_interval, "retarget_interval");
        v(eyes, "eyes");
    }

protected:
    void update() override;

private:
    void look(bool all_around);
    void refresh_candidates();
    void listen_to_guns_of(SceneObject& candidate);
    void heard_shot(const CharacterGun& gun);
    bool in_sight(const SceneObject& candidate, bool all_around) const;
    Vec3 eye_position() const;

    WeakRef<SceneObject> target_;
    std::vector<WeakRef<SceneObject>> candidates_;   // the tagged, as of the last refresh
    std::vector<SceneObject*> found_;                // scratch for the refresh
    std::vector<WeakRef<CharacterGun>> guns_heard_;  // guns whose shots this unit listens to
    float until_next_look_ = 0.0f;                   // game seconds
    float until_next_refresh_ = 0.0f;                // game seconds
    Vec3 last_known_{};
    bool has_last_known_ = false;
    bool alert_ = false;
};

}  // namespace hero_city
