// Finding or building the actor templates under the scene's holder.
#include "content/actor_templates.h"

#include "content/enemy_prefabs.h"
#include "content/soldier_prefabs.h"

namespace hero_city {
namespace {

using Build = SceneObject& (*)(SceneBuilder&, SceneObject&);

// `build` must leave its object under `holder` with this same `name`. Otherwise the next call
// would not find it and would build another copy.
SceneObject& find_or_build(SceneBuilder& b, SceneObject& holder, const char* name, Build build) {
    if (SceneObject* found = holder.find_child(name)) return *found;
    return build(b, holder);
}

}  // namespace

// Braces evaluate from left to right, so missing templates are built in the order of the struct's
// fields.
ActorTemplates ActorTemplates::under(SceneBuilder& builder, SceneObject& holder) {
    return ActorTemplates{find_or_build(builder, holder, "Soldier", SoldierPrefabs::soldier),
                          find_or_build(builder, holder, "Brawler", EnemyPrefabs::brawler),
                          find_or_build(builder, holder, "Gunman", EnemyPrefabs::gunman)};
}

}  // namespace hero_city
