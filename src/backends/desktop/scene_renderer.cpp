/*
 * Turns a world into one OpenGL picture per call to draw. The call clears to the sky's colour,
 * refreshes the roster, then walks the roster's shapes, shapeless entries and lines; the add_
 * helpers break each into boxes, spheres and cylinders and queue them in batches_. Sizes come from
 * the collider where an entry has one, otherwise from fixed measures, the ground patch or the
 * object's scale. Only then are the program bound and the camera and light uniforms set, and
 * batches_.draw_all runs last because it relies on both.
 */
#include "backends/desktop/scene_renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "backends/desktop/scene/easing.h"
#include "platform/core/process_context.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/services/render_settings.h"
#include "platform/ui/camera.h"
#include "platform/ui/ground_patch.h"
#include "platform/ui/line_graphic.h"

namespace hero_city {

namespace {

// 180 / pi: std::acos answers in radians, while angle_axis is given degrees.
constexpr float kRadiansToDegrees = 57.2957795f;

// A mat4 attribute fills four locations, so model takes 2 to 5 and color starts at 6. Normals go
// through the inverse transpose because shapes are scaled unevenly (a beacon is 1.2 by 40 by 1.2),
// and the plain model matrix would tilt them off the surface.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
layout(location = 7) in float glow;
uniform mat4 view_projection;
out vec3 world_position;
out vec3 world_normal;
out vec4 tint;
out float shine;
void main() {
    vec4 world = model * vec4(position, 1.0);
    world_position = world.xyz;
    world_normal = normalize(transpose(inverse(mat3(model))) * normal);
    tint = color;
    shine = glow;
    gl_Position = view_projection * world;
}
)";

// Glow above 0.5 skips the lighting and takes 40% of the fog. With a density of 0.01 at distance
// 100, a lit shape is 1 - exp(-1) = 0.63 sky and a glowing one 0.25. sun_direction points towards
// the sun and must be unit length, since it is not normalized here.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 world_position;
in vec3 world_normal;
in vec4 tint;
in float shine;
uniform vec3 eye;
uniform vec3 sky;
uniform float fog_density;
uniform vec3 sun_direction;
uniform vec3 sun_color;
uniform float ambient;
out vec4 frag_color;
void main() {
    vec3 n = normalize(world_normal);
    vec3 light = vec3(ambient) + sun_color * (0.65 * max(dot(n, sun_direction), 0.0) + 0.1 * max(n.y, 0.0));
    vec3 lit = shine > 0.5 ? tint.rgb : tint.rgb * light;
    // What shines (fire, beacons) cuts through the haze further than what is only lit.
    float fog = (1.0 - exp(-fog_density * distance(world_position, eye))) * (shine > 0.5 ? 0.4 : 1.0);
    frag_color = vec4(mix(lit, sky, clamp(fog, 0.0, 1.0)), tint.a);
}
)";

// Returns the shader's name even when compiling failed: the constructor still attaches it, and the
// link then fails and is logged as well.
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

// Compares magnitudes, so a mirrored (negative) scale still gives a positive radius.
float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Alpha is left alone, so darkening a colour does not change how transparent it is.
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Color faded(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

/// The turn that takes +y onto `direction` (unit).
Quat turn_from_up(Vec3 direction) {
    const Vec3 up{0, 1, 0};
    // Rounding can push the dot product of two unit vectors just past 1, where std::acos gives
    // NaN.
    const float cosine = std::clamp(dot(up, direction), -1.0f, 1.0f);
    const Vec3 axis = cross(up, direction);
    // Parallel vectors have no cross product to normalize. Straight up needs no turn; straight
    // down is a half turn, for which any level axis would do, so x is taken.
    if (length(axis) < 1e-6f) return cosine > 0.0f ? Quat{} : angle_axis(180.0f, Vec3{1, 0, 0});
    // For +x the cosine is 0 and the axis is -z, giving 90 degrees about -z, which carries +y onto
    // +x.
    return angle_axis(std::acos(cosine) * kRadiansToDegrees, normalized(axis));
}

/// Concrete is not all one grey: each building's shade, from where it stands, stays the same frame
/// after frame.
float building_shade(Vec3 at) {
    // Goes through a signed integer first, because converting a negative float straight to
    // unsigned is undefined, while signed to unsigned wraps. Flooring gives every spot within one
    // world unit the same shade.
    const auto x = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(at.x)));
    const auto z = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(at.z)));
    const std::uint32_t hash = (x * 73856093u) ^ (z * 19349663u);
    // Ranges from 0.88 to 1.08. A building at x 2.5, z 0 hashes to 2 * 73856093, whose remainder
    // by 256 is 186, so its shade is about 1.03.
    return 0.88f + 0.2f * static_cast<float>(hash % 256u) / 255.0f;
}

