/*
 * Paints each usable map in one pass through ImGui's background draw list. The map's ScreenRect
 * becomes a pixel box, whose shorter side sets the radius, and that radius sets the scale for the
 * markers and the least size of dots and arrow. Later shapes cover earlier ones, so the order is
 * ground, rim, markers, hero. One opacity, read per map, fades them all.
 */
#include "backends/desktop/minimap_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "backends/desktop/pixel_box.h"
#include "kits/minimap/minimap_view.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/control_group.h"
#include "platform/ui/screen_rect.h"

namespace hero_city {

namespace {

/// A marker's colour by a word of its picture's name; the first word found wins.
struct MarkerColour {
    std::string_view word;
    ImU32 colour;
};
constexpr MarkerColour kMarkerColours[] = {
    {"objective", IM_COL32(255, 215, 0, 255)}, {"task", IM_COL32(255, 215, 0, 255)},
    {"pick", IM_COL32(80, 230, 120, 255)},     {"drop", IM_COL32(80, 230, 120, 255)},
    {"soldier", IM_COL32(230, 40, 40, 255)},   {"enemy", IM_COL32(230, 40, 40, 255)},
    {"car", IM_COL32(255, 140, 0, 255)},       {"craft", IM_COL32(200, 80, 255, 255)},
};
constexpr ImU32 kOtherMarker = IM_COL32(240, 240, 240, 255);
constexpr ImU32 kHeroArrow = IM_COL32(40, 140, 255, 255);
constexpr ImU32 kMapGround = IM_COL32(20, 30, 40, 190);
constexpr ImU32 kMapRim = IM_COL32(230, 230, 230, 230);
constexpr float kRimThickness = 2.0f;
/// Dot and arrow sizes as shares of the map's radius on screen, with a floor so a small map still
/// shows them.
constexpr float kDotShare = 0.05f;
constexpr float kArrowShare = 0.09f;
constexpr float kSmallest = 3.0f;
constexpr float kDegreesPerRadian = 57.29577951308232f;

// Table order decides, not the place in the name: "car_enemy" is red because "enemy" stands before
// "car". The match is case-sensitive and also finds a word inside a longer one.
ImU32 marker_colour(std::string_view icon) {
    for (const MarkerColour& entry : kMarkerColours)
        if (icon.find(entry.word) != std::string_view::npos) return entry.colour;
    return kOtherMarker;
}

// Scales the colour's own alpha rather than replacing it, so the ground's 190 at half opacity
// becomes 95. The clamp keeps the result from spilling out of the alpha byte.
ImU32 faded(ImU32 colour, float opacity) {
    const auto alpha =
        static_cast<float>((colour >> IM_COL32_A_SHIFT) & 0xFF) * std::clamp(opacity, 0.0f, 1.0f);
    return (colour & ~IM_COL32_A_MASK) | (static_cast<ImU32>(alpha) << IM_COL32_A_SHIFT);
}

/// Degrees the hero's arrow turns from straight up, clockwise: none on a map that turns with him.
float arrow_degrees(const MinimapView& map, const SceneObject& hero) {
    if (map.turn_with_target) return 0.0f;
    const Vec3 forward = rotate(hero.rotation(), Vec3{0.0f, 0.0f, 1.0f});
    // x comes before z here so that the angle starts at +z and grows clockwise: facing +z gives 0,
    // facing +x gives 90.
    return std::atan2(forward.x, forward.z) * kDegreesPerRadian;
}

// `size` is the distance from the middle to the tip, so at 90 degrees the tip lies `size` pixels
// to the right.
void draw_arrow(ImDrawList& draw, ImVec2 middle, float size, float degrees, ImU32 colour) {
    const float a = degrees / kDegreesPerRadian;
    // Up on screen is -y; the arrow's tip points along (sin a, -cos a).
    const auto at = [&](float ahead, float right) {
        return ImVec2(middle.x + ahead * std::sin(a) + right * std::cos(a),
                      middle.y - ahead * std::cos(a) + right * std::sin(a));
    };
    draw.AddTriangleFilled(at(size, 0.0f), at(-size * 0.7f, size * 0.7f), at(-size * 0.7f, -size * 0.7f),
                           colour);
}

}  // namespace

void MinimapPainter::paint(const World& world, int width, int height) {
    markers_drawn_ = 0;
    // The background list lies beneath ImGui's windows, so widgets stay on top of the map.
    ImDrawList& draw = *ImGui::GetBackgroundDrawList();
    world.for_each_object_of_type<MinimapView>([&](const MinimapView& map) {
        const SceneObject* hero = map.target();
        const ScreenRect* place = map.get_component<ScreenRect>();
        // Written as a negated comparison so that a NaN radius is refused too; the division for
        // the scale below relies on it.
        if (hero == nullptr || place == nullptr || !place->enabled() || !(map.map_radius > 0.0f)) return;
        const float opacity = seen_opacity(map.object());
        if (opacity <= 0.0f) return;
        const ScreenArea& area = place->area;
        const PixelBox box = pixel_box({area.x, area.y}, {area.width, area.height}, width, height);
        const ImVec2 middle(box.middle_x(), box.middle_y());
        // Half the shorter side keeps the map whole in a place that is not square: 300 by 200
        // pixels give a radius of 100, centred.
        const float radius = std::min(box.width(), box.height()) * 0.5f;
        if (!(radius > 0.0f)) return;
        const ImVec2 corner_min(middle.x - radius, middle.y - radius);
        const ImVec2 corner_max(middle.x + radius, middle.y + radius);
        if (map.round) {
            draw.AddCircleFilled(middle, radius, faded(kMapGround, opacity), 48);
            draw.AddCircle(middle, radius, faded(kMapRim, opacity), 48, kRimThickness);
        } else {
            draw.AddRectFilled(corner_min, corner_max, faded(kMapGround, opacity));
            draw.AddRect(corner_min, corner_max, faded(kMapRim, opacity), 0.0f, 0, kRimThickness);
        }
        // A radius of 100 pixels for a `map_radius` of 50 gives 2 pixels per unit, so a blip at
        // (10, 5) is drawn 20 right of the middle and 10 above it.
        const float pixels_per_unit = radius / map.map_radius;
        const float dot = std::max(radius * kDotShare, kSmallest);
        for (const MinimapBlip& blip : map.blips()) {
            // Blips count y upwards while the screen counts it downwards, hence the minus.
            const ImVec2 at(middle.x + blip.x * pixels_per_unit, middle.y - blip.y * pixels_per_unit);
            draw.AddCircleFilled(at, dot, faded(marker_colour(blip.icon), opacity), 12);
            if (blip.on_edge) draw.AddCircle(at, dot + 1.5f, faded(kMapRim, opacity), 12, 1.5f);
            // Adds up over all the maps of one `paint`, as the reset stands outside the loop.
            ++markers_drawn_;
        }
        // The floor is twice the dots': a radius of 50 would give 4.5 pixels and is raised to 6.
        draw_arrow(draw, middle, std::max(radius * kArrowShare, kSmallest * 2.0f), arrow_degrees(map, *hero),
                   faded(kHeroArrow, opacity));
    });
}

}  // namespace hero_city
