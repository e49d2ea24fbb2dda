/*
 * Draws the simulated network's on-screen ads as labelled boxes over the game and decides which
 * presses land on them. Painting and pressing each ask the network afresh for its ads, and both do
 * nothing when the current SDK is not the simulated one. Painting also stores the screen size,
 * from which a press works out where the close button is, so a paint has to come first for the two
 * to agree. Banners are drawn before full-screen ads, and a full-screen ad likewise takes
 * precedence for presses.
 */
#include "backends/desktop/ad_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "backends/ads/simulated_ad_network.h"

namespace hero_city {

namespace {

constexpr ImU32 kBannerFill = IM_COL32(250, 250, 235, 255);
constexpr ImU32 kFullScreenFill = IM_COL32(30, 30, 36, 255);
constexpr ImU32 kEdge = IM_COL32(60, 60, 60, 255);
constexpr ImU32 kBannerText = IM_COL32(20, 20, 20, 255);
constexpr ImU32 kFullScreenText = IM_COL32(240, 240, 240, 255);
constexpr ImU32 kCloseFill = IM_COL32(200, 200, 200, 255);
constexpr ImU32 kCloseCross = IM_COL32(20, 20, 20, 255);
/// The SDK's units per inch.
constexpr float kUnitsPerInch = 160.0f;

PixelBox box_of(const AdRectangle& ad) {
    return PixelBox{static_cast<float>(ad.x), static_cast<float>(ad.y), static_cast<float>(ad.x + ad.width),
                    static_cast<float>(ad.y + ad.height)};
}

// Null both when there is no current SDK and when it is another kind, since dynamic_cast passes
// null through; callers test for it.
SimulatedAdNetwork* network() { return dynamic_cast<SimulatedAdNetwork*>(AdsSdk::current()); }

// Pixels to SDK units, rounded to the nearest: 640 pixels at 320 dpi give 640 * 160 / 320 = 320. A
// dpi of zero or less leaves the pixel count as it is, which avoids the division.
int units(int pixels, float screen_dpi) {
    return screen_dpi > 0.0f
               ? static_cast<int>(std::lround(static_cast<float>(pixels) * kUnitsPerInch / screen_dpi))
               : pixels;
}

/// The banner's format with its size in units.
std::string banner_format(int width, int height) {
    // Takes sizes already in units; both sides must match exactly, so one unit off after rounding
    // reads as a plain banner.
    const bool medium_rectangle =
        width == kMediumRectangleSize.width && height == kMediumRectangleSize.height;
    return std::string(medium_rectangle ? "medium rectangle " : "banner ") + std::to_string(width) + "x" +
           std::to_string(height);
}

/// "Test ad", the ad's format and its unit, one above the other and centred in `box`, kept inside it;
/// the first two share a line where the box is wide enough.
void label_ad(ImDrawList& draw, const PixelBox& box, const std::string& format, const std::string& unit,
              ImU32 colour) {
    const std::string joined = "Test ad: " + format;
    std::vector<std::string> lines;
    if (ImGui::CalcTextSize(joined.c_str()).x <= box.width()) {
        lines = {joined, unit};
    } else {
        lines = {"Test ad", format, unit};
    }
    const float line = ImGui::GetTextLineHeight();
    // Half the block's height above the middle: three lines of 13 pixels round a middle of 100
    // start at 80.5. Text taller or wider than the box is cut by the clip rectangle.
    float y = box.middle_y() - line * static_cast<float>(lines.size()) * 0.5f;
    draw.PushClipRect(ImVec2(box.left, box.top), ImVec2(box.right, box.bottom), true);
    for (const std::string& text : lines) {
        const ImVec2 size = ImGui::CalcTextSize(text.c_str());
        draw.AddText(ImVec2(box.middle_x() - size.x * 0.5f, y), colour, text.c_str());
        y += line;
    }
    draw.PopClipRect();
}

}  // namespace

// Top right corner, sized by the shorter side but at least 32 pixels. On 1080 by 1920 the side is
// 86.4 and the margin 21.6, so the box runs from 972 to 1058.4 across and 21.6 to 108 down.
PixelBox AdPainter::close_button(int width, int height) {
    const float side = std::max(32.0f, 0.08f * static_cast<float>(std::min(width, height)));
    const float margin = side * 0.25f;
    const float right = static_cast<float>(width) - margin;
    return PixelBox{right - side, margin, right, margin + side};
}

void AdPainter::paint(float screen_dpi, int width, int height) {
    // Reset ahead of the early return, so the count is 0 when no simulated network is there. It
    // counts ads, not their close buttons.
    boxes_drawn_ = 0;
    width_ = width;
    height_ = height;
    const SimulatedAdNetwork* ads = network();
    if (ads == nullptr) return;
    ImDrawList& draw = *ImGui::GetForegroundDrawList();
    const std::vector<AdRectangle> on_screen = ads->on_screen_ads();
    // Banners first: a full-screen ad covers them as it covers the game.
    for (const AdRectangle& ad : on_screen) {
        if (ad.kind != AdKind::Banner) continue;
        const PixelBox box = box_of(ad);
        ++boxes_drawn_;
        draw.AddRectFilled(ImVec2(box.left, box.top), ImVec2(box.right, box.bottom), kBannerFill);
        draw.AddRect(ImVec2(box.left, box.top), ImVec2(box.right, box.bottom), kEdge, 0.0f, 0, 2.0f);
        label_ad(draw, box, banner_format(units(ad.width, screen_dpi), units(ad.height, screen_dpi)),
                 ad.unit_id, kBannerText);
    }
    for (const AdRectangle& ad : on_screen) {
        if (ad.kind == AdKind::Banner) continue;
        const PixelBox box = box_of(ad);
        ++boxes_drawn_;
        draw.AddRectFilled(ImVec2(box.left, box.top), ImVec2(box.right, box.bottom), kFullScreenFill);
        const std::string format = std::string(to_string(ad.kind)) +
                                   (ad.kind == AdKind::Rewarded ? " (the reward comes at its end)" : "");
        label_ad(draw, box, format, ad.unit_id, kFullScreenText);
        const PixelBox close = close_button(width, height);
        draw.AddRectFilled(ImVec2(close.left, close.top), ImVec2(close.right, close.bottom), kCloseFill,
                           4.0f);
        const float inset = close.width() * 0.28f;
        draw.AddLine(ImVec2(close.left + inset, close.top + inset),
                     ImVec2(close.right - inset, close.bottom - inset), kCloseCross, 3.0f);
        draw.AddLine(ImVec2(close.right - inset, close.top + inset),
                     ImVec2(close.left + inset, close.bottom - inset), kCloseCross, 3.0f);
    }
}

// True means the press belongs to an ad and the game should not get it.
bool AdPainter::press(float x, float y, OverlayPresses& presses) {
    const SimulatedAdNetwork* ads = network();
    if (ads == nullptr) return false;
    bool full_screen = false;
    bool on_banner = false;
    // Runs through the whole list, as a full-screen ad may come after a banner that was hit.
    for (const AdRectangle& ad : ads->on_screen_ads()) {
        if (ad.kind != AdKind::Banner) {
            full_screen = true;
        } else if (box_of(ad).contains(x, y)) {
            on_banner = true;
        }
    }
    if (!full_screen) return on_banner;
    if (close_button(width_, height_).contains(x, y)) presses.close_full_screen_ads();
    // A full-screen ad takes presses anywhere, even those that miss its close button.
    return true;
}

}  // namespace hero_city
