/*
 * Turns the layout text into a plan in one pass over its lines, then a closing step. Each line is
 * split into tokens and handed to the parser of its record, which checks the fields before it
 * stores anything. The city line has to come before the other records, because they are measured
 * against its grid. Rows of plots wait as text until the end, when they are turned south first;
 * only then can points inside buildings be found and dropped. Problems gather along the way and
 * are put in line order last.
 */
#include "content/city_layout_parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <set>
#include <system_error>

namespace hero_city {
namespace {

// A view into the caller's text, not a copy, so it is good only while that text lives. `quoted` is
// kept because the quotes themselves are cut off: without it "12" in quotes would pass for a
// number.
struct Token {
    std::string_view text;
    bool quoted = false;
};

// Good for one `parse` only: the line count, names and rows are never reset. It writes straight
// into the caller's result, which must outlive it.
class LineParser {
public:
    explicit LineParser(ParsedCityLayout& out) : out_(out), layout_(out.layout) {}

    void parse(std::string_view text) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find('\n', start);
            // Counted before the line is parsed, so the first line is 1. Text ending in a newline
            // gives one more, empty line, which holds no tokens and is passed over.
            ++line_;
            parse_line(
                text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        finish();
    }

private:
    void problem(std::string why) { problem_at(line_, std::move(why)); }
    void problem_at(int line, std::string why) { out_.problems.push_back({line, std::move(why)}); }

