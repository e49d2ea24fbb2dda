// The twelve levels' own content, one author per level, each in its own file.
#pragma once
#include <array>

#include "content/levels/level_scene.h"

namespace hero_city {

void author_level_01(LevelScene& scene);
void author_level_02(LevelScene& scene);
void author_level_03(LevelScene& scene);
void author_level_04(LevelScene& scene);
void author_level_05(LevelScene& scene);
void author_level_06(LevelScene& scene);
void author_level_07(LevelScene& scene);
void author_level_08(LevelScene& scene);
void author_level_09(LevelScene& scene);
void author_level_10(LevelScene& scene);
void author_level_11(LevelScene& scene);
void author_level_12(LevelScene& scene);

using LevelAuthor = void (*)(LevelScene&);

/// Level n's author is element n − 1.
inline constexpr std::array<LevelAuthor, 12> kLevelAuthors = {
    author_level_01, author_level_02, author_level_03, author_level_04, author_level_05, author_level_06,
    author_level_07, author_level_08, author_level_09, author_level_10, author_level_11, author_level_12,
};

}  // namespace hero_city
