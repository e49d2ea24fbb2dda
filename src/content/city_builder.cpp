/*
 * Turns a city layout into a tree of scene objects under one root. `build` makes the root and
 * passes it to each step, and a step reads the layout and hangs its own objects below the root.
 * Ground, buildings and seas become box colliders through one shared helper, while streets become
 * a graph of crossings and the remaining points become bare or route-carrying objects. Street
 * level is y = 0 throughout, and the steps share nothing but the builder, the layout and the root.
 */
#include "content/city_builder.h"

#include <cstddef>

#include "content/city_route.h"
#include "kits/soldier/nav_graph.h"
#include "platform/physics/collider.h"
#include "platform/ui/ground_patch.h"

namespace hero_city {
namespace {

/// The ground under (x, z), or the roof of the building standing there.
Vec3 standing_point(const CityLayout& layout, float x, float z) {
    // Read only when `building_at` reports a building, so a point on open ground gets y = 0, and
    // one over a building 12 high gets y = 12.
    BuildingFootprint roof;
    const float y = layout.building_at(x, z, roof) ? roof.height : 0.0f;
    return Vec3{x, y, z};
}

}  // namespace

SceneObject& CityBuilder::build(const CityLayout& layout) {
    SceneObject& city = builder_.object(kCityRootName);
    build_ground(layout, city);
    build_blocks(layout, city);
    build_seas(layout, city);
    build_streets(layout, city);
    build_covers(layout, city);
    build_routes(layout, city);
    build_places(layout, city);
    return city;
}

// `centre` is the middle of the box and `size` its full extent, not half of it. The collider is
// returned so that the caller can make it a trigger or tag its object.
Collider& CityBuilder::box(const char* name, SceneObject& parent, Vec3 centre, Vec3 size) {
    SceneObject& o = builder_.object(name, &parent);
    o.set_position(centre);
    Collider& c = o.add_component<Collider>();
    c.size = size;
    return c;
}

void CityBuilder::build_ground(const CityLayout& layout, SceneObject& city) {
    // The box is sunk by half its thickness so that its top face lies at y = 0. With x from -50 to
    // 150, the width is 200 and the centre -50 + 100 = 50.
    const float width = layout.max_x() - layout.min_x();
    const float depth = layout.max_z() - layout.min_z();
    box(kGroundName, city,
        Vec3{layout.min_x() + width / 2.0f, -kGroundThickness / 2.0f, layout.min_z() + depth / 2.0f},
        Vec3{width, kGroundThickness, depth});
}

void CityBuilder::build_blocks(const CityLayout& layout, SceneObject& city) {
    const float half_block = layout.block / 2.0f;
    for (int row = 0; row < layout.rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            SceneObject& block = builder_.object(kBlockName, &city);
            // A block starts half a street past its street line. With the line at x = 0, a street
            // of 10 and a block of 40, the centre is 0 + 5 + 20 = 25 and the block covers 5 to 45.
            block.set_position(Vec3{layout.street_x(column) + layout.street / 2.0f + half_block, 0.0f,
                                    layout.street_z(row) + layout.street / 2.0f + half_block});
            // Its pavement is only drawn: people cross from the street onto it on the same flat ground.
            GroundPatch& pavement = block.add_component<GroundPatch>();
            pavement.width = layout.block;
            pavement.depth = layout.block;
            for (int lot_row = 0; lot_row < layout.lots; ++lot_row) {
                for (int lot_column = 0; lot_column < layout.lots; ++lot_column) {
                    BuildingFootprint f;
                    // Lots are numbered across the whole city, not within a block: with 3 lots to
                    // a block side, lot 1 of column 2 is 2 * 3 + 1 = 7. When the answer is false
                    // the lot stays empty and the footprint is not used.
                    if (!layout.building_on(column * layout.lots + lot_column, row * layout.lots + lot_row,
                                            f))
                        continue;
                    // Raised by half its height so that it stands on the ground. A footprint from
                    // x = 10 to 22 gives centre 16 and size 12. The footprint's numbers are used
                    // as they are, without subtracting the block's position.
                    Collider& building =
                        box(kBuildingName, block,
                            Vec3{(f.min_x + f.max_x) / 2.0f, f.height / 2.0f, (f.min_z + f.max_z) / 2.0f},
                            Vec3{f.max_x - f.min_x, f.height, f.max_z - f.min_z});
                    if (f.climbable) building.object().set_tag("FreeClimb");
                }
            }
        }
    }
}

