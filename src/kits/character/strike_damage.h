// What a character's gun shot or melee blow does to what it strikes: a character takes it through its
// character health, a soldier through the hit box struck, and the striker's own parts never.
#pragma once

namespace hero_city {

class SceneObject;

/// The topmost ancestor of `o` (itself when it has no parent): the whole of the character it is part of.
const SceneObject& top_of(const SceneObject& o);

/// `damage` hit points to what `struck` belongs to: the `CharacterHealth` on it or its nearest
/// ancestor loses them while alive, even where a part of that character is a hit box; anything else
/// takes them through its `HitBox` when it has one. Nothing when `struck` is part of `striker`'s own
/// character (under the same topmost ancestor).
void strike_damage(const SceneObject& striker, SceneObject& struck, float damage);

}  // namespace hero_city
