// What a hero's gun shot or melee blow does to what it strikes: a soldier takes it through the hit
// box struck, anyone else through its character health, and the striker's own parts never.
#pragma once

namespace hero_city {

class SceneObject;

/// The topmost ancestor of `o` (itself when it has no parent): the whole of the character it is part of.
const SceneObject& top_of(const SceneObject& o);

/// `damage` hit points to what `struck` belongs to: its `HitBox` takes them when it has one, else
/// the `CharacterHealth` on it or its nearest ancestor loses them while alive. Nothing when `struck`
/// is part of `striker`'s own character (under the same topmost ancestor).
void strike_damage(const SceneObject& striker, SceneObject& struck, float damage);

}  // namespace hero_city
