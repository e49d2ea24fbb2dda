// Reading the city's layout text: good records, and every bad line named with its number and why.
#include "content/city_layout_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hero_city {
namespace {

// Two blocks by one, two plots a side: streets at x 0, 30, 60 and z 0, 30; block 20, street 10.
constexpr const char* kSmallCity =
    "# a test town\n"
    "city 2 1 20 10 2 3\n"
    "lots 1.a2\n"
    "lots 3b..   # the southern row\n"
    "sea south 15\n"
    "route \"Main Street\" 0 0 60 0 60 30\n"
    "cover 30 15\n"
    "place spawn \"Start\" 15 0\n"
    "place finish \"Roof\" 10 10\n"
    "place patrol \"Corner\" 60 30\n";

TEST(CityLayoutParser, ReadsEveryRecordOfAGoodLayout) {
    const ParsedCityLayout parsed = parse_city_layout(kSmallCity);
    // The message is only evaluated when the check fails, so front() is never called on the empty
    // problem list of a good layout.
    ASSERT_TRUE(parsed.ok()) << parsed.problems.front().line << ": " << parsed.problems.front().why;
    const CityLayout& c = parsed.layout;
    EXPECT_EQ(c.columns, 2);
    EXPECT_EQ(c.rows, 1);
    EXPECT_FLOAT_EQ(c.block, 20.0f);
    EXPECT_FLOAT_EQ(c.street, 10.0f);
    EXPECT_EQ(c.lots, 2);
    EXPECT_FLOAT_EQ(c.storey, 3.0f);
    // The text lists the north row first; the plan keeps the south row first.
    EXPECT_EQ(std::string(c.plots.begin(), c.plots.end()), "3b..1.a2");
    ASSERT_EQ(c.seas.size(), 1u);
    EXPECT_EQ(c.seas[0].side, SeaSide::South);
    EXPECT_FLOAT_EQ(c.seas[0].width, 15.0f);
    ASSERT_EQ(c.routes.size(), 1u);
    EXPECT_EQ(c.routes[0].name, "Main Street");
    // Numbers are read as x z pairs and y is filled in as 0.
    EXPECT_EQ(c.routes[0].points, (std::vector<Vec3>{{0, 0, 0}, {60, 0, 0}, {60, 0, 30}}));
    EXPECT_EQ(c.routes[0].line, 6);
    ASSERT_EQ(c.covers.size(), 1u);
    EXPECT_FLOAT_EQ(c.covers[0].z, 15.0f);
    ASSERT_EQ(c.places.size(), 3u);
    EXPECT_EQ(c.places[0].kind, PlaceKind::Spawn);
    EXPECT_EQ(c.places[0].name, "Start");
    // This finish stands at (10, 10), over the '3' building, and is accepted: a finish may be on a
    // roof, whereas a patrol point inside a building is refused in the bad-line cases.
    EXPECT_EQ(c.places[1].kind, PlaceKind::Finish);
    EXPECT_EQ(c.places[2].kind, PlaceKind::Patrol);
    EXPECT_EQ(c.places[2].line, 10);
}

TEST(CityLayoutParser, ReportsEachBadLineWithItsNumberAndWhyAndKeepsTheRest) {
    struct BadLine {
        const char* line;  // appended to the small city as its line 11
        const char* why;
    };
    // Each line has one fault that only one check can catch. "Across" runs between two real
    // crossings, so its points pass and only the diagonal leg fails; "lots 1111" has the right
    // four plots but is a third row; "1e99" is well written but too large for a float. Names are
    // checked against both the layout's own and those the builder gives its objects.
    const BadLine cases[] = {
        {"tower 3 4", "unknown record 'tower'"},
        {"city 2 2 20 10 2 3", "a second city line (the first is line 2)"},
        {"lots 1111", "more lots lines than the city's 2 rows"},
        {"sea east", "too few fields, expected: sea <north|south|east|west> <width>"},
        {"sea up 10", "unknown sea side 'up' (north, south, east or west)"},
        {"sea east -4", "the sea's width must be above 0"},
        {"sea south 10", "a second sea on the south side (the first is line 5)"},
        {"sea east 1e99", "not a number: '1e99'"},
        {"sea east nan", "not a number: 'nan'"},
        {"route \"Short\" 0 0",
         "a route needs a name and whole x z pairs: route \"<name>\" <x> <z> <x> <z> ... "
         "(two points at least)"},
        {"route \"Odd\" 0 0 30 0 30",
         "a route needs a name and whole x z pairs: route \"<name>\" <x> <z> <x> <z> "
         "... (two points at least)"},
        {"route \"Park\" 0 0 15 15", "route point 2 is off the streets"},
        {"route \"Across\" 0 0 30 30", "route leg 1 leaves its street (a leg runs along one street)"},
        {"route \"Out\" 0 0 0 -40", "route point 2 is off the streets"},
        {"route \"Main Street\" 0 30 60 30", "the name \"Main Street\" is already taken"},
        {"route \"Edge\" 0 x 30 0", "not a number: 'x'"},
        {"cover 30", "too few fields, expected: cover <x> <z>"},
        {"cover 500 0", "outside the city"},
        {"cover 10 10", "a cover point inside a building"},
        {"place hideout \"Den\" 0 0", "unknown kind of place 'hideout'"},
        {"place spawn \"Start\" 30 0", "the name \"Start\" is already taken"},
        {"place spawn \"\" 30 0", "an empty name"},
        {"place spawn \"Ground\" 30 0", "the name \"Ground\" belongs to the city's own objects"},
        {"route \"Streets\" 0 30 60 30", "the name \"Streets\" belongs to the city's own objects"},
        {"place spawn Start2 30",
         "too few fields, expected: place <spawn|finish|pick|drop|patrol> \"<name>\" <x> <z>"},
        {"place patrol \"Inside\" 40 20", "a place that must stand on the ground is inside a building"},
        {"place drop \"Unclosed 1 2", "a name's closing quote is missing"},
        {"\"Start\" 1 2", "a line starts with its record's name, not a quoted text"},
    };
    // The same town without the bad line, parsed once as the yardstick for what must survive.
    const ParsedCityLayout good = parse_city_layout(kSmallCity);
    ASSERT_TRUE(good.ok());
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedCityLayout parsed = parse_city_layout(std::string(kSmallCity) + c.line + "\n");
        // The whole list is compared, so a bad line must give exactly one problem, with no
        // follow-on complaints about it or the good lines above.
        EXPECT_EQ(parsed.problems, (std::vector<LayoutProblem>{{11, c.why}}));
        // The bad line is left out and the rest of the city still stands.
        EXPECT_EQ(parsed.layout.plots, good.layout.plots);
        // A bad line that was reported but still stored would show here as one entry too many.
        EXPECT_EQ(parsed.layout.seas.size(), good.layout.seas.size());
        EXPECT_EQ(parsed.layout.routes.size(), good.layout.routes.size());
        EXPECT_EQ(parsed.layout.covers.size(), good.layout.covers.size());
        EXPECT_EQ(parsed.layout.places.size(), good.layout.places.size());
    }
}

