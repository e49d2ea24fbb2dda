// Hero tags, names and the level pairing.
#include "frontend/hero_roster.h"

#include <array>

namespace hero_city {

namespace {

// Answers hero and level lookups from two constant tables. Heroes and levels count from 1 while
// the arrays count from 0, so the lookups shift by one, and unknown input gives 0 or an empty
// view.
struct HeroEntry {
    std::string_view model_tag;
    std::string_view name;
};

// The order is the hero numbering that kHeroOfLevel refers to, so moving an entry renumbers
// heroes.
constexpr std::array<HeroEntry, kHeroCount> kHeroes = {{
    {"One", "Iron Man"},
    {"Two", "Nanja Fighter"},
    {"Three", "SuperMan"},
    {"Four", "SpiderMan"},
    {"Five", "SpiderGirl"},
}};

/// Element level - 1.
constexpr std::array<int, 12> kHeroOfLevel = {1, 2, 3, 3, 1, 1, 1, 1, 2, 4, 3, 5};

}  // namespace

int hero_for_model_tag(std::string_view tag) {
    for (std::size_t i = 0; i < kHeroes.size(); ++i)
        if (kHeroes[i].model_tag == tag) return static_cast<int>(i) + 1;
    return 0;
}

std::string_view hero_model_tag(int hero) {
    if (hero < 1 || hero > kHeroCount) return {};
    return kHeroes[static_cast<std::size_t>(hero - 1)].model_tag;
}

std::string_view hero_name(int hero) {
    if (hero < 1 || hero > kHeroCount) return {};
    return kHeroes[static_cast<std::size_t>(hero - 1)].name;
}

int required_hero(int level) {
    // Level 10 reads index 9 and gives hero 4; levels 0 and 13 return here before indexing.
    if (level < 1 || level > static_cast<int>(kHeroOfLevel.size())) return 0;
    return kHeroOfLevel[static_cast<std::size_t>(level - 1)];
}

}  // namespace hero_city
