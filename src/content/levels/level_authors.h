// The twelve levels' own content. A level of its own kind has an author of its own, in its own file; the
// fighting levels and the rescue levels each share one author, which reads its level's plan.
#pragma once
#include <array>

#include "content/levels/level_scene.h"

namespace hero_city {

void author_level_01(LevelScene& scene);
void author_level_05(LevelScene& scene);
void author_level_06(LevelScene& scene);
void author_level_07(LevelScene& scene);
/// Levels 2, 3, 4, 9 and 11.
void author_combat_level(LevelScene& scene);
/// Levels 8, 10 and 12.
void author_rescue_level(LevelScene& scene);

using LevelAuthor = void (*)(LevelScene&);

/// Level n's author is element n − 1.
inline constexpr std::array<LevelAuthor, 12> kLevelAuthors = {
    author_level_01,     author_combat_level, author_combat_level, author_combat_level,
    author_level_05,     author_level_06,     author_level_07,     author_rescue_level,
    author_combat_level, author_rescue_level, author_combat_level, author_rescue_level,
};

}  // namespace hero_city
