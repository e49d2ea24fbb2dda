// Reads the city's layout text: one record a line, every bad line reported with its number and why.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/city_layout.h"

namespace hero_city {

/// One thing wrong with the layout text. `line` counts from 1; 0 is the text as a whole.
struct LayoutProblem {
    int line = 0;
    std::string why;

    friend bool operator==(const LayoutProblem&, const LayoutProblem&) = default;
};

/// What the text gave: every good record, and a problem for each bad one (a bad record is left out,
/// so the rest of the city still stands).
struct ParsedCityLayout {
    CityLayout layout;
    std::vector<LayoutProblem> problems;

    bool ok() const { return problems.empty(); }
};

/// Largest plan accepted, so that a bad number cannot ask for a city that does not fit in memory.
inline constexpr int kMaxCityBlocks = 256;
inline constexpr int kMaxLotsPerSide = 8;

/// Never throws; anything after a '#' (outside a quoted name) is a comment. Routes and places share
/// one set of names, none of them a name the builder gives its own objects, since level content
/// finds them by name.
ParsedCityLayout parse_city_layout(std::string_view text);

}  // namespace hero_city
