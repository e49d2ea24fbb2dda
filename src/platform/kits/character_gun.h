// The character kit's gun, as the game's scripts see it: every shot runs the game's shot hooks
// before the kit's own handling of the shot.
#pragma once
#include <functional>

#include "platform/core/component.h"
#include "platform/core/hook_list.h"

namespace hero_city {

/// The game's shot hooks for every gun a character carries, now or later: sits on the character's
/// object, and a gun anywhere below it runs them at each shot.
class CharacterGunHooks final : public Component {
public:
    /// The character's hooks, added to it the first time they are asked for.
    static CharacterGunHooks& of(SceneObject& character);

    void add_shot_hook(Component& owner, std::function<void()> hook) { hooks_.add(owner, std::move(hook)); }
    void run() { hooks_.run(); }

private:
    HookList<> hooks_;
};

/// A gun carried by a hero. The kit decides when it shoots and what a shot does; the order of one
/// shot is fixed here: the game's hooks for every gun of the characters it is carried by (nearest
/// first), then this gun's own, each in the order added, then the kit's handling.
class CharacterGun : public Component {
public:
    /// Runs `hook` at the start of every shot of this gun while `owner` exists and is not doomed.
    void add_shot_hook(Component& owner, std::function<void()> hook) {
        shot_hooks_.add(owner, std::move(hook));
    }

    /// One shot. A gun that is disabled, or whose object is inactive or doomed, logs a warning and
    /// does not shoot (false); nor does any gun while the time scale is 0. When a hook takes the gun
    /// out of play, the kit's handling is skipped.
    bool fire();

protected:
    /// The kit's own part of a shot, after the game's hooks.
    virtual void handle_shot() = 0;

private:
    HookList<> shot_hooks_;
};

}  // namespace hero_city
