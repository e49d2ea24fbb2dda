// Puts up the static part of the "GamePlay" city from its layout: ground, buildings, sea, the
// soldiers' streets, cover points, car routes and named places.
#pragma once
#include "content/city_layout.h"
#include "platform/core/scene_builder.h"
#include "platform/core/scene_object.h"

namespace hero_city {

class Collider;

/// Everything goes under one root object named "City":
/// - "Ground": one box whose top is the ground (y 0) under the whole city;
/// - one "Block" per block, its pavement a `GroundPatch` as large as the block, with a "Building" box
///   per built plot, as tall as its storeys, tagged "FreeClimb" where its walls and roof can be climbed;
/// - "Sea North" / "Sea South" / "Sea East" / "Sea West": a trigger volume beyond that edge, from
///   deep below the ground to just above it, so that walking or falling in enters it;
/// - "Streets": the soldiers' `NavGraph`, a waypoint on every crossing and a link along every street
///   between neighbouring crossings;
/// - "Cover Points": a "Cover Point" object per cover point;
/// - "Routes": an object per route, named after it, holding a `CityRoute`;
/// - "Spawn Points", "Finish Points", "Pick Up Points", "Drop Points", "Patrol Points": an object per
///   place, named after it, on the ground or on the roof of the building it stands on.
class CityBuilder {
public:
    /// Depth of the sea's trigger volume below the ground and its height above it, world units.
    static constexpr float kSeaDepth = 20.0f;
    static constexpr float kSeaFreeboard = 0.5f;
    static constexpr float kGroundThickness = 1.0f;

    explicit CityBuilder(SceneBuilder& builder) : builder_(builder) {}

    /// The "City" root.
    SceneObject& build(const CityLayout& layout);

private:
    void build_ground(const CityLayout& layout, SceneObject& city);
    void build_blocks(const CityLayout& layout, SceneObject& city);
    void build_seas(const CityLayout& layout, SceneObject& city);
    void build_streets(const CityLayout& layout, SceneObject& city);
    void build_covers(const CityLayout& layout, SceneObject& city);
    void build_routes(const CityLayout& layout, SceneObject& city);
    void build_places(const CityLayout& layout, SceneObject& city);
    Collider& box(const char* name, SceneObject& parent, Vec3 centre, Vec3 size);

    SceneBuilder& builder_;
};

}  // namespace hero_city