    bool tokenize(std::string_view line) {
        tokens_.clear();
        std::size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (c == '#') break;
            // Taking '\r' as a blank lets text with Windows line ends parse the same.
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
                continue;
            }
            if (c == '"') {
                // There is no escape for a quote, so a name cannot contain one. Blanks and '#'
                // between the quotes are kept as part of the name.
                const std::size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos) {
                    problem("a name's closing quote is missing");
                    return false;
                }
                tokens_.push_back({line.substr(i + 1, close - i - 1), true});
                i = close + 1;
                continue;
            }
            std::size_t j = i;
            // A '#' or a quote ends a bare word even without a blank before it: `12#wide` gives
            // the token `12` and the rest is a comment.
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' &&
                   line[j] != '#' && line[j] != '"')
                ++j;
            tokens_.push_back({line.substr(i, j - i), false});
            i = j;
        }
        return true;
    }

    // Reports its own problem, so callers just return on false. `value` is written only on
    // success.
    bool number(const Token& t, float& value) {
        const char* first = t.text.data();
        const char* last = first + t.text.size();
        float v = 0.0f;
        const auto [end, error] = std::from_chars(first, last, v);
        // `end != last` refuses trailing text such as `12m`, of which `from_chars` would read the
        // 12 and stop. The finite check is needed because `from_chars` also accepts `inf` and
        // `nan`.
        if (t.quoted || error != std::errc{} || end != last || !std::isfinite(v)) {
            problem("not a number: '" + std::string(t.text) + "'");
            return false;
        }
        value = v;
        return true;
    }

    // `3.5` is refused, since reading stops at the point; a number too large for an int comes back
    // as an error.
    bool whole_number(const Token& t, int& value) {
        const char* first = t.text.data();
        const char* last = first + t.text.size();
        int v = 0;
        const auto [end, error] = std::from_chars(first, last, v);
        if (t.quoted || error != std::errc{} || end != last) {
            problem("not a whole number: '" + std::string(t.text) + "'");
            return false;
        }
        value = v;
        return true;
    }

    // The count includes the record's own name, so a city line with its six values wants 7.
    // Callers index `tokens_` freely once this has passed.
    bool field_count(std::size_t wanted, const char* usage) {
        if (tokens_.size() == wanted) return true;
        problem(std::string(tokens_.size() < wanted ? "too few" : "too many") +
                " fields, expected: " + usage);
        return false;
    }

    /// A record placed in the city needs its plan. After a bad city line they are skipped unreported:
    /// that line's own problem says what to mend.
    bool city_known(std::string_view record) {
        if (city_line_ != 0) return true;
        if (!city_failed_) problem("'" + std::string(record) + "' before the city line");
        return false;
    }

    void parse_line(std::string_view line) {
        // An unclosed quote has been reported by `tokenize` already; a blank or comment line has
        // no tokens and is no problem.
        if (!tokenize(line) || tokens_.empty()) return;
        const Token& head = tokens_.front();
        if (head.quoted) return problem("a line starts with its record's name, not a quoted text");
        const std::string_view record = head.text;
        if (record == "city") return parse_city();
        if (record == "lots") return parse_lots();
        if (record == "sea") return parse_sea();
        if (record == "route") return parse_route();
        if (record == "cover") return parse_cover();
        if (record == "place") return parse_place();
        problem("unknown record '" + std::string(record) + "'");
    }

    void parse_city() {
        if (city_line_ != 0)
            return problem("a second city line (the first is line " + std::to_string(city_line_) + ")");
        // Set before the checks so that each early return below leaves it set, and cleared only
        // when the line is accepted. `city_line_` stays 0 meanwhile, so a later good city line is
        // still taken.
        city_failed_ = true;
        if (!field_count(7, "city <columns> <rows> <block> <street> <lots> <storey>")) return;
        // Filled apart from `layout_`, so a line that fails halfway leaves no half-read plan
        // behind.
        CityLayout plan;
        if (!whole_number(tokens_[1], plan.columns) || !whole_number(tokens_[2], plan.rows) ||
            !number(tokens_[3], plan.block) || !number(tokens_[4], plan.street) ||
            !whole_number(tokens_[5], plan.lots) || !number(tokens_[6], plan.storey))
            return;
        if (plan.columns < 1 || plan.rows < 1 || plan.columns > kMaxCityBlocks || plan.rows > kMaxCityBlocks)
            return problem("columns and rows must be 1 to " + std::to_string(kMaxCityBlocks));
        if (plan.lots < 1 || plan.lots > kMaxLotsPerSide)
            return problem("lots must be 1 to " + std::to_string(kMaxLotsPerSide));
        if (plan.street <= 0.0f || plan.storey <= 0.0f) return problem("street and storey must be above 0");
        // The alleys take 1 from each side of a plot, so a plot wider than 4 leaves a building
        // wider than 2. A block of 40 with 8 lots gives plots of 5 and passes; a block of 32 gives
        // exactly 4 and is refused.
        if (plan.block / static_cast<float>(plan.lots) <= 4.0f * CityLayout::kAlley)
            return problem("a block too small for its lots: each plot must be wider than " +
                           std::to_string(static_cast<int>(4.0f * CityLayout::kAlley)));
        city_line_ = line_;
        city_failed_ = false;
        // At the limits this is 2048 by 2048, about 4.2 million, which fits an int.
        const int plots = plan.plot_columns() * plan.plot_rows();
        plan.plots.reserve(static_cast<std::size_t>(plots));
        // Replaces the whole layout, which loses nothing: no other record is stored before a city
        // line is accepted.
        layout_ = std::move(plan);
    }

    void parse_lots() {
        if (!city_known("lots") || !field_count(2, "lots <one character per plot>")) return;
        // Refusing extra rows here keeps the row index in `finish` from going below 0.
        if (lots_rows_ == layout_.plot_rows())
            return problem("more lots lines than the city's " + std::to_string(layout_.plot_rows()) +
                           " rows");
        const std::string_view row = tokens_[1].text;
        const auto wanted = static_cast<std::size_t>(layout_.plot_columns());
        // `finish` reads one character per plot column from each stored row without checking
        // again, so the width must match exactly.
        if (row.size() != wanted)
            return problem("expected " + std::to_string(wanted) + " plots, found " +
                           std::to_string(row.size()));
        for (const char c : row) {
            const bool known = c == '.' || (c >= '1' && c <= '9') || (c >= 'a' && c <= 'i');
            if (!known) return problem(std::string("unknown plot '") + c + "' (use '.', 1-9 or a-i)");
        }
        // The text lists the northmost row first; the plan keeps the southmost first.
        lots_text_.push_back(std::string(row));
        ++lots_rows_;
    }

    void parse_sea() {
        if (!city_known("sea") || !field_count(3, "sea <north|south|east|west> <width>")) return;
        LayoutSea sea;
        const std::string_view side = tokens_[1].text;
        if (side == "north") {
            sea.side = SeaSide::North;
        } else if (side == "south") {
            sea.side = SeaSide::South;
        } else if (side == "east") {
            sea.side = SeaSide::East;
        } else if (side == "west") {
            sea.side = SeaSide::West;
        } else {
            return problem("unknown sea side '" + std::string(side) + "' (north, south, east or west)");
        }
        if (!number(tokens_[2], sea.width)) return;
        if (sea.width <= 0.0f) return problem("the sea's width must be above 0");
        // One sea a side, so this list never holds more than four.
        for (const LayoutSea& other : layout_.seas)
            if (other.side == sea.side)
                return problem("a second sea on the " + std::string(side) + " side (the first is line " +
                               std::to_string(other.line) + ")");
        sea.line = line_;
        layout_.seas.push_back(sea);
    }

    // Claims the name as well as checking it, so call it last: a record refused afterwards would
    // keep its name taken and block a good one later.
    bool unique_name(const Token& t) {
        if (t.text.empty()) {
            problem("an empty name");
            return false;
        }
        if (is_city_object_name(t.text)) {
            problem("the name \"" + std::string(t.text) + "\" belongs to the city's own objects");
            return false;
        }
        if (!names_.insert(std::string(t.text)).second) {
            problem("the name \"" + std::string(t.text) + "\" is already taken");
            return false;
        }
        return true;
    }

    void parse_route() {
        if (!city_known("route")) return;
        const char* usage = "route \"<name>\" <x> <z> <x> <z> ... (two points at least)";
        // The record, the name and the pairs make an even count: 6 tokens are two points, 8 are
        // three.
        if (tokens_.size() < 6 || tokens_.size() % 2 != 0) {
            problem(std::string("a route needs a name and whole x z pairs: ") + usage);
            return;
        }
        LayoutRoute route;
        for (std::size_t i = 2; i + 1 < tokens_.size(); i += 2) {
            Vec3 p;
            if (!number(tokens_[i], p.x) || !number(tokens_[i + 1], p.z)) return;
            route.points.push_back(p);
        }
        for (std::size_t i = 0; i < route.points.size(); ++i) {
            const Vec3 p = route.points[i];
            if (!layout_.on_street(p.x, p.z))
                return problem("route point " + std::to_string(i + 1) + " is off the streets");
            // Problems count from 1: leg 1 joins points 1 and 2. The previous point has passed the
            // street check by now.
            if (i > 0 && !same_street(route.points[i - 1], p))
                return problem("route leg " + std::to_string(i) +
                               " leaves its street (a leg runs along one street)");
        }
        if (!unique_name(tokens_[1])) return;
        route.name = std::string(tokens_[1].text);
        route.line = line_;
        layout_.routes.push_back(std::move(route));
    }

    /// Both ends on the carriageway of one street: then the straight leg between them is too.
    bool same_street(Vec3 a, Vec3 b) const {
        // The test for 0 or more matters: two points off the north-south streets both give -1,
        // which must not count as a match. With pitch 50 and street 10, (2, 0) to (51, 3) shares
        // row 0 and passes. (0, 20) to (20, 0) shares neither, so that route needs a point on the
        // crossing between them.
        const int column = layout_.street_column_at(a.x);
        if (column >= 0 && column == layout_.street_column_at(b.x)) return true;
        const int row = layout_.street_row_at(a.z);
        return row >= 0 && row == layout_.street_row_at(b.z);
    }

    // `first` is the index of the x token and z follows it; callers have checked the field count.
    bool point(std::size_t first, LayoutPoint& p) {
        if (!number(tokens_[first], p.x) || !number(tokens_[first + 1], p.z)) return false;
        if (!layout_.inside(p.x, p.z)) {
            problem("outside the city");
            return false;
        }
        p.line = line_;
        return true;
    }

    void parse_cover() {
        if (!city_known("cover") || !field_count(3, "cover <x> <z>")) return;
        LayoutPoint p;
        if (!point(1, p)) return;
        layout_.covers.push_back(p);
    }

    void parse_place() {
        if (!city_known("place") ||
            !field_count(5, "place <spawn|finish|pick|drop|patrol> \"<name>\" <x> <z>"))
            return;
        LayoutPoint p;
        const std::string_view kind = tokens_[1].text;
        if (kind == "spawn") {
            p.kind = PlaceKind::Spawn;
        } else if (kind == "finish") {
            p.kind = PlaceKind::Finish;
        } else if (kind == "pick") {
            p.kind = PlaceKind::Pick;
        } else if (kind == "drop") {
            p.kind = PlaceKind::Drop;
        } else if (kind == "patrol") {
            p.kind = PlaceKind::Patrol;
        } else {
            return problem("unknown kind of place '" + std::string(kind) + "'");
        }
        if (!point(3, p)) return;
        if (!unique_name(tokens_[2])) return;
        p.name = std::string(tokens_[2].text);
        layout_.places.push_back(std::move(p));
    }

    void finish() {
        if (city_line_ == 0) return problem_at(0, "no city line");
        if (lots_rows_ != layout_.plot_rows()) {
            // Only too few rows can get here. A missing line has no number of its own, so the city
            // line carries the problem.
            problem_at(city_line_, "expected " + std::to_string(layout_.plot_rows()) + " lots lines, found " +
                                       std::to_string(lots_rows_) + "; the missing plots are left open");
        }
        // Every plot starts open, so rows that were not given need no further handling.
        layout_.plots.assign(static_cast<std::size_t>(layout_.plot_columns() * layout_.plot_rows()), '.');
        for (int i = 0; i < lots_rows_; ++i) {
            // With three rows, the first text row goes to plan row 2 and the third to row 0. If
            // only two were given, plan row 0, the southmost, stays open.
            const int row = layout_.plot_rows() - 1 - i;
            const std::string& text = lots_text_[static_cast<std::size_t>(i)];
            for (int column = 0; column < layout_.plot_columns(); ++column)
                layout_.plots[static_cast<std::size_t>(row * layout_.plot_columns() + column)] =
                    text[static_cast<std::size_t>(column)];
        }
        // Must follow the copy above: `building_at` reads `plots`, and before it every point would
        // seem to stand in the open.
        drop_points_inside_buildings();
    }

    /// A building's plot is only known once every lots line is in. Soldiers walk to cover and patrol
    /// points and the rescued are carried on foot, so those stand on the ground: one inside a
    /// building is a bad line. Spawn and finish points there stand on its roof. Routes cannot cross a
    /// building: their legs keep to the streets.
    void drop_points_inside_buildings() {
        const auto grounded = [](const LayoutPoint& p) {
            return p.kind == PlaceKind::Patrol || p.kind == PlaceKind::Pick || p.kind == PlaceKind::Drop;
        };
        erase_inside(
            layout_.covers, [](const LayoutPoint&) { return true; }, "a cover point inside a building");
        erase_inside(layout_.places, grounded, "a place that must stand on the ground is inside a building");
    }

    // Keeps the order of the points that stay. A point in the alley around a building is outside
    // its footprint and is kept. The problem goes to the point's own line, not the last one read.
    template <class Pred>
    void erase_inside(std::vector<LayoutPoint>& points, Pred applies, const char* why) {
        std::vector<LayoutPoint> kept;
        kept.reserve(points.size());
        for (LayoutPoint& p : points) {
            BuildingFootprint inside;
            if (applies(p) && layout_.building_at(p.x, p.z, inside)) {
                problem_at(p.line, why);
                continue;
            }
            kept.push_back(std::move(p));
        }
        points = std::move(kept);
    }

    ParsedCityLayout& out_;
    CityLayout& layout_;
    std::vector<Token> tokens_;
    std::vector<std::string> lots_text_;
    // Filled by routes and places alike, so a place cannot take a route's name.
    std::set<std::string, std::less<>> names_;
    int line_ = 0;
    int city_line_ = 0;
    int lots_rows_ = 0;
    bool city_failed_ = false;
};

}  // namespace

ParsedCityLayout parse_city_layout(std::string_view text) {
    ParsedCityLayout out;
    LineParser(out).parse(text);
    // The closing step reports problems for earlier lines after later ones. A stable sort puts
    // them in place and keeps problems of one line in the order they were found.
    std::stable_sort(out.problems.begin(), out.problems.end(),
                     [](const LayoutProblem& a, const LayoutProblem& b) { return a.line < b.line; });
    return out;
}

}  // namespace hero_city
