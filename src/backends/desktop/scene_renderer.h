// Draws a world's solid colliders as lit, fogged primitives through OpenGL 3.3 core.
#pragma once
#include <cstdint>
#include <vector>

#include "backends/desktop/mat4.h"
#include "platform/ui/color.h"

namespace hero_city {

class World;

/// Needs a current GL 3.3 core context for its whole life. Boxes, spheres and capsules are each drawn
/// in one instanced call, so the cost of a frame grows with pixels and shapes, not with draw calls.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    Color sky{0.53f, 0.72f, 0.92f, 1.0f};  ///< the clear colour, and the colour distance fades to
    float fog_density = 0.004f;            ///< per metre, exponential
    float field_of_view = 60.0f;           ///< vertical, degrees

    /// Clears to the sky and draws every enabled, solid collider of an active object from the
    /// world's main camera (any enabled camera when none is main); with no camera, only the sky.
    void draw(World& world, int width, int height);
    /// Shapes drawn by the last `draw`.
    std::size_t shapes_drawn() const { return shapes_drawn_; }

private:
    struct Instance {
        Mat4 model;
        float color[4];
    };
    struct Mesh {
        unsigned vao = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        unsigned instances = 0;
        int index_count = 0;
        std::vector<Instance> batch;
    };
    void build_mesh(Mesh& mesh, const std::vector<float>& vertices,
                    const std::vector<std::uint32_t>& indices);
    void flush(Mesh& mesh);
    void collect(World& world);

    unsigned program_ = 0;
    int view_projection_at_ = -1;
    int eye_at_ = -1;
    int sky_at_ = -1;
    int fog_at_ = -1;
    Mesh box_;
    Mesh sphere_;
    Mesh cylinder_;
    std::size_t shapes_drawn_ = 0;
};

}  // namespace hero_city
