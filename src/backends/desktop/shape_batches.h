// The few meshes the city is drawn with, made in code (a box, a sphere, a cylinder), and one batch
// of instances per mesh and pass, each drawn in one instanced call.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "backends/desktop/mat4.h"
#include "platform/ui/color.h"

namespace hero_city {

enum class Mesh { Box, Sphere, Cylinder, Count };

/// Needs a current GL 3.3 core context for its whole life. Batches keep their memory from frame to
/// frame, so once a scene has been drawn at its busiest, drawing it allocates nothing.
class ShapeBatches {
public:
    /// One shape to draw. `glow`: shines by itself, unlit; see-through when `color.a` < 1.
    struct Instance {
        Mat4 model;
        float color[4] = {1, 1, 1, 1};
        float glow = 0.0f;
    };

    ShapeBatches();
    ~ShapeBatches();
    ShapeBatches(const ShapeBatches&) = delete;
    ShapeBatches& operator=(const ShapeBatches&) = delete;

    /// A box of edge 1, a sphere of radius 1 and a capped cylinder of radius 1 and height 1, each
    /// around the origin and standing along y, posed by `model`.
    void add(Mesh mesh, const Mat4& model, Color color, bool glow = false);
    /// Draws the solid instances, then the see-through ones over them, and empties the batches. The
    /// shader in use takes position at 0, normal 1, the model matrix 2 to 5, colour 6 and glow 7.
    void draw_all();
    /// Instances drawn by the last `draw_all`.
    std::size_t drawn() const { return drawn_; }

private:
    struct Buffers {
        unsigned vao = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        unsigned instances = 0;
        std::size_t capacity = 0;  // instances the instance buffer holds
        int index_count = 0;
        std::vector<Instance> solid;
        std::vector<Instance> clear;
    };
    void build(Buffers& b, const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices);
    /// Puts `batch` in the mesh's instance buffer, which grows only when the batch outgrew it.
    void upload(Buffers& b, const std::vector<Instance>& batch);
    /// Draws the first `count` instances uploaded last.
    void draw_uploaded(const Buffers& b, std::size_t count);

    Buffers meshes_[static_cast<std::size_t>(Mesh::Count)];
    std::size_t drawn_ = 0;
};

}  // namespace hero_city