TEST(CityLayoutParser, ReportsABadPlanAndSkipsWhatDependsOnIt) {
    struct BadPlan {
        const char* text;
        std::vector<LayoutProblem> problems;
    };
    // A refused city line counts as none, and the records after it bring no complaints of their
    // own: in the "city 0 1" case the lots and place lines are passed over in silence. A lots line
    // that comes too early or is faulty does not count as a row either, which is why "lots z"
    // gives both its own problem and "found 0". Five lots in a block of 20 are 4 wide each, just
    // failing "wider than 4".
    const BadPlan cases[] = {
        {"", {{0, "no city line"}}},
        {"# only a comment\n\n", {{0, "no city line"}}},
        {"lots 11\ncity 1 1 20 10 1 3\nlots 1\n", {{1, "'lots' before the city line"}}},
        {"city 1 1 20 10 1\n",
         {{1, "too few fields, expected: city <columns> <rows> <block> <street> <lots> <storey>"},
          {0, "no city line"}}},
        {"city 0 1 20 10 1 3\nlots 1\nplace spawn \"A\" 0 0\n",
         {{1, "columns and rows must be 1 to 256"}, {0, "no city line"}}},
        {"city 100000 100000 20 10 8 3\n", {{1, "columns and rows must be 1 to 256"}, {0, "no city line"}}},
        {"city 1 1 20 10 9 3\n", {{1, "lots must be 1 to 8"}, {0, "no city line"}}},
        {"city 1 1 20 10 5 3\n",
         {{1, "a block too small for its lots: each plot must be wider than 4"}, {0, "no city line"}}},
        {"city 1 1 20 0 1 3\n", {{1, "street and storey must be above 0"}, {0, "no city line"}}},
        {"city 1.5 1 20 10 1 3\n", {{1, "not a whole number: '1.5'"}, {0, "no city line"}}},
        {"city 1 1 20 10 1 3\nlots 1\nlots 1\n", {{3, "more lots lines than the city's 1 rows"}}},
        {"city 2 1 20 10 1 3\n", {{1, "expected 1 lots lines, found 0; the missing plots are left open"}}},
        {"city 2 1 20 10 1 3\nlots 1\n",
         {{1, "expected 1 lots lines, found 0; the missing plots are left open"},
          {2, "expected 2 plots, found 1"}}},
        {"city 1 1 20 10 1 3\nlots z\n",
         {{1, "expected 1 lots lines, found 0; the missing plots are left open"},
          {2, "unknown plot 'z' (use '.', 1-9 or a-i)"}}},
    };
    for (const BadPlan& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedCityLayout parsed = parse_city_layout(c.text);
        std::vector<LayoutProblem> sorted = c.problems;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const LayoutProblem& a, const LayoutProblem& b) { return a.line < b.line; });
        EXPECT_EQ(parsed.problems, sorted);
        EXPECT_FALSE(parsed.ok());
    }
}

