/*
 * Answers where a world position falls in the city by arithmetic on a regular grid, without
 * searching any list. Street centre lines lie at multiples of the pitch from 0, and the blocks
 * between them are cut into equal plots. A position becomes a street or plot index first; the
 * plot's character then decides whether a building stands there and how tall it is. Nothing is
 * cached, so each answer follows the layout's fields as they are at the call.
 */
#include "content/city_layout.h"

#include <cmath>

namespace hero_city {
namespace {

/// Which of `count` + 1 street centre lines, `pitch` apart from 0, has `v` on its carriageway.
int street_at(float v, int count, float pitch, float street) {
    if (pitch <= 0.0f) return -1;
    const int nearest = static_cast<int>(std::lround(v / pitch));
    if (nearest < 0 || nearest > count) return -1;
    return std::fabs(v - static_cast<float>(nearest) * pitch) <= street / 2.0f ? nearest : -1;
}

/// The plot index along one axis whose span holds `v`, or -1 on a street or outside.
int plot_at(float v, int blocks, int lots, float pitch, float street, float plot) {
    // Measured from the first block's near kerb. With pitch 50, street 10 and four plots of 10, 67
    // becomes 62: block 1, 12 into it, lot 1, so plot 5.
    const float from_first_kerb = v - street / 2.0f;
    if (from_first_kerb < 0.0f || pitch <= 0.0f) return -1;
    const int block = static_cast<int>(std::floor(from_first_kerb / pitch));
    if (block >= blocks) return -1;
    const float into_block = from_first_kerb - static_cast<float>(block) * pitch;
    const int lot = static_cast<int>(std::floor(into_block / plot));
    // The street after a block belongs to the same pitch, so a position on it gives a lot past the
    // last one and is refused here.
    if (lot < 0 || lot >= lots) return -1;
    return block * lots + lot;
}

}  // namespace

const char* sea_object_name(SeaSide side) {
    switch (side) {
        case SeaSide::North:
            return "Sea North";
        case SeaSide::South:
            return "Sea South";
        case SeaSide::East:
            return "Sea East";
        case SeaSide::West:
            return "Sea West";
    }
    return "Sea";
}

const char* place_group_name(PlaceKind kind) {
    switch (kind) {
        case PlaceKind::Spawn:
            return "Spawn Points";
        case PlaceKind::Finish:
            return "Finish Points";
        case PlaceKind::Pick:
            return "Pick Up Points";
        case PlaceKind::Drop:
            return "Drop Points";
        case PlaceKind::Patrol:
            return "Patrol Points";
    }
    return "Places";
}

bool is_city_object_name(std::string_view name) {
    for (const char* own : {kCityRootName, kGroundName, kBlockName, kBuildingName, kStreetsName,
                            kCoverGroupName, kCoverPointName, kRoutesName})
        if (name == own) return true;
    for (const SeaSide side : {SeaSide::North, SeaSide::South, SeaSide::East, SeaSide::West})
        if (name == sea_object_name(side)) return true;
    for (const PlaceKind kind :
         {PlaceKind::Spawn, PlaceKind::Finish, PlaceKind::Pick, PlaceKind::Drop, PlaceKind::Patrol})
        if (name == place_group_name(kind)) return true;
    return false;
}

int CityLayout::street_column_at(float x) const { return street_at(x, columns, pitch(), street); }
int CityLayout::street_row_at(float z) const { return street_at(z, rows, pitch(), street); }

// Each street test looks at one axis only, so without the bounds check a point far outside the
// city but in line with a street would count.
bool CityLayout::on_street(float x, float z) const {
    if (!inside(x, z)) return false;
    return street_column_at(x) >= 0 || street_row_at(z) >= 0;
}

char CityLayout::plot(int column, int row) const {
    if (column < 0 || row < 0 || column >= plot_columns() || row >= plot_rows()) return '.';
    const auto at = static_cast<std::size_t>(row) * static_cast<std::size_t>(plot_columns()) +
                    static_cast<std::size_t>(column);
    // The parser asks for buildings only after filling `plots`; until then the vector is empty and
    // each plot reads as open.
    return at < plots.size() ? plots[at] : '.';
}

bool CityLayout::building_on(int column, int row, BuildingFootprint& footprint) const {
    const char c = plot(column, row);
    int storeys = 0;
    bool climbable = false;
    if (c >= '1' && c <= '9') {
        storeys = c - '0';
    } else if (c >= 'a' && c <= 'i') {
        storeys = c - 'a' + 1;
        climbable = true;
    } else {
        return false;
    }
    // Never reached with `lots` 0, since `plot` then answers '.'. With the numbers above, index 5
    // starts at 5 + 50 + 10 = 65, and the alleys leave a building from 66 to 74.
    const auto span_start = [this](int index) {
        const int block_index = index / lots;
        return street / 2.0f + static_cast<float>(block_index) * pitch() +
               static_cast<float>(index % lots) * plot_size();
    };
    footprint.min_x = span_start(column) + kAlley;
    footprint.max_x = span_start(column) + plot_size() - kAlley;
    footprint.min_z = span_start(row) + kAlley;
    footprint.max_z = span_start(row) + plot_size() - kAlley;
    footprint.height = static_cast<float>(storeys) * storey;
    footprint.climbable = climbable;
    return true;
}

bool CityLayout::building_at(float x, float z, BuildingFootprint& footprint) const {
    // Keeps `plot_at` from dividing by a zero plot size.
    if (plot_size() <= 0.0f) return false;
    const int column = plot_at(x, columns, lots, pitch(), street, plot_size());
    const int row = plot_at(z, rows, lots, pitch(), street, plot_size());
    if (column < 0 || row < 0) return false;
    BuildingFootprint found;
    if (!building_on(column, row, found)) return false;
    if (x < found.min_x || x > found.max_x || z < found.min_z || z > found.max_z) return false;
    // The caller's footprint is written only on success; a miss in the alley leaves it untouched.
    footprint = found;
    return true;
}

}  // namespace hero_city