/// What a camera's authored field of view is drawn with: a value no lens has (none, a full turn, not a
/// number) would turn the picture inside out, so it gives way to the everyday one.
float drawn_field_of_view(const Camera& camera) {
    constexpr float kEveryday = 60.0f;
    const float asked = camera.field_of_view;
    // NaN fails both comparisons and so falls back too: 170 is kept, while 0, 180 and NaN all
    // become 60.
    return asked >= 1.0f && asked <= 170.0f ? asked : kEveryday;
}

/// A person of no collider: a grown-up's height and build.
constexpr float kPersonHeight = 1.7f;
constexpr float kPersonRadius = 0.28f;
/// How long an explosion's ball takes to swell and to burn out, and its smoke to clear, seconds.
constexpr float kFireballGrowth = 0.5f;
// Fading begins at 0.4 s, slightly before the ball reaches full size at 0.5 s, so the two overlap.
constexpr float kFireballFadeStart = 0.4f;
constexpr float kFireballGone = 1.6f;
constexpr float kSmokeGrowth = 3.0f;
constexpr float kSmokeFadeStart = 2.0f;
constexpr float kSmokeGone = 8.0f;
/// A pavement's slabs stand a little proud of the asphalt, so the two never fight for the same
/// pixels far off; its kerbs rise a hand's height along its edges. World units.
constexpr float kPavingTop = 0.04f;
// Slabs and kerbs both reach below the ground's level, so no gap shows under their edges.
constexpr float kPavingBottom = -0.05f;
constexpr float kKerbHeight = 0.15f;
constexpr float kKerbWidth = 0.4f;
/// A task zone's and the safe zone's column of light, world units.
constexpr float kColumnHeight = 40.0f;
constexpr float kBeaconRadius = 1.2f;

}  // namespace

SceneRenderer::SceneRenderer() {
    program_ = glCreateProgram();
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Only flags the shaders for deletion: they live on while attached to the program and go with
    // it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    // A failed link is only logged. The renderer still exists, and the locations read below come
    // back as -1, which glUniform calls ignore.
    if (!linked)
        ProcessContext::current().log().error(
            "SceneRenderer: the shape shader did not link; the city is not drawn");
    view_projection_at_ = glGetUniformLocation(program_, "view_projection");
    eye_at_ = glGetUniformLocation(program_, "eye");
    sky_at_ = glGetUniformLocation(program_, "sky");
    fog_at_ = glGetUniformLocation(program_, "fog_density");
    sun_direction_at_ = glGetUniformLocation(program_, "sun_direction");
    sun_color_at_ = glGetUniformLocation(program_, "sun_color");
    ambient_at_ = glGetUniformLocation(program_, "ambient");
}

SceneRenderer::~SceneRenderer() { glDeleteProgram(program_); }

// Scales by radius, span, radius around the midpoint, which takes the cylinder mesh to have radius
// 1 and height 1, centred on its origin. A rod from y 0 to y 40 is thus centred at 20 and
// stretched 40 along its own y.
void SceneRenderer::add_rod(Vec3 from, Vec3 to, float radius, Color color, bool glow) {
    const Vec3 along = to - from;
    const float span = length(along);
    // Written as a negated comparison so that NaN is refused too. It also keeps the division by
    // span below away from zero.
    if (!(span > 1e-4f) || !std::isfinite(span)) return;
    batches_.add(
        Mesh::Cylinder,
        Mat4::pose((from + to) * 0.5f, turn_from_up(along * (1.0f / span)), Vec3{radius, span, radius}),
        color, glow);
}

