#include "backends/desktop/widget_painter.h"

#include <imgui.h>

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/control_group.h"
#include "platform/ui/image.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/widget_input.h"

namespace hero_city {

namespace {

ImU32 packed(Color c, float opacity) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * opacity, 0.0f, 1.0f)));
}

struct PixelRect {
    ImVec2 min;
    ImVec2 max;
};

/// Screen fractions from the bottom-left to ImGui's pixels from the top-left.
PixelRect pixels(const ScreenArea& area, int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return {ImVec2((area.x - area.width * 0.5f) * w, (1.0f - area.y - area.height * 0.5f) * h),
            ImVec2((area.x + area.width * 0.5f) * w, (1.0f - area.y + area.height * 0.5f) * h)};
}

void centred_text(ImDrawList& draw, const PixelRect& rect, const std::string& text, ImU32 color) {
    const ImVec2 size = ImGui::CalcTextSize(text.c_str());
    const ImVec2 at((rect.min.x + rect.max.x - size.x) * 0.5f, (rect.min.y + rect.max.y - size.y) * 0.5f);
    draw.AddText(at, color, text.c_str());
}

}  // namespace

void WidgetPainter::paint(World& world, WidgetInput& clicks, int width, int height) {
    buttons_drawn_ = 0;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(width), static_cast<float>(height)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("Widgets", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoScrollWithMouse);
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    for (SceneObject* object : world.all_objects()) {
        if (!object->active_in_hierarchy() || object->doomed()) continue;
        const ScreenRect* place = object->get_component<ScreenRect>();
        if (place == nullptr || !place->enabled()) continue;
        const float opacity = seen_opacity(*object);
        if (opacity <= 0.0f) continue;
        const PixelRect rect = pixels(place->area, width, height);
        const Image* image = object->get_component<Image>();
        const TextLabel* label = object->get_component<TextLabel>();
        Button* button = object->get_component<Button>();
        if (image != nullptr && image->enabled() && button == nullptr) {
            if (image->sprite) {
                // The game ships no pictures: a picture's place shows as its frame, so the scene
                // behind a full-screen backdrop stays in view.
                draw.AddRect(rect.min, rect.max, packed(image->color, opacity * 0.6f), 0.0f, 0, 2.0f);
            } else {
                const float right = rect.min.x + (rect.max.x - rect.min.x) * image->fill_amount();
                draw.AddRectFilled(rect.min, ImVec2(right, rect.max.y), packed(image->color, opacity));
            }
        }
        if (const Slider* slider = object->get_component<Slider>(); slider != nullptr && slider->enabled()) {
            draw.AddRectFilled(rect.min, rect.max, packed(Color{0.1f, 0.1f, 0.1f, 0.6f}, opacity));
            const float right = rect.min.x + (rect.max.x - rect.min.x) * slider->value();
            draw.AddRectFilled(rect.min, ImVec2(right, rect.max.y),
                               packed(Color{0.3f, 0.8f, 0.3f, 1.0f}, opacity));
        }
        if (button != nullptr && button->enabled()) {
            ++buttons_drawn_;
            const std::string caption = label != nullptr && label->enabled() ? label->text : std::string();
            ImGui::PushID(object);
            ImGui::SetCursorScreenPos(rect.min);
            ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::clamp(opacity, 0.0f, 1.0f));
            const bool pressable = button->can_be_pressed();
            if (!pressable) ImGui::BeginDisabled();
            if (ImGui::Button(caption.empty() ? "##button" : caption.c_str(),
                              ImVec2(rect.max.x - rect.min.x, rect.max.y - rect.min.y)))
                clicks.click(*button);
            if (!pressable) ImGui::EndDisabled();
            ImGui::PopStyleVar();
            ImGui::PopID();
        } else if (label != nullptr && label->enabled() && !label->text.empty()) {
            centred_text(draw, rect, label->text, packed(label->color, opacity));
        }
    }
    ImGui::End();
    ImGui::PopStyleVar();
}

}  // namespace hero_city
