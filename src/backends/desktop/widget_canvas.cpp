/*
 * Builds each widget shape from a few ImGui primitives, sized from the rectangle it is given.
 * Callers turn a ScreenArea into a PixelRect, and picture() then picks the drawing helper by the
 * look's shape, while text, button faces and the rising coin have entries of their own. Colours
 * stay as floats until packed() applies the opacity, so a helper that takes an ImU32 gets its
 * alpha already faded, and one that takes an opacity fades its own fixed colours. Later calls
 * paint over earlier ones, so the order inside a helper is part of the shape. The fitted text is
 * shared state, laid out anew by each text() call that has something to draw.
 */
#include "backends/desktop/widget_canvas.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/ui/screen_rect.h"

namespace hero_city {

namespace {

constexpr float kPi = 3.14159265f;
/// Text takes this much of its rectangle's height, and at most this much of the screen's.
constexpr float kTextHeightShare = 0.62f;
// On a screen 720 pixels high this caps text at 54 pixels; a rectangle 50 pixels high asks for 31
// and stays under the cap.
constexpr float kLargestTextShare = 0.075f;
constexpr float kCoinRiseSeconds = 0.5f;

ImU32 packed(Color c, float opacity) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * opacity, 0.0f, 1.0f)));
}

// Multiplies channel by channel, so white leaves the other colour as it is and a tint can only
// darken or fade when its channels are at most 1.
Color tinted(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Alpha is kept, so a lighter or darker face is as solid as before. A channel pushed above 1 is
// cut to full when ImGui packs the colour, as blue is at 0.86 * 1.2 = 1.032.
Color scaled(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

/// The part of `rect` filled from the left by `fill`.
PixelRect filled_part(const PixelRect& rect, float fill) {
    // The left edge stays put and the right edge moves: a bar from x 100 to 300 with fill 0.25
    // ends at 150. The clamp keeps a fill outside 0 to 1 from leaving the bar.
    return {rect.min, ImVec2(rect.min.x + rect.width() * std::clamp(fill, 0.0f, 1.0f), rect.max.y)};
}

}  // namespace

// The area is given by its middle and counts up from the bottom, so its upper edge becomes the
// smaller y. On 1000 by 500 pixels, a middle of (0.5, 0.25) with size 0.5 by 0.1 spans x 250 to
// 750 and y 350 to 400.
PixelRect PixelRect::of(const ScreenArea& area, int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return {ImVec2((area.x - area.width * 0.5f) * w, (1.0f - area.y - area.height * 0.5f) * h),
            ImVec2((area.x + area.width * 0.5f) * w, (1.0f - area.y + area.height * 0.5f) * h)};
}

WidgetCanvas::WidgetCanvas(ImDrawList& draw, FittedText& fitting, int screen_width, int screen_height)
    : draw_(draw),
      fitted_(fitting),
      screen_width_(static_cast<float>(screen_width)),
      screen_height_(static_cast<float>(screen_height)) {}

void WidgetCanvas::picture(const PictureLook& look, Color tint, float fill, const PixelRect& rect,
                           float opacity) {
    const Color color = tinted(look.color, tint);
    const ImU32 packed_color = packed(color, opacity);
    const float rounding = std::min(rect.width(), rect.height()) * 0.2f;
    using Shape = PictureLook::Shape;
    switch (look.shape) {
        case Shape::Clear:
            break;
        case Shape::Frame:
            draw_.AddRect(rect.min, rect.max, packed_color, 0.0f, 0, 2.0f);
            break;
        case Shape::Backdrop:
            // The rectangle plays no part here: a backdrop covers the whole screen wherever its
            // widget lies.
            backdrop(color, opacity);
            break;
        case Shape::Filled: {
            const PixelRect part = filled_part(rect, fill);
            draw_.AddRectFilled(part.min, part.max, packed_color);
            break;
        }
        case Shape::Track: {
            draw_.AddRectFilled(rect.min, rect.max, packed(Color{0.05f, 0.05f, 0.08f, 0.7f}, opacity),
                                rounding);
            const PixelRect part = filled_part(rect, fill);
            // A fill of half a pixel or less is left out, so an empty bar shows only its track and
            // outline.
            if (part.width() > 0.5f) draw_.AddRectFilled(part.min, part.max, packed_color, rounding);
            draw_.AddRect(rect.min, rect.max, packed(Color{1.0f, 1.0f, 1.0f, 0.5f}, opacity), rounding);
            break;
        }
        case Shape::Ring:
            ring(rect, fill, packed_color);
            break;
        case Shape::Disc:
            draw_.AddCircleFilled(rect.centre(), std::min(rect.width(), rect.height()) * 0.5f, packed_color);
            break;
        case Shape::Padlock:
            padlock(rect, packed_color);
            break;
        case Shape::SoundOn:
        case Shape::SoundOff:
            loudspeaker(rect, packed_color, look.shape == Shape::SoundOn);
            break;
        case Shape::Crosshair:
            crosshair(rect, packed_color);
            break;
        case Shape::Emblem:
            // The emblem's gold and the coin's colours are fixed, so the tint's alpha is handed on
            // with the opacity; otherwise a faded widget would keep them solid.
            emblem(rect, packed_color, opacity * tint.a);
            break;
        case Shape::Coin:
        case Shape::CoinBurst:
            coin(rect.centre(), std::min(rect.width(), rect.height()) * 0.5f, opacity * tint.a);
            break;
    }
}

void WidgetCanvas::text(const std::string& text, Color color, const PixelRect& rect, float opacity,
                        std::string_view whole) {
    if (text.empty() || rect.width() <= 0.0f || rect.height() <= 0.0f) return;
    const ImFont& font = *ImGui::GetFont();
    const float preferred = std::min(rect.height() * kTextHeightShare, screen_height_ * kLargestTextShare);
    // A text still being written is laid out as it will end, and only its written start is drawn:
    // a new line then neither moves the lines above it nor the letters before it.
    const std::string_view laid_out = whole.size() > text.size() && whole.starts_with(text) ? whole : text;
    // The fit works on the whole text, so the size is settled from the first letter on and does
    // not shrink while the rest is being written.
    fitted_.fit(font, laid_out, rect.width(), rect.height(), preferred);
    const FittedText& fitted = fitted_;
    // Compared with the lines' own pointers below, so those lines have to be views into laid_out
    // and not copies. For "Hel" out of "Hello" it points just past the first l.
    const char* const written_end = laid_out.data() + text.size();
    // The clip keeps a text that cannot fit inside its rectangle and on the screen.
    const ImVec4 clip(std::max(rect.min.x, 0.0f), std::max(rect.min.y, 0.0f),
                      std::min(rect.max.x, screen_width_), std::min(rect.max.y, screen_height_));
    const ImU32 ink = packed(color, opacity);
    const ImU32 shadow = packed(Color{0.0f, 0.0f, 0.0f, 0.6f * color.a}, opacity);
    float y = rect.centre().y - fitted.height() * 0.5f;
    for (const std::string_view line : fitted.lines()) {
        // A blank line between two breaks has no letters, and no place in the text to point at.
        if (line.empty()) {
            y += fitted.size();
            continue;
        }
        const char* begin = line.data();
        const char* end = line.data() + line.size();
        // Lines run in text order, so once one starts past the written part there is nothing left
        // to draw.
        if (begin >= written_end) break;
        // Measured to the end of the full line, before `end` is cut back to the written part;
        // measuring the cut line would centre it afresh with each letter and make it slide.
        const float w = font.CalcTextSizeA(fitted.size(), FLT_MAX, 0.0f, begin, end).x;
        const float x = rect.centre().x - w * 0.5f;
        end = std::min(end, written_end);
        // A thin shadow keeps white text readable over the sky.
        draw_.AddText(&font, fitted.size(), ImVec2(x + 1.0f, y + 1.0f), shadow, begin, end, 0.0f, &clip);
        draw_.AddText(&font, fitted.size(), ImVec2(x, y), ink, begin, end, 0.0f, &clip);
        y += fitted.size();
    }
}

// The states rank: a face that cannot be pressed is grey whatever the mouse does, and held wins
// over hovered, as a held button is usually hovered as well.
void WidgetCanvas::button_face(const PixelRect& rect, bool pressable, bool hovered, bool held,
                               float opacity) {
    Color face{0.16f, 0.42f, 0.86f, 0.92f};
    if (!pressable)
        face = {0.42f, 0.42f, 0.45f, 0.55f};
    else if (held)
        face = scaled(face, 0.75f);
    else if (hovered)
        face = scaled(face, 1.2f);
    const float rounding = std::min(rect.width(), rect.height()) * 0.25f;
    draw_.AddRectFilled(rect.min, rect.max, packed(face, opacity), rounding);
    draw_.AddRect(rect.min, rect.max, packed(Color{1.0f, 1.0f, 1.0f, pressable ? 0.7f : 0.3f}, opacity),
                  rounding, 0, 2.0f);
}

// Draws as a Track picture in white tint, so the clamping of `value` and the empty bar follow the
// same rules as there.
void WidgetCanvas::slider(const PixelRect& rect, float value, float opacity) {
    picture({PictureLook::Shape::Track, {0.3f, 0.8f, 0.3f, 1.0f}}, kWhite, value, rect, opacity);
}

// The coin starts resting on the rectangle's lower edge and ends touching the upper one at half
// its opacity, then stays there. In a rectangle 100 wide and 200 high, an age of 0.25 gives t =
// 0.5, a radius of 40 and a middle 40 + 120 * 0.5 = 100 pixels above the lower edge.
void WidgetCanvas::rising_coin(const PixelRect& rect, float age, float opacity) {
    const float t = std::clamp(age / kCoinRiseSeconds, 0.0f, 1.0f);
    const float radius = std::min(rect.width(), rect.height()) * (0.3f + 0.2f * t);
    const ImVec2 centre(rect.centre().x, rect.max.y - radius - (rect.height() - 2.0f * radius) * t);
    coin(centre, radius, opacity * (1.0f - 0.5f * t));
}

void WidgetCanvas::backdrop(Color color, float opacity) {
    draw_.AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(screen_width_, screen_height_), packed(color, opacity));
}