// Everything is measured from the feet along up. For a height of 1.7 and radius of 0.28 the head's
// radius is 0.221, the shoulders sit at 1.224, the hips at 0.799, and the torso's radius is 0.21.
void SceneRenderer::add_figure(Vec3 feet, Vec3 up, Vec3 right, float height, float radius, Role role,
                               Color head_color) {
    // The smaller limit wins: a stout figure's head follows its height, a thin one's follows its
    // radius.
    const float head = std::min(radius * 0.85f, height * 0.13f);
    const Vec3 shoulders = feet + up * (height - 2.0f * head - height * 0.02f);
    const Vec3 hips = feet + up * (height * 0.47f);
    const float torso = radius * 0.75f;
    const Color body = body_color(role);
    add_rod(hips, shoulders, torso, body, false);
    // A flattened ball caps the torso's cylinder, rounding off its flat top at the shoulders.
    batches_.add(Mesh::Sphere, Mat4::pose(shoulders, turn_from_up(up), Vec3{torso, torso * 0.45f, torso}),
                 body);
    batches_.add(Mesh::Sphere, Mat4::pose(feet + up * (height - head), Quat{}, Vec3{head, head, head}),
                 head_color);
    // The legs meet in the middle, so the figure shows no gap a pixel check could fall through.
    for (const float side : {-1.0f, 1.0f}) {
        // The offset of 0.3 radius is less than the leg's own 0.38, which is what makes the legs
        // overlap at the middle.
        const Vec3 leg = right * (side * radius * 0.3f);
        add_rod(feet + leg, hips + leg, radius * 0.38f, scaled(body, 0.7f), false);
        // The arm's centre lies one arm radius outside the torso, so the two just touch.
        const Vec3 arm = right * (side * (torso + radius * 0.22f));
        add_rod(shoulders + arm - up * (height * 0.03f), feet + arm + up * (height * 0.5f), radius * 0.22f,
                body, false);
    }
}

void SceneRenderer::add_pavement(Vec3 middle, const GroundPatch& patch) {
    const float width = std::abs(patch.width);
    const float depth = std::abs(patch.depth);
    // Refuses zero and NaN sizes, and infinite ones, including a product that overflows. Negative
    // sizes were already made positive above.
    if (!(width > 0.0f) || !(depth > 0.0f) || !std::isfinite(width * depth)) return;
    const float ground = middle.y;
    batches_.add(Mesh::Box,
                 Mat4::pose(Vec3{middle.x, ground + (kPavingTop + kPavingBottom) * 0.5f, middle.z}, Quat{},
                            Vec3{width, kPavingTop - kPavingBottom, depth}),
                 body_color(Role::Pavement));
    const Color kerb = detail_color(Role::Pavement);
    // Kerbs start at the slab's underside, -0.05, and end at 0.15, so they are 0.2 tall and
    // centred 0.05 above the ground.
    const float kerb_y = ground + (kKerbHeight + kPavingBottom) * 0.5f;
    const float kerb_height = kKerbHeight - kPavingBottom;
    // Each side is half a width, which puts a kerb's outer face flush with the patch's edge: at a
    // depth of 10 the centre is at 4.8 and the kerb spans 4.6 to 5.
    for (const float side : {-0.5f, 0.5f}) {
        // The kerbs along x run the block's whole width; those along z fit between them.
        batches_.add(Mesh::Box,
                     Mat4::pose(Vec3{middle.x, kerb_y, middle.z + side * (depth - kKerbWidth)}, Quat{},
                                Vec3{width, kerb_height, kKerbWidth}),
                     kerb);
        // A patch shallower than two kerb widths leaves no room between them, so the length stops
        // at 0 and does not go negative.
        batches_.add(Mesh::Box,
                     Mat4::pose(Vec3{middle.x + side * (width - kKerbWidth), kerb_y, middle.z}, Quat{},
                                Vec3{kKerbWidth, kerb_height, std::max(depth - 2.0f * kKerbWidth, 0.0f)}),
                     kerb);
    }
}

