// Fuzzes the city layout reader: any text reads without a crash, every problem names a line of the
// text and says why, and whatever it kept obeys the rules a good layout does, so the builder can trust it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/city_layout_parser.h"

#include "fuzz_run.h"

namespace {

using namespace hero_city;

void check(bool ok, const char* what) { fuzz::check(ok, "fuzz_city_layout", what); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedCityLayout parsed = parse_city_layout(text);
    std::size_t lines = 1;
    for (const char c : text)
        lines += c == '\n' ? 1u : 0u;
    for (const LayoutProblem& p : parsed.problems) {
        check(p.line >= 0 && static_cast<std::size_t>(p.line) <= lines, "a problem names a line of the text");
        check(!p.why.empty(), "a problem says why");
    }
    const CityLayout& c = parsed.layout;
    if (c.columns == 0) return 0;  // no good city line: nothing else may have been kept
    check(c.columns <= kMaxCityBlocks && c.rows <= kMaxCityBlocks && c.lots <= kMaxLotsPerSide,
          "the plan is bounded");
    check(c.plots.size() == static_cast<std::size_t>(c.plot_columns() * c.plot_rows()),
          "every plot is known");
    for (const LayoutRoute& r : c.routes) {
        check(r.points.size() >= 2, "a route has two points");
        for (const Vec3& p : r.points)
            check(c.on_street(p.x, p.z), "a route keeps to the streets");
    }
    for (const LayoutPoint& p : c.covers) {
        BuildingFootprint f;
        check(c.inside(p.x, p.z) && !c.building_at(p.x, p.z, f), "a cover point stands in the open");
    }
    for (const LayoutPoint& p : c.places)
        check(c.inside(p.x, p.z) && !p.name.empty(), "a place is named and inside");
    return 0;
}
