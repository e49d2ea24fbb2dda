// A strike's damage handed to the hit box or the health of what it struck.
#include "kits/character/strike_damage.h"

#include "platform/core/scene_object.h"
#include "platform/kits/character_health.h"
#include "platform/kits/hit_box.h"

namespace hero_city {

const SceneObject& top_of(const SceneObject& o) {
    const SceneObject* top = &o;
    while (top->parent() != nullptr)
        top = top->parent();
    return *top;
}

void strike_damage(const SceneObject& striker, SceneObject& struck, float damage) {
    const SceneObject& own = top_of(striker);
    if (&struck == &own || struck.is_descendant_of(own)) return;
    // A character's own health first: a soldier-kit unit riding with the hero has hit boxes for the
    // soldiers' shots, but what this kit's guns and fists do to him goes to his character.
    if (CharacterHealth* health = struck.get_component_in_parent<CharacterHealth>()) {
        if (!health->dead()) health->change_health(health->health() - damage);
        return;
    }
    if (HitBox* box = struck.get_component<HitBox>()) box->hit(damage);
}

}  // namespace hero_city