// Needs an entry with both an object and a collider, as neither pointer is checked. Capsules and
// spheres are finished early whatever their role, except that figures get a body; what remains is
// treated as a box and shaped by role.
void SceneRenderer::add_shape(const SceneRoster::Entry& entry) {
    const SceneObject& object = *entry.object;
    const Collider& collider = *entry.collider;
    const Quat turn = object.rotation();
    const Vec3 scale = object.lossy_scale();
    const Vec3 middle = object.transform_point(collider.center);
    const Vec3 up = rotate(turn, Vec3{0, 1, 0});
    // Magnitudes of the scale keep a mirrored object's box positive. The function is qualified
    // because the local variable scale hides its name.
    const Vec3 size =
        hero_city::scale(collider.size, Vec3{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const Color body = body_color(entry.role);
    const Color detail = detail_color(entry.role);

    if (collider.shape == ColliderShape::Capsule) {
        // 0, 1 and 2 choose the x, y or z axis; a value outside that range takes the nearest.
        const int axis = std::clamp(collider.direction, 0, 2);
        const float along = axis == 0 ? std::abs(scale.x) : axis == 1 ? std::abs(scale.y) : std::abs(scale.z);
        // The cross-section stays round under uneven scaling by taking the larger of the two
        // scales across the axis.
        const float across = axis == 0   ? largest(scale.y, scale.z)
                             : axis == 1 ? largest(scale.x, scale.z)
                                         : largest(scale.x, scale.y);
        const float r = collider.radius * across;
        // A capsule cannot be shorter than its two round ends. With radius 0.5 and height 0.6 it
        // becomes 1.0, a plain ball, and half below never points backwards.
        const float h = std::max(collider.height * along, 2.0f * r);
        const Vec3 axis_direction = rotate(turn, axis == 0   ? Vec3{1, 0, 0}
                                                 : axis == 1 ? Vec3{0, 1, 0}
                                                             : Vec3{0, 0, 1});
        if (is_figure(entry.role)) {
            // The feet are the capsule's lower end, half its height below the middle, so the
            // figure fills the collider from end to end.
            add_figure(middle - axis_direction * (h * 0.5f), axis_direction, rotate(turn, Vec3{1, 0, 0}), h,
                       r, entry.role, entry.role == Role::Hero ? hero_head_color(object) : detail);
            return;
        }
        // Reaches from the middle to the centre of each round end: for height 2 and radius 0.5
        // that is 0.5, and the balls carry it on to 1. When it is zero, add_rod draws nothing and
        // the balls alone remain.
        const Vec3 half = axis_direction * (h * 0.5f - r);
        add_rod(middle - half, middle + half, r, body, glows(entry.role));
        for (const Vec3 end : {middle - half, middle + half})
            batches_.add(Mesh::Sphere, Mat4::pose(end, turn, Vec3{r, r, r}), body, glows(entry.role));
        return;
    }
    if (collider.shape == ColliderShape::Sphere) {
        const float r = collider.radius * std::max(largest(scale.x, scale.y), std::abs(scale.z));
        batches_.add(Mesh::Sphere, Mat4::pose(middle, turn, Vec3{r, r, r}), body, glows(entry.role));
        return;
    }

    const Vec3 bottom = middle - up * (size.y * 0.5f);
    const Vec3 forward = rotate(turn, Vec3{0, 0, 1});
    const Vec3 right = rotate(turn, Vec3{1, 0, 0});
    switch (entry.role) {
        case Role::Car:
        case Role::MarkedCar:
        case Role::TargetCar: {
            // The body covers 10% to 60% of the collider's height, leaving the wheels showing
            // below.
            batches_.add(
                Mesh::Box,
                Mat4::pose(bottom + up * (size.y * 0.35f), turn, Vec3{size.x, size.y * 0.5f, size.z}), body);
            // The cabin sits on the body, from 60% of the height to the top, and is set back 8% of
            // the length.
            batches_.add(Mesh::Box,
                         Mat4::pose(bottom + up * (size.y * 0.8f) - forward * (size.z * 0.08f), turn,
                                    Vec3{size.x * 0.86f, size.y * 0.4f, size.z * 0.5f}),
                         detail);
            // Limited by both height and length, so wheels stay in proportion on low or short
            // cars. Raised by their own radius, they touch the collider's bottom.
            const float wheel = std::min(size.y * 0.22f, size.z * 0.12f);
            // A quarter turn about z lays the cylinder's long axis along the car's width, making
            // it an axle.
            const Quat across = turn * angle_axis(90.0f, Vec3{0, 0, 1});
            for (const float side : {-0.5f, 0.5f})
                for (const float end : {-0.32f, 0.32f})
                    batches_.add(
                        Mesh::Cylinder,
                        Mat4::pose(bottom + up * wheel + right * (size.x * side) + forward * (size.z * end),
                                   across, Vec3{wheel, size.x * 0.12f, wheel}),
                        Color{0.08f, 0.08f, 0.08f, 1.0f});
            return;
        }
        case Role::Craft:
            // A flattened ball, 70% of the collider's height, with a small glowing dome set above
            // its middle.
            batches_.add(Mesh::Sphere,
                         Mat4::pose(middle, turn, Vec3{size.x * 0.5f, size.y * 0.35f, size.z * 0.5f}), body);
            batches_.add(Mesh::Sphere,
                         Mat4::pose(middle + up * (size.y * 0.2f), turn,
                                    Vec3{1, 1, 1} * (std::min(size.x, size.z) * 0.18f)),
                         detail, true);
            return;
        case Role::Marker:
            // A disc 0.1 thick, raised by half of that so that it rests on the collider's bottom;
            // a faint column rises from the same point.
            batches_.add(Mesh::Cylinder,
                         Mat4::pose(bottom + up * 0.05f, turn, Vec3{size.x * 0.5f, 0.1f, size.z * 0.5f}),
                         body, true);
            add_rod(bottom, bottom + up * kColumnHeight, std::min(size.x, size.z) * 0.12f, faded(body, 0.2f),
                    true);
            return;
        case Role::Building:
        case Role::ClimbableBuilding:
            // The shade depends on the middle's x and z, so a building keeps it as long as it
            // stands still.
            batches_.add(Mesh::Box, Mat4::pose(middle, turn, size), scaled(body, building_shade(middle)));
            return;
        default:
            batches_.add(Mesh::Box, Mat4::pose(middle, turn, size), body, glows(entry.role));
            return;
    }
}

// Draws entries without reading a collider. Age is the world time since the entry's start, and it
// drives the explosion's ball and smoke.
void SceneRenderer::add_shapeless(const SceneRoster::Entry& entry, double now) {
    const SceneObject& object = *entry.object;
    const Vec3 at = object.position();
    const Vec3 up = object.up();
    // Subtracts as doubles before narrowing, so a short age keeps its fractions even when the
    // world's clock is large.
    const float age = static_cast<float>(now - entry.since);
    const Vec3 scale = object.lossy_scale();
    switch (entry.role) {
        case Role::Civilian:
            add_figure(at, up, object.right(), kPersonHeight, kPersonRadius, entry.role,
                       detail_color(entry.role));
            return;
        case Role::Beacon:
            // Rises along the world's y whatever the object's tilt, unlike a marker's column,
            // which follows its object.
            add_rod(at, at + Vec3{0, kColumnHeight, 0}, kBeaconRadius, body_color(entry.role), true);
            return;
        case Role::Pavement:
            if (entry.patch != nullptr) add_pavement(at, *entry.patch);
            return;
        case Role::JetFlame: {
            // The object's name decides the side: one containing "Left" is shifted left, any other
            // right. The side also offsets the flicker, so the two flames do not pulse together.
            const float side = object.name().find("Left") != std::string::npos ? -1.0f : 1.0f;
            const float flicker = 1.0f + 0.15f * std::sin(static_cast<float>(now) * 40.0f + side);
            const Vec3 nozzle = at + object.right() * (0.15f * side) + up * 0.1f;
            batches_.add(Mesh::Sphere,
                         Mat4::pose(nozzle - up * (0.3f * flicker), object.rotation(),
                                    Vec3{0.12f, 0.4f * flicker, 0.12f}),
                         body_color(entry.role), true);
            return;
        }
        case Role::Burning:
            // Tongues of fire up the body of whoever burns, each flickering on its own beat.
            for (int tongue = 0; tongue < 3; ++tongue) {
                const float beat = static_cast<float>(now) * 23.0f + static_cast<float>(tongue) * 2.1f;
                // Each tongue's size swings between 0.16 and 0.28, and they stand 0.5, 0.95 and
                // 1.4 above the object's position.
                const float size = 0.22f + 0.06f * std::sin(beat);
                batches_.add(Mesh::Sphere,
                             Mat4::pose(at + up * (0.5f + 0.45f * static_cast<float>(tongue)) +
                                            object.right() * (0.12f * std::sin(beat * 0.7f)),
                                        Quat{}, Vec3{size, size * 1.6f, size}),
                             body_color(entry.role), true);
            }
            return;
        case Role::Fireball: {
            // Past this age the ball adds nothing, even if its object is still in the world.
            if (age >= kFireballGone) return;
            // Starts at 30% of full size. Halfway through the growth, at 0.25 s, the easing gives
            // 0.5 and the ball is at 65%.
            const float grown = 0.3f + 0.7f * smoothstep(0.0f, kFireballGrowth, age);
            const float alpha = 0.9f * (1.0f - smoothstep(kFireballFadeStart, kFireballGone, age));
            // The object's scale is read as a diameter, hence the half; the largest axis is used,
            // so the ball stays round.
            const float r = largest(largest(scale.x, scale.y), scale.z) * 0.5f * grown;
            // Yellow at first, then orange, then the red of embers as it burns out.
            const float cooled = smoothstep(0.0f, kFireballGone, age);
            const Color hot{1.0f, 0.85f - 0.55f * cooled, 0.35f - 0.3f * cooled, alpha};
            batches_.add(Mesh::Sphere, Mat4::pose(at, Quat{}, Vec3{r, r, r}), hot, true);
            return;
        }
        case Role::Smoke: {
            if (age >= kSmokeGone) return;
            const float grown = 0.3f + 0.7f * smoothstep(0.0f, kSmokeGrowth, age);
            // Keeps the role's own alpha for 2 s, then eases to nothing at 8 s; at 5 s half is
            // left, and the cloud has risen 3 units.
            const float alpha =
                body_color(entry.role).a * (1.0f - smoothstep(kSmokeFadeStart, kSmokeGone, age));
            batches_.add(
                Mesh::Sphere,
                Mat4::pose(at + Vec3{0, age * 0.6f, 0}, Quat{},
                           Vec3{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)} * (0.5f * grown)),
                faded(body_color(entry.role), alpha));
            return;
        }
        // Any other role without a shape has no look of its own and is left out.
        default:
            return;
    }
}

void SceneRenderer::add_lines(const SceneCues& cues) {
    for (const LineGraphic* line : roster_.lines()) {
        // The held beam is drawn below from the cues, so its flash line is skipped and not drawn a
        // second time.
        if (cues.beam_held && line == cues.beam_flash) continue;
        // Lines are told apart by name: one containing "Web" is a thin white strand, any other a
        // thicker red beam.
        const bool web = line->object().name().find("Web") != std::string::npos;
        add_rod(line->start, line->end, web ? 0.035f : 0.06f,
                web ? Color{0.95f, 0.95f, 0.95f, 1.0f} : Color{1.0f, 0.25f, 0.12f, 1.0f}, true);
    }
    if (cues.beam_held) {
        add_rod(cues.beam_from, cues.beam_to, 0.08f, Color{1.0f, 0.25f, 0.12f, 1.0f}, true);
        add_rod(cues.beam_from, cues.beam_to, 0.035f, Color{1.0f, 0.92f, 0.75f, 1.0f}, true);
    }
}

void SceneRenderer::draw(World& world, const SceneCues& cues, int width, int height) {
    const MaterialRef& sky = world.context().render_settings().skybox();
    // Set before the early return below, so light() matches this call even when there is no
    // camera. Without a skybox the light is chosen from an empty name and the day clock.
    light_ = sky_light(sky ? std::optional<std::string_view>(sky->name) : std::nullopt, cues.day_clock);
    glViewport(0, 0, width, height);
    glClearColor(light_.sky.r, light_.sky.g, light_.sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Must come before the camera and the lists are read, as they are the roster's own.
    roster_.refresh(world);
    Camera* camera = roster_.camera();
    // A window of no height would divide by zero in the aspect ratio; the sky has already been
    // cleared by then.
    if (camera == nullptr || width <= 0 || height <= 0) return;

    // Read once, so every effect in the frame is drawn for the same moment.
    const double now = world.time();
    for (const SceneRoster::Entry& entry : roster_.shapes())
        add_shape(entry);
    for (const SceneRoster::Entry& entry : roster_.shapeless())
        add_shapeless(entry, now);
    add_lines(cues);

    const Vec3 eye = camera->position();
    const Vec3 up = rotate(camera->object().rotation(), Vec3{0, 1, 0});
    // The view is applied first, then the projection. Anything nearer than 0.3 or further than
    // 2000 units is clipped.
    const Mat4 view_projection =
        Mat4::perspective(drawn_field_of_view(*camera),
                          static_cast<float>(width) / static_cast<float>(height), 0.3f, 2000.0f) *
        Mat4::look_along(eye, camera->forward(), up);
    // Set on each call, so the picture does not depend on state left by other drawing. With
    // culling off, triangles show from both sides.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // glUniform calls write to the program in use, so it must be bound before them.
    glUseProgram(program_);
    glUniformMatrix4fv(view_projection_at_, 1, GL_FALSE, view_projection.m.data());
    glUniform3f(eye_at_, eye.x, eye.y, eye.z);
    // The same colour as the clear above, so distant shapes fade into the background without an
    // edge.
    glUniform3f(sky_at_, light_.sky.r, light_.sky.g, light_.sky.b);
    glUniform1f(fog_at_, light_.fog_density);
    glUniform3f(sun_direction_at_, light_.sun_direction.x, light_.sun_direction.y, light_.sun_direction.z);
    glUniform3f(sun_color_at_, light_.sun_color.x, light_.sun_color.y, light_.sun_color.z);
    glUniform1f(ambient_at_, light_.ambient);
    batches_.draw_all();
    glUseProgram(0);
}

}  // namespace hero_city
