// The five heroes as hero selection knows them (model tag, name), and which hero each level needs.
#pragma once
#include <string_view>

namespace hero_city {

/// Heroes are numbered 1 to kHeroCount, as GameManager::CurrentPlayer stores them.
inline constexpr int kHeroCount = 5;

/// The hero whose model carries `tag` ("One" to "Five", case-sensitive); 0 for any other tag.
int hero_for_model_tag(std::string_view tag);
/// The tag of hero 1 to 5's model ("One" ... "Five"); empty for any other number.
std::string_view hero_model_tag(int hero);
/// The name shown for hero 1 to 5 ("Iron Man" ... "SpiderGirl"); empty for any other number.
std::string_view hero_name(int hero);
/// The one hero that can play `level` (1 to 12); 0 for a level outside them, which no hero plays.
int required_hero(int level);

}  // namespace hero_city
