/*
 * Turns the shapes of a frame into instanced OpenGL draws. The constructor makes each mesh on the
 * CPU as positions, normals and triangle indices, then stores it in static buffers beside an
 * instance buffer that is refilled while drawing. Between draws, shapes are only sorted into a
 * solid or a see-through list per mesh; `draw_all` uploads each list, draws it and empties it.
 * Both lists of a mesh share one instance buffer, so an upload must be drawn before the next one
 * overwrites it.
 */
#include "backends/desktop/shape_batches.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstddef>

namespace hero_city {

namespace {

constexpr float kPi = 3.14159265f;
// Steps of 22.5 degrees around, for spheres and cylinders alike.
constexpr int kRoundSegments = 16;
// Bands from pole to pole, 18 degrees each; with 16 segments a sphere has 11 x 17 = 187 vertices.
constexpr int kSphereRings = 10;

/// Position and normal per vertex, six floats.
void add_vertex(std::vector<float>& out, Vec3 p, Vec3 n) {
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// The index the next added vertex will get: 48 floats are 8 vertices, so it is 8.
std::uint32_t next_index(const std::vector<float>& vertices) {
    return static_cast<std::uint32_t>(vertices.size() / 6);
}

// Each face has four corners of its own, because a corner shared by three faces could hold only
// one normal: 24 vertices and 36 indices.
void make_box(std::vector<float>& vertices, std::vector<std::uint32_t>& indices) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3 n : normals) {
        // Any axis square to the normal will do; y serves except on the top and bottom, where it
        // would be parallel to the normal and the cross product would vanish.
        const Vec3 a = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        const Vec3 b = cross(n, a);
        const std::uint32_t base = next_index(vertices);
        for (const float s : {-0.5f, 0.5f})
            for (const float t : {-0.5f, 0.5f})
                add_vertex(vertices, n * 0.5f + a * s + b * t, n);
        // The corners were added as (-,-), (-,+), (+,-), (+,+) along a and b, so both triangles
        // share the diagonal from 0 to 3.
        indices.insert(indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
    }
}

void make_sphere(std::vector<float>& vertices, std::vector<std::uint32_t>& indices) {
    for (int ring = 0; ring <= kSphereRings; ++ring) {
        const float polar = kPi * static_cast<float>(ring) / kSphereRings;
        // The last column repeats the first at a full turn, so the indices below never have to
        // wrap round.
        for (int s = 0; s <= kRoundSegments; ++s) {
            const float around = 2.0f * kPi * static_cast<float>(s) / kRoundSegments;
            const Vec3 p{std::sin(polar) * std::cos(around), std::cos(polar),
                         std::sin(polar) * std::sin(around)};
            // On a unit sphere around the origin the position is also the normal.
            add_vertex(vertices, p, p);
        }
    }
    const auto row = static_cast<std::uint32_t>(kRoundSegments + 1);
    for (std::uint32_t ring = 0; ring < kSphereRings; ++ring)
        for (std::uint32_t s = 0; s < kRoundSegments; ++s) {
            // Ring 1, segment 2 gives 19, and the vertex below it is 36. At the poles one triangle
            // of each pair shrinks to practically nothing, which draws harmlessly.
            const std::uint32_t a = ring * row + s;
            indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
}

/// Its side and both ends, so a flat one is a disc seen from any side.
void make_cylinder(std::vector<float>& vertices, std::vector<std::uint32_t>& indices) {
    const std::uint32_t side = next_index(vertices);
    for (int s = 0; s <= kRoundSegments; ++s) {
        const float around = 2.0f * kPi * static_cast<float>(s) / kRoundSegments;
        const Vec3 n{std::cos(around), 0, std::sin(around)};
        // Bottom and top vertices alternate, so segment 3 uses 6 and 7 with their neighbours 8 and
        // 9.
        add_vertex(vertices, Vec3{n.x, -0.5f, n.z}, n);
        add_vertex(vertices, Vec3{n.x, 0.5f, n.z}, n);
    }
    for (std::uint32_t s = 0; s < kRoundSegments; ++s) {
        const std::uint32_t a = side + s * 2;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    // The ends need rim vertices of their own, since their normals point along y and the side's
    // point outwards.
    for (const float y : {-0.5f, 0.5f}) {
        const Vec3 n{0, y * 2.0f, 0};
        const std::uint32_t middle = next_index(vertices);
        add_vertex(vertices, Vec3{0, y, 0}, n);
        for (int s = 0; s <= kRoundSegments; ++s) {
            const float around = 2.0f * kPi * static_cast<float>(s) / kRoundSegments;
            add_vertex(vertices, Vec3{std::cos(around), y, std::sin(around)}, n);
        }
        // Both fans turn the same way round y, so seen from outside one end winds clockwise and
        // the other anticlockwise; face culling would drop one of them.
        for (std::uint32_t s = 0; s < kRoundSegments; ++s)
            indices.insert(indices.end(), {middle, middle + 1 + s, middle + 2 + s});
    }
}

}  // namespace

ShapeBatches::ShapeBatches() {
    // The order must follow the `Mesh` values, and a new value before `Count` needs a maker here,
    // or the loop reads past the array.
    void (*const makers[])(std::vector<float>&, std::vector<std::uint32_t>&) = {make_box, make_sphere,
                                                                                make_cylinder};
    for (std::size_t i = 0; i < static_cast<std::size_t>(Mesh::Count); ++i) {
        std::vector<float> vertices;
        std::vector<std::uint32_t> indices;
        makers[i](vertices, indices);
        build(meshes_[i], vertices, indices);
    }
}

ShapeBatches::~ShapeBatches() {
    for (Buffers& b : meshes_) {
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
        glDeleteBuffers(1, &b.instances);
        glDeleteVertexArrays(1, &b.vao);
    }
}

// The vertex array object records the attribute layout and the index buffer, so drawing later
// needs only that object bound.
void ShapeBatches::build(Buffers& b, const std::vector<float>& vertices,
                         const std::vector<std::uint32_t>& indices) {
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Vertices are 24 bytes apart, with the normal starting at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &b.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    b.index_count = static_cast<int>(indices.size());

    glGenBuffers(1, &b.instances);
    // An attribute pointer keeps the buffer bound when it is set, so this must come before the
    // instance attributes. The buffer has no storage until the first upload.
    glBindBuffer(GL_ARRAY_BUFFER, b.instances);
    // A matrix attribute takes four slots of four floats: column 2 goes to slot 4, 32 bytes into
    // the model.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(
            2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<const void*>(offsetof(Instance, model) + column * 4 * sizeof(float)));
        // A divisor of 1 moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, glow)));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
}

// Makes no OpenGL call. An alpha of exactly 1 is solid; 0.99 already takes the see-through path.
// `Count` is not a valid mesh.
void ShapeBatches::add(Mesh mesh, const Mat4& model, Color color, bool glow) {
    Buffers& b = meshes_[static_cast<std::size_t>(mesh)];
    (color.a < 1.0f ? b.clear : b.solid)
        .push_back(Instance{model, {color.r, color.g, color.b, color.a}, glow ? 1.0f : 0.0f});
}

void ShapeBatches::upload(Buffers& b, const std::vector<Instance>& batch) {
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.instances);
    // The buffer is made anew only when it must grow; otherwise this batch goes over the last one.
    if (batch.size() > b.capacity) {
        // Taking the vector's capacity, not its size, makes both grow in the same steps: 5 shapes
        // in room for 8 cause no new storage until the ninth. The buffer keeps its name, so the
        // recorded attributes stay valid.
        b.capacity = batch.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.capacity * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(batch.size() * sizeof(Instance)),
                    batch.data());
}

// Relies on `upload` having left this mesh's vertex array bound; the null pointer means the start
// of its index buffer.
void ShapeBatches::draw_uploaded(const Buffers& b, std::size_t count) {
    glDrawElementsInstanced(GL_TRIANGLES, b.index_count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
}

void ShapeBatches::draw_all() {
    drawn_ = 0;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (Buffers& b : meshes_) {
        if (b.solid.empty()) continue;
        upload(b, b.solid);
        draw_uploaded(b, b.solid.size());
        drawn_ += b.solid.size();
        // Clearing keeps the vector's memory for the next frame.
        b.solid.clear();
    }
    // See-through things last, over what is behind them. Their depth goes first, so only the side
    // nearest the eye is blended in: a ball of smoke shows no rings of its own far side through it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The colour pass meets the very depths the depth pass wrote, and the stricter GL_LESS would
    // reject them all.
    glDepthFunc(GL_LEQUAL);
    for (Buffers& b : meshes_) {
        if (b.clear.empty()) continue;
        upload(b, b.clear);
        // First pass: depth only, with no colour written.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        draw_uploaded(b, b.clear.size());
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Second pass: colour is blended where the depth matches, and depth is left alone.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        draw_uploaded(b, b.clear.size());
        // Counted once, although each see-through shape is drawn twice.
        drawn_ += b.clear.size();
        b.clear.clear();
    }
    // Leaves OpenGL's default depth comparison, depth writing and blending state for whatever
    // draws next.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace hero_city
