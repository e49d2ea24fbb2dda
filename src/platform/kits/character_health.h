// The character kit's health, as the game's scripts see it: a value kept in 0..maximum, and a death
// that first raises the kit's own event, then runs the game's death hooks.
#pragma once
#include <functional>

#include "platform/core/component.h"
#include "platform/core/hook_list.h"

namespace hero_city {

/// Health of the hero's character and of the kit's enemies. Starts full when it wakes.
class CharacterHealth final : public Component {
public:
    float max_health = 100.0f;  ///< authored: full health, above 0

    /// The kit's health change: sets the health to `value` clamped to 0..`max_health`. The first time
    /// it reaches 0 the character is dead: the kit's death listeners run, then the game's death hooks,
    /// each in the order added. A value above 0 makes a dead character alive again. NaN is refused
    /// with a warning.
    void change_health(float value);
    float health() const { return health_; }
    bool dead() const { return dead_; }

    /// The kit's own death event (its characters stop, its enemies leave the fight).
    void add_death_listener(Component& owner, std::function<void(CharacterHealth&)> listener) {
        death_listeners_.add(owner, std::move(listener));
    }
    /// The game's steps at a death, after the kit's event.
    void add_death_hook(Component& owner, std::function<void(CharacterHealth&)> hook) {
        death_hooks_.add(owner, std::move(hook));
    }

    template <class V>
    void visit_fields(V& v) {
        v(max_health, "max_health");
    }

protected:
    void awake() override;

private:
    HookList<CharacterHealth&> death_listeners_;
    HookList<CharacterHealth&> death_hooks_;
    float health_ = 100.0f;
    bool dead_ = false;
};

}  // namespace hero_city
