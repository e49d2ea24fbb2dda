// The city as data: its street grid, the plots of its blocks, its sea edges, car routes, cover and
// named places, with the questions the builder and the checks ask of it (is this on a street, what
// stands here).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace hero_city {

enum class SeaSide { North, South, East, West };

enum class PlaceKind { Spawn, Finish, Pick, Drop, Patrol };

/// Water beyond one edge of the city: what the hero must not walk or fall into.
struct LayoutSea {
    SeaSide side = SeaSide::South;
    float width = 0.0f;  ///< world units out from the city's edge
    int line = 0;        ///< where the layout text gave it, from 1
};

/// A car's road, in order; every leg runs along one street.
struct LayoutRoute {
    std::string name;
    std::vector<Vec3> points;  ///< world units, on the ground (y 0)
    int line = 0;
};

/// A point that level content refers to by its name, or a cover point (no name).
struct LayoutPoint {
    PlaceKind kind = PlaceKind::Spawn;
    std::string name;
    float x = 0.0f;
    float z = 0.0f;
    int line = 0;
};

/// Names the builder gives the city's own objects.
inline constexpr const char* kCityRootName = "City";
inline constexpr const char* kGroundName = "Ground";
inline constexpr const char* kBlockName = "Block";
inline constexpr const char* kBuildingName = "Building";
inline constexpr const char* kStreetsName = "Streets";
inline constexpr const char* kCoverGroupName = "Cover Points";
inline constexpr const char* kCoverPointName = "Cover Point";
inline constexpr const char* kRoutesName = "Routes";
/// "Sea North", "Sea South", "Sea East", "Sea West".
const char* sea_object_name(SeaSide side);
/// "Spawn Points", "Finish Points", "Pick Up Points", "Drop Points", "Patrol Points".
const char* place_group_name(PlaceKind kind);
/// One of the names above: a place or route named so would be found in its stead by level content.
bool is_city_object_name(std::string_view name);

/// The ground plan of one building: world units.
struct BuildingFootprint {
    float min_x = 0.0f;
    float max_x = 0.0f;
    float min_z = 0.0f;
    float max_z = 0.0f;
    float height = 0.0f;  ///< its roof's height above the ground
    bool climbable = false;
};

/// Plots are counted from the south-west: plot column 0 is the westmost, plot row 0 the southmost.
class CityLayout {
public:
    /// Gap kept between neighbouring buildings of one block, world units on each side of a plot.
    static constexpr float kAlley = 1.0f;

    int columns = 0;      ///< blocks west to east
    int rows = 0;         ///< blocks south to north
    float block = 0.0f;   ///< side of a block, world units
    float street = 0.0f;  ///< width of a street, world units
    int lots = 0;         ///< plots along each side of a block
    float storey = 0.0f;  ///< height of one storey, world units
    /// One character per plot, row by row from the south: '.' open, '1'-'9' storeys, 'a'-'i' the
    /// same storeys climbable.
    std::vector<char> plots;
    std::vector<LayoutSea> seas;
    std::vector<LayoutRoute> routes;
    std::vector<LayoutPoint> covers;  ///< `name` and `kind` unused
    std::vector<LayoutPoint> places;

    /// World units from one street's centre line to the next.
    float pitch() const { return block + street; }
    int plot_columns() const { return columns * lots; }
    int plot_rows() const { return rows * lots; }
    float plot_size() const { return lots > 0 ? block / static_cast<float>(lots) : 0.0f; }
    /// The city's outer edges: the outer kerbs of the outermost streets.
    float min_x() const { return -street / 2.0f; }
    float max_x() const { return static_cast<float>(columns) * pitch() + street / 2.0f; }
    float min_z() const { return min_x(); }
    float max_z() const { return static_cast<float>(rows) * pitch() + street / 2.0f; }
    /// Centre line of north-south street `i` (0..columns) or east-west street `k` (0..rows).
    float street_x(int i) const { return static_cast<float>(i) * pitch(); }
    float street_z(int k) const { return static_cast<float>(k) * pitch(); }

    bool inside(float x, float z) const {
        return x >= min_x() && x <= max_x() && z >= min_z() && z <= max_z();
    }
    /// On the carriageway of a street, kerbs included.
    bool on_street(float x, float z) const;
    /// The north-south street whose carriageway holds `x`; -1 when none.
    int street_column_at(float x) const;
    /// The east-west street whose carriageway holds `z`; -1 when none.
    int street_row_at(float z) const;
    /// The building whose ground plan holds (x, z); false on streets, alleys and open plots.
    bool building_at(float x, float z, BuildingFootprint& footprint) const;
    /// The plot's character; '.' outside the plan.
    char plot(int column, int row) const;
    /// The building on a plot; false for an open plot or one outside the plan.
    bool building_on(int column, int row, BuildingFootprint& footprint) const;
};

}  // namespace hero_city