TEST(CityLayoutParser, AMissingLotsRowLeavesItsPlotsOpenSoNoPointIsLostToAGuess) {
    // Only the north row is given: the south row stays open, so a cover point there still stands.
    const ParsedCityLayout parsed = parse_city_layout("city 1 1 20 10 2 3\nlots 11\ncover 10 10\n");
    EXPECT_EQ(
        parsed.problems,
        (std::vector<LayoutProblem>{{1, "expected 2 lots lines, found 1; the missing plots are left open"}}));
    // Rows fill from the north as they are read, and the plan holds the south row first, so the
    // open plots come out in front.
    EXPECT_EQ(std::string(parsed.layout.plots.begin(), parsed.layout.plots.end()), "..11");
    EXPECT_EQ(parsed.layout.covers.size(), 1u);
}

TEST(CityLayoutParser, WindowsLineEndsTabsAndCommentsAreReadAsPlainText) {
    // The tab has to separate fields as a space does, and the carriage return must not stick to
    // the last one, or the storey "3" would fail as a number.
    const ParsedCityLayout parsed = parse_city_layout(
        "city\t1 1 20 10 1 3\r\nlots 2 # a two-storey block\r\nplace spawn \"A # B\" 0 0\r\n");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.layout.plots, std::vector<char>{'2'});
    ASSERT_EQ(parsed.layout.places.size(), 1u);
    EXPECT_EQ(parsed.layout.places[0].name, "A # B") << "a '#' inside a name is part of it";
}

TEST(CityLayoutParser, NeverFailsOnBytesThatAreNoText) {
    // Two good lines come first, so that there is a plan for the junk to spoil.
    std::string junk = "city 1 1 20 10 1 3\nlots 1\n";
    // Every byte value once, among them the zero byte, the line feed, the quote and the '#', so
    // the junk breaks into lines and opens quotes at odd places.
    for (int c = 0; c < 256; ++c)
        junk.push_back(static_cast<char>(c));
    // Adds a line holding a lone quote and one that starts with bytes that are not valid UTF-8 and
    // ends in an unclosed quote.
    junk += "\n\"\n\xff\xfe route \"\n";
    const ParsedCityLayout parsed = parse_city_layout(junk);
    EXPECT_FALSE(parsed.ok());
    // The junk may only add problems: the one plot read before it must be unchanged, with no
    // further row taken from the bytes.
    EXPECT_EQ(parsed.layout.plots, std::vector<char>{'1'});
}

}  // namespace
}  // namespace hero_city
