#include "backends/desktop/scene_renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/ui/camera.h"

namespace hero_city {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kRoundSegments = 16;
constexpr int kSphereRings = 10;

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
uniform mat4 view_projection;
out vec3 world_position;
out vec3 world_normal;
out vec4 tint;
void main() {
    vec4 world = model * vec4(position, 1.0);
    world_position = world.xyz;
    world_normal = normalize(transpose(inverse(mat3(model))) * normal);
    tint = color;
    gl_Position = view_projection * world;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 world_position;
in vec3 world_normal;
in vec4 tint;
uniform vec3 eye;
uniform vec3 sky;
uniform float fog_density;
out vec4 frag_color;
void main() {
    vec3 sun = normalize(vec3(0.4, 0.8, -0.45));
    vec3 n = normalize(world_normal);
    float light = 0.35 + 0.65 * max(dot(n, sun), 0.0) + 0.1 * max(n.y, 0.0);
    vec3 lit = tint.rgb * light;
    float fog = 1.0 - exp(-fog_density * distance(world_position, eye));
    frag_color = vec4(mix(lit, sky, clamp(fog, 0.0, 1.0)), 1.0);
}
)";

unsigned compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        ProcessContext::current().log().error("SceneRenderer: shader did not compile: ", text);
    }
    return shader;
}

/// Position and normal per vertex, six floats.
void add_vertex(std::vector<float>& out, Vec3 p, Vec3 n) {
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

/// A cube of edge 1 around the origin, each face with its own normal.
void make_box(std::vector<float>& vertices, std::vector<std::uint32_t>& indices) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3 n : normals) {
        const Vec3 a = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        const Vec3 b = cross(n, a);
        const auto base = static_cast<std::uint32_t>(vertices.size() / 6);
        for (const float s : {-0.5f, 0.5f})
            for (const float t : {-0.5f, 0.5f})
                add_vertex(vertices, n * 0.5f + a * s + b * t, n);
        indices.insert(indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
    }
}