void CityBuilder::build_seas(const CityLayout& layout, SceneObject& city) {
    // The box runs from -kSeaDepth up to kSeaFreeboard. With a depth of 10 and a freeboard of 1,
    // the height is 11 and the centre 1 - 5.5 = -4.5.
    const float height = kSeaDepth + kSeaFreeboard;
    const float centre_y = kSeaFreeboard - height / 2.0f;
    for (const LayoutSea& sea : layout.seas) {
        // A sea reaches past the corners by its own width, so a diagonal step off a corner lands in it.
        const float along_x = layout.max_x() - layout.min_x() + 2.0f * sea.width;
        const float along_z = layout.max_z() - layout.min_z() + 2.0f * sea.width;
        const float mid_x = (layout.min_x() + layout.max_x()) / 2.0f;
        const float mid_z = (layout.min_z() + layout.max_z()) / 2.0f;
        Vec3 centre;
        Vec3 size;
        // Each sea is moved outward by half its width, so its inner face lies on the city's edge:
        // with max_z at 100 and a width of 50, the centre is 125 and the sea covers 100 to 150.
        switch (sea.side) {
            case SeaSide::North:
                centre = {mid_x, centre_y, layout.max_z() + sea.width / 2.0f};
                size = {along_x, height, sea.width};
                break;
            case SeaSide::South:
                centre = {mid_x, centre_y, layout.min_z() - sea.width / 2.0f};
                size = {along_x, height, sea.width};
                break;
            case SeaSide::East:
                centre = {layout.max_x() + sea.width / 2.0f, centre_y, mid_z};
                size = {sea.width, height, along_z};
                break;
            case SeaSide::West:
                centre = {layout.min_x() - sea.width / 2.0f, centre_y, mid_z};
                size = {sea.width, height, along_z};
                break;
        }
        // Unlike the ground and the buildings, a sea is a trigger and not a solid box.
        box(sea_object_name(sea.side), city, centre, size).isTrigger = true;
    }
}

void CityBuilder::build_streets(const CityLayout& layout, SceneObject& city) {
    NavGraph& graph = builder_.object(kStreetsName, &city).add_component<NavGraph>();
    // Streets run on both sides of every block, so there is one more street line than blocks: 3
    // columns have 4.
    const int across = layout.columns + 1;
    const int down = layout.rows + 1;
    graph.Points.reserve(static_cast<std::size_t>(across * down));
    for (int k = 0; k < down; ++k)
        for (int i = 0; i < across; ++i)
            graph.Points.push_back(Vec3{layout.street_x(i), 0.0f, layout.street_z(k)});
    // An upper bound, since the last column and the last row have no onward link. A grid of 4 by 3
    // crossings reserves 24 and fills 17.
    graph.Links.reserve(static_cast<std::size_t>(2 * across * down));
    for (int k = 0; k < down; ++k) {
        for (int i = 0; i < across; ++i) {
            // Must match the order in which the points were added, row by row. With 4 across, row
            // 1 and column 2 give 6, which links to 7 and to 10. Each stretch is added once, from
            // the lower index to the higher.
            const int here = k * across + i;
            if (i + 1 < across) graph.Links.push_back(NavLink{here, here + 1});
            if (k + 1 < down) graph.Links.push_back(NavLink{here, here + across});
        }
    }
}

void CityBuilder::build_covers(const CityLayout& layout, SceneObject& city) {
    SceneObject& group = builder_.object(kCoverGroupName, &city);
    for (const LayoutPoint& p : layout.covers)
        builder_.object(kCoverPointName, &group).set_position(Vec3{p.x, 0.0f, p.z});
}

void CityBuilder::build_routes(const CityLayout& layout, SceneObject& city) {
    SceneObject& group = builder_.object(kRoutesName, &city);
    for (const LayoutRoute& route : layout.routes) {
        SceneObject& road = builder_.object(route.name, &group);
        // A route needs at least one point, because `front` on an empty list is undefined. The
        // road object sits at the first point, yet the component receives the points unchanged,
        // not relative to that object.
        road.set_position(route.points.front());
        road.add_component<CityRoute>().Points = route.points;
    }
}

void CityBuilder::build_places(const CityLayout& layout, SceneObject& city) {
    constexpr PlaceKind kinds[] = {PlaceKind::Spawn, PlaceKind::Finish, PlaceKind::Pick, PlaceKind::Drop,
                                   PlaceKind::Patrol};
    // The group is made before the places are searched, so a kind without places still has its
    // empty group. Within a group the places keep the layout's order. A kind missing from the list
    // above would not be built.
    for (const PlaceKind kind : kinds) {
        SceneObject& group = builder_.object(place_group_name(kind), &city);
        for (const LayoutPoint& p : layout.places)
            if (p.kind == kind)
                builder_.object(p.name, &group).set_position(standing_point(layout, p.x, p.z));
    }
}

}  // namespace hero_city
