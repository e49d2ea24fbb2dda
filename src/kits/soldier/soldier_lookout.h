// The soldier-AI kit's awareness: a unit looks for what it fights now and then, and at once when hit.
#pragma once
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/weak_ref.h"
#include "platform/kits/soldier_awareness.h"

namespace hero_city {

/// Keeps in `target` what the unit fights while that is alive, within `sight_range` and in line of
/// sight (the first collider on the straight line from the eyes to it is its own or one below it; a
/// target with no collider on that line counts as seen). Without physics only the range counts.
/// Looks every `look_interval` seconds of game time; a hit makes it look at once.
class SoldierLookout final : public SoldierAwareness {
public:
    /// authored: what the unit fights; none = the first active object tagged `enemy_tag` at each look
    WeakRef<SceneObject> enemy;
    std::string enemy_tag = "Players";  ///< authored: empty = the unit fights only `enemy`
    float sight_range = 60.0f;          ///< authored: world units
    float look_interval = 0.5f;         ///< authored: game seconds between the unit's own looks
    WeakRef<SceneObject> eyes;          ///< authored: where it looks from; none = its own object

    /// The unit turns alert and looks at once.
    void look_all_around() override;
    /// What the unit has in sight as of its last look; nullptr when nothing.
    SceneObject* target() const { return target_.get(); }
    /// It has been hit or has seen what it fights; it stays alert.
    bool alert() const { return alert_; }

    template <class V>
    void visit_fields(V& v) {
        v(enemy, "enemy");
        v(enemy_tag, "enemy_tag");
        v(sight_range, "sight_range");
        v(look_interval, "look_interval");
        v(eyes, "eyes");
    }

protected:
    void update() override;

private:
    void look();
    bool in_sight(const SceneObject& candidate) const;

    WeakRef<SceneObject> target_;
    float until_next_look_ = 0.0f;  // game seconds
    bool alert_ = false;
};

}  // namespace hero_city