void WidgetCanvas::ring(const PixelRect& rect, float fill, ImU32 color) {
    const float radius = std::min(rect.width(), rect.height()) * 0.5f;
    const float thickness = std::max(radius * 0.28f, 2.0f);
    // A stroke lies half on each side of its path, so the path is drawn in by half the thickness
    // to keep the outer edge on `radius`: 50 gives a thickness of 14 and a path at 43.
    const float r = radius - thickness * 0.5f;
    draw_.AddCircle(rect.centre(), r, IM_COL32(0, 0, 0, 110), 48, thickness);
    const float amount = std::clamp(fill, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    // Clockwise from twelve o'clock, as the countdown's radial fill empties.
    const float start = -kPi * 0.5f;
    // Keeps the steps about as fine as the full circle's 48. A fill of 0.25 takes 12, ending at
    // three o'clock, while 0.01 would round down to none without the floor of two.
    const int segments = std::max(2, static_cast<int>(48.0f * amount));
    draw_.PathArcTo(rect.centre(), r, start, start + 2.0f * kPi * amount, segments);
    draw_.PathStroke(color, 0, thickness);
}

void WidgetCanvas::padlock(const PixelRect& rect, ImU32 color) {
    const float w = std::min(rect.width(), rect.height() * 0.8f);
    const ImVec2 c = rect.centre();
    const ImVec2 body_min(c.x - w * 0.5f, c.y - w * 0.05f);
    const ImVec2 body_max(c.x + w * 0.5f, c.y + w * 0.7f);
    // With y counting down, the angles from pi to two pi are the upper half of the circle, so the
    // shackle arches up from the body's top edge.
    draw_.PathArcTo(ImVec2(c.x, body_min.y), w * 0.3f, kPi, 2.0f * kPi, 16);
    draw_.PathStroke(color, 0, std::max(w * 0.12f, 2.0f));
    draw_.AddRectFilled(body_min, body_max, color, w * 0.1f);
    // Drawn last, because the body would cover the keyhole.
    draw_.AddCircleFilled(ImVec2(c.x, (body_min.y + body_max.y) * 0.5f), w * 0.09f,
                          IM_COL32(40, 30, 10, 255));
}

// Every part is measured in `s`, half the shorter side, from the rectangle's middle. The cone ends
// at 0.1 s to the right, which leaves the space beyond it for either the two sound waves or the
// cross.
void WidgetCanvas::loudspeaker(const PixelRect& rect, ImU32 color, bool on) {
    const float s = std::min(rect.width(), rect.height()) * 0.5f;
    const ImVec2 c = rect.centre();
    draw_.AddRectFilled(ImVec2(c.x - s * 0.7f, c.y - s * 0.25f), ImVec2(c.x - s * 0.35f, c.y + s * 0.25f),
                        color);
    draw_.AddTriangleFilled(ImVec2(c.x - s * 0.35f, c.y), ImVec2(c.x + s * 0.1f, c.y - s * 0.6f),
                            ImVec2(c.x + s * 0.1f, c.y + s * 0.6f), color);
    draw_.AddRectFilled(ImVec2(c.x - s * 0.35f, c.y - s * 0.25f), ImVec2(c.x + s * 0.1f, c.y + s * 0.25f),
                        color);
    const float thickness = std::max(s * 0.1f, 1.5f);
    if (on) {
        for (const float r : {0.35f, 0.6f}) {
            // The waves are centred on the cone's wide end and open to the right, 54 degrees to
            // each side of level.
            draw_.PathArcTo(ImVec2(c.x + s * 0.1f, c.y), s * r, -kPi * 0.3f, kPi * 0.3f, 12);
            draw_.PathStroke(color, 0, thickness);
        }
        return;
    }
    draw_.AddLine(ImVec2(c.x + s * 0.25f, c.y - s * 0.3f), ImVec2(c.x + s * 0.75f, c.y + s * 0.3f), color,
                  thickness);
    draw_.AddLine(ImVec2(c.x + s * 0.25f, c.y + s * 0.3f), ImVec2(c.x + s * 0.75f, c.y - s * 0.3f), color,
                  thickness);
}

void WidgetCanvas::crosshair(const PixelRect& rect, ImU32 color) {
    const ImVec2 c = rect.centre();
    const float arm = std::min(rect.width(), rect.height()) * 0.5f;
    // Leaves the middle open around the dot: in a square of 40 pixels the arms run from 6 to 20
    // pixels out.
    const float gap = arm * 0.3f;
    const ImU32 outline = IM_COL32(0, 0, 0, 160);
    const struct {
        float dx;
        float dy;
    } arms[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // A dark outline under the white keeps the mark seen over a bright sky as over a dark wall.
    for (const ImU32 ink : {outline, color}) {
        // The outline is two pixels wider than the ink, so one dark pixel shows along each side of
        // an arm.
        const float thickness = ink == outline ? 4.0f : 2.0f;
        for (const auto& a : arms)
            draw_.AddLine(ImVec2(c.x + a.dx * gap, c.y + a.dy * gap),
                          ImVec2(c.x + a.dx * arm, c.y + a.dy * arm), ink, thickness);
        draw_.AddCircleFilled(c, thickness * 0.6f, ink);
    }
}

void WidgetCanvas::emblem(const PixelRect& rect, ImU32 color, float opacity) {
    const ImVec2 c = rect.centre();
    const float r = std::min(rect.width(), rect.height()) * 0.5f;
    const ImU32 gold = packed(Color{1.0f, 0.8f, 0.2f, 1.0f}, opacity);
    draw_.AddCircleFilled(c, r, gold, 64);
    draw_.AddCircleFilled(c, r * 0.9f, color, 64);
    // A five-pointed star: its middle, then one point on each side of it.
    const float inner = r * 0.28f;
    const float outer = r * 0.72f;
    // A point on a circle around the middle, with turns counted clockwise from the top: 0 is
    // straight up and 0.25 is to the right.
    const auto at = [c](float radius, float turns) {
        const float a = -kPi * 0.5f + 2.0f * kPi * turns;
        return ImVec2(c.x + radius * std::cos(a), c.y + radius * std::sin(a));
    };
    // Smoothed edges would show the seams between the star's pieces.
    const ImDrawListFlags smoothing = draw_.Flags;
    draw_.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    draw_.AddNgonFilled(c, inner * 1.02f, gold, 5);
    for (int i = 0; i < 5; ++i) {
        const float turn = static_cast<float>(i) / 5.0f;
        // Neighbouring points share an inner corner: the first uses 0.1 on its right, and the
        // second, at 0.2, uses 0.2 - 0.1 on its left.
        draw_.AddTriangleFilled(at(outer, turn), at(inner, turn + 0.1f), at(inner, turn - 0.1f), gold);
    }
    draw_.Flags = smoothing;
}

void WidgetCanvas::coin(ImVec2 centre, float radius, float opacity) {
    draw_.AddCircleFilled(centre, radius, packed(Color{0.75f, 0.55f, 0.05f, 1.0f}, opacity));
    draw_.AddCircleFilled(centre, radius * 0.8f, packed(Color{1.0f, 0.82f, 0.2f, 1.0f}, opacity));
    // Zero segments lets ImGui choose the count from the radius, which suits a coin that grows
    // while it rises.
    draw_.AddCircle(centre, radius * 0.5f, packed(Color{0.8f, 0.6f, 0.1f, 1.0f}, opacity), 0,
                    std::max(radius * 0.12f, 1.0f));
}

}  // namespace hero_city