/// A sphere of radius 1 around the origin.
void make_sphere(std::vector<float>& vertices, std::vector<std::uint32_t>& indices) {
    for (int ring = 0; ring <= kSphereRings; ++ring) {
        const float polar = kPi * static_cast<float>(ring) / kSphereRings;
        for (int s = 0; s <= kRoundSegments; ++s) {
            const float around = 2.0f * kPi * static_cast<float>(s) / kRoundSegments;
            const Vec3 p{std::sin(polar) * std::cos(around), std::cos(polar),
                         std::sin(polar) * std::sin(around)};
            add_vertex(vertices, p, p);
        }
    }
    const auto row = static_cast<std::uint32_t>(kRoundSegments + 1);
    for (std::uint32_t ring = 0; ring < kSphereRings; ++ring)
        for (std::uint32_t s = 0; s < kRoundSegments; ++s) {
            const std::uint32_t a = ring * row + s;
            indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
}

/// The open side of a cylinder of radius 1 from y = -0.5 to 0.5; a capsule's ends are spheres.
void make_cylinder(std::vector<float>& vertices, std::vector<std::uint32_t>& indices) {
    for (int s = 0; s <= kRoundSegments; ++s) {
        const float around = 2.0f * kPi * static_cast<float>(s) / kRoundSegments;
        const Vec3 n{std::cos(around), 0, std::sin(around)};
        add_vertex(vertices, Vec3{n.x, -0.5f, n.z}, n);
        add_vertex(vertices, Vec3{n.x, 0.5f, n.z}, n);
    }
    for (std::uint32_t s = 0; s < kRoundSegments; ++s) {
        const std::uint32_t a = s * 2;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
}

/// The colour a shape is told apart by: heroes blue, enemies red, cars yellow, climbable buildings
/// stone, anything else a muted colour of its own name, so one kind of thing always looks alike.
Color color_of(const SceneObject& object) {
    const std::string& tag = object.tag();
    if (tag == "Player" || tag == "Players") return {0.15f, 0.35f, 0.9f, 1.0f};
    if (tag == "Enemy" || tag == "Soldier") return {0.85f, 0.15f, 0.12f, 1.0f};
    if (tag.find("Car") != std::string::npos) return {0.95f, 0.8f, 0.1f, 1.0f};
    if (tag == "FreeClimb") return {0.72f, 0.68f, 0.6f, 1.0f};
    std::uint32_t hash = 2166136261u;
    for (const char c : object.name()) {
        // Digits are dropped so "Building 3" and "Building 12" share a colour.
        if (c >= '0' && c <= '9') continue;
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    const auto channel = [&](int shift) {
        return 0.35f + 0.45f * static_cast<float>((hash >> shift) & 0xff) / 255.0f;
    };
    return {channel(0), channel(8), channel(16), 1.0f};
}

float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

}  // namespace

SceneRenderer::SceneRenderer() {
    program_ = glCreateProgram();
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked)
        ProcessContext::current().log().error(
            "SceneRenderer: the shape shader did not link; the city is not drawn");
    view_projection_at_ = glGetUniformLocation(program_, "view_projection");
    eye_at_ = glGetUniformLocation(program_, "eye");
    sky_at_ = glGetUniformLocation(program_, "sky");
    fog_at_ = glGetUniformLocation(program_, "fog_density");

    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    make_box(vertices, indices);
    build_mesh(box_, vertices, indices);
    vertices.clear();
    indices.clear();
    make_sphere(vertices, indices);
    build_mesh(sphere_, vertices, indices);
    vertices.clear();
    indices.clear();
    make_cylinder(vertices, indices);
    build_mesh(cylinder_, vertices, indices);
}

SceneRenderer::~SceneRenderer() {
    for (Mesh* mesh : {&box_, &sphere_, &cylinder_}) {
        glDeleteBuffers(1, &mesh->vertices);
        glDeleteBuffers(1, &mesh->indices);
        glDeleteBuffers(1, &mesh->instances);
        glDeleteVertexArrays(1, &mesh->vao);
    }
    glDeleteProgram(program_);
}

void SceneRenderer::build_mesh(Mesh& mesh, const std::vector<float>& vertices,
                               const std::vector<std::uint32_t>& indices) {
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &mesh.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    mesh.index_count = static_cast<int>(indices.size());

    glGenBuffers(1, &mesh.instances);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(
            2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<const void*>(offsetof(Instance, model) + column * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    glBindVertexArray(0);
}

void SceneRenderer::flush(Mesh& mesh) {
    if (mesh.batch.empty()) return;
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.batch.size() * sizeof(Instance)),
                 mesh.batch.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(mesh.batch.size()));
    shapes_drawn_ += mesh.batch.size();
    mesh.batch.clear();
}

void SceneRenderer::collect(World& world) {
    for (SceneObject* object : world.all_objects()) {
        if (!object->active_in_hierarchy() || object->doomed()) continue;
        const Collider* collider = object->get_component<Collider>();
        // Triggers are invisible volumes; drawing them would hide what they surround.
        if (collider == nullptr || !collider->enabled() || collider->isTrigger) continue;
        const Color c = color_of(*object);
        const Quat turn = object->rotation();
        const Vec3 scale = object->lossy_scale();
        const Vec3 middle = object->transform_point(collider->center);
        const auto add = [&](Mesh& mesh, Vec3 at, Quat rotation, Vec3 size) {
            mesh.batch.push_back(Instance{Mat4::pose(at, rotation, size), {c.r, c.g, c.b, c.a}});
        };
        switch (collider->shape) {
            case ColliderShape::Box:
                add(box_, middle, turn, hero_city::scale(collider->size, scale));
                break;
            case ColliderShape::Sphere: {
                const float r = collider->radius * std::max(largest(scale.x, scale.y), std::abs(scale.z));
                add(sphere_, middle, turn, Vec3{r, r, r});
                break;
            }
            case ColliderShape::Capsule: {
                // The cylinder mesh stands along y; a capsule along x or z is the same turned onto it.
                const int axis = std::clamp(collider->direction, 0, 2);
                const float along = axis == 0   ? std::abs(scale.x)
                                    : axis == 1 ? std::abs(scale.y)
                                                : std::abs(scale.z);
                const float across = axis == 0   ? largest(scale.y, scale.z)
                                     : axis == 1 ? largest(scale.x, scale.z)
                                                 : largest(scale.x, scale.y);
                const float r = collider->radius * across;
                const float body = std::max(collider->height * along - 2.0f * r, 0.0f);
                const Quat onto = axis == 0   ? angle_axis(90, Vec3{0, 0, 1})
                                  : axis == 2 ? angle_axis(90, Vec3{1, 0, 0})
                                              : Quat{};
                const Quat rotation = turn * onto;
                const Vec3 half = rotate(rotation, Vec3{0, body * 0.5f, 0});
                add(cylinder_, middle, rotation, Vec3{r, body, r});
                add(sphere_, middle + half, rotation, Vec3{r, r, r});
                add(sphere_, middle - half, rotation, Vec3{r, r, r});
                break;
            }
        }
    }
}

void SceneRenderer::draw(World& world, int width, int height) {
    shapes_drawn_ = 0;
    glViewport(0, 0, width, height);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera* camera = Camera::main(world);
    if (camera == nullptr) camera = world.find_object_of_type<Camera>();
    if (camera == nullptr || width <= 0 || height <= 0) return;

    const Vec3 eye = camera->position();
    const Vec3 up = rotate(camera->object().rotation(), Vec3{0, 1, 0});
    const Mat4 view_projection =
        Mat4::perspective(field_of_view, static_cast<float>(width) / static_cast<float>(height), 0.3f,
                          2000.0f) *
        Mat4::look_along(eye, camera->forward(), up);
    collect(world);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    glUniformMatrix4fv(view_projection_at_, 1, GL_FALSE, view_projection.m.data());
    glUniform3f(eye_at_, eye.x, eye.y, eye.z);
    glUniform3f(sky_at_, sky.r, sky.g, sky.b);
    glUniform1f(fog_at_, fog_density);
    flush(box_);
    flush(sphere_);
    flush(cylinder_);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace hero_city
