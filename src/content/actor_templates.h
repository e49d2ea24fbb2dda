// The scene's one copy of each actor template (soldier, brawler, gunman), built under the scene's
// template holder the first time a level asks for it, so every level that fights copies the same.
#pragma once
#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"

namespace hero_city {

/// Templates found under `holder` by name ("Soldier", "Brawler", "Gunman"), or built there by
/// `SoldierPrefabs` and `EnemyPrefabs` when missing. The holder must stay inactive.
struct ActorTemplates {
    SceneObject& soldier;
    SceneObject& brawler;
    SceneObject& gunman;

    static ActorTemplates under(SceneBuilder& builder, SceneObject& holder);
};

}  // namespace hero_city
