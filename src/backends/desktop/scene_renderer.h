// Draws a world as the game looks: the city, its people, cars and craft by role, the sky and the day's
// light, explosions, the beam and the web, through OpenGL 3.3 core.
#pragma once
#include <cstddef>

#include "backends/desktop/scene/scene_cues.h"
#include "backends/desktop/scene/scene_roster.h"
#include "backends/desktop/scene/sky_light.h"
#include "backends/desktop/shape_batches.h"

namespace hero_city {

class Camera;
class GroundPatch;
class World;

/// Needs a current GL 3.3 core context for its whole life. What it draws comes from its own lists,
/// made again only when the world's objects change; a steady frame allocates nothing.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Clears to the sky and draws the world from its main camera (any enabled camera when none is
    /// main), through that camera's field of view; with no camera, only the sky.
    void draw(World& world, const SceneCues& cues, int width, int height);
    /// Shapes drawn by the last `draw`.
    std::size_t shapes_drawn() const { return batches_.drawn(); }
    /// The sky and light of the last `draw`.
    const SkyLight& light() const { return light_; }
    const SceneRoster& roster() const { return roster_; }

private:
    void add_shape(const SceneRoster::Entry& entry);
    void add_shapeless(const SceneRoster::Entry& entry, double now);
    void add_lines(const SceneCues& cues);
    /// A block's paving, level around `middle`, with its kerbs.
    void add_pavement(Vec3 middle, const GroundPatch& patch);
    /// A person standing on `feet` along `up`, `right` across his shoulders.
    void add_figure(Vec3 feet, Vec3 up, Vec3 right, float height, float radius, Role role, Color head_color);
    void add_rod(Vec3 from, Vec3 to, float radius, Color color, bool glow);

    unsigned program_ = 0;
    int view_projection_at_ = -1;
    int eye_at_ = -1;
    int sky_at_ = -1;
    int fog_at_ = -1;
    int sun_direction_at_ = -1;
    int sun_color_at_ = -1;
    int ambient_at_ = -1;
    ShapeBatches batches_;
    SceneRoster roster_;
    SkyLight light_;
};

}  // namespace hero_city
