#include "backends/desktop/widget_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "backends/desktop/picture_look.h"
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

template <class T>
T* enabled(const SceneObject& object) {
    T* widget = object.get_component<T>();
    return widget != nullptr && widget->enabled() ? widget : nullptr;
}

PictureLook look_of(const Image& image) {
    if (!image.sprite) return {PictureLook::Shape::Filled, kWhite};
    return PictureLook::of(image.sprite->name);
}

bool finite(const PixelRect& rect) {
    return std::isfinite(rect.min.x) && std::isfinite(rect.min.y) && std::isfinite(rect.max.x) &&
           std::isfinite(rect.max.y);
}

bool contains(const PixelRect& rect, ImVec2 at) {
    return at.x >= rect.min.x && at.x < rect.max.x && at.y >= rect.min.y && at.y < rect.max.y;
}

}  // namespace

void WidgetPainter::paint(World& world, WidgetInput& clicks, int width, int height) {
    gather(world, width, height);
    const Placed* top = topmost_under_mouse();
    Button* hovered = top != nullptr ? enabled<Button>(*top->object) : nullptr;
    if (hovered != nullptr) claim_mouse(top->rect);
    handle_mouse(hovered, clicks);

    // Behind every ImGui window (a settings panel, a frame counter), which lie over the game's
    // screen; the list takes no input of its own, so the mouse is ours to hand to a button or the game.
    WidgetCanvas canvas(*ImGui::GetBackgroundDrawList(), fitted_, width, height);
    for (Showing& s : showing_)
        s.seen = false;
    for (const Placed& widget : placed_)
        draw(canvas, widget, hovered, world.time());
    std::erase_if(showing_, [](const Showing& s) { return !s.seen || !s.object; });
}

void WidgetPainter::gather(World& world, int width, int height) {
    placed_.clear();
    // Drawn as a canvas is: a parent under its children, each child under its later siblings, and
    // each root with everything under it over the roots made before it.
    world.all_objects(objects_);
    for (SceneObject* object : objects_)
        if (object->parent() == nullptr) gather(*object, width, height);
}

void WidgetPainter::gather(SceneObject& object, int width, int height) {
    if (!object.active_self() || object.doomed()) return;
    if (const ScreenRect* place = enabled<ScreenRect>(object)) {
        const float opacity = seen_opacity(object);
        const PixelRect rect = PixelRect::of(place->area, width, height);
        // A place of no size, or one made of no numbers (a broken scene file), has nothing to show.
        if (opacity > 0.0f && finite(rect) && rect.width() >= 1.0f && rect.height() >= 1.0f) {
            const bool touchable = enabled<Image>(object) != nullptr || enabled<Button>(object) != nullptr;
            placed_.push_back({&object, rect, opacity, touchable && groups_catch_touches(object)});
        }
    }
    for (SceneObject* child : object.children())
        gather(*child, width, height);
}

bool WidgetPainter::catches_touches_at(float x, float y) const {
    const ImVec2 at(x, y);
    return std::any_of(placed_.begin(), placed_.end(), [&](const Placed& widget) {
        return widget.catches_touches && contains(widget.rect, at);
    });
}

const WidgetPainter::Placed* WidgetPainter::topmost_under_mouse() const {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    for (auto at = placed_.rbegin(); at != placed_.rend(); ++at)
        if (at->catches_touches && contains(at->rect, mouse)) return &*at;
    return nullptr;
}

void WidgetPainter::claim_mouse(const PixelRect& button) {
    // An invisible ImGui button over the widget's: ImGui then wants the mouse there, and only there,
    // so a press on a button is no shot and a drag from it no look round.
    ImGui::SetNextWindowPos(button.min);
    ImGui::SetNextWindowSize(ImVec2(button.width(), button.height()));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.0f, 1.0f));
    ImGui::Begin("##widget under the mouse", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoNav);
    ImGui::InvisibleButton("##press", ImVec2(button.width(), button.height()));
    ImGui::End();
    ImGui::PopStyleVar(3);
}

void WidgetPainter::handle_mouse(Button* hovered, WidgetInput& clicks) {
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) pressed_ = WeakRef<Button>(hovered);
    if (!ImGui::IsMouseReleased(ImGuiMouseButton_Left)) return;
    // As a finger on a phone: the click lands when the press is let go over the button it began on.
    if (hovered != nullptr && pressed_.get() == hovered) clicks.click(*hovered);
    pressed_ = WeakRef<Button>();
}

void WidgetPainter::draw(WidgetCanvas& canvas, const Placed& widget, const Button* hovered, double now) {
    SceneObject& object = *widget.object;
    const Image* image = enabled<Image>(object);
    const TextLabel* label = enabled<TextLabel>(object);
    const Button* button = enabled<Button>(object);
    if (button != nullptr) {
        const bool pressable = button->can_be_pressed();
        const bool over = button == hovered;
        canvas.button_face(widget.rect, pressable, over, over && ImGui::IsMouseDown(ImGuiMouseButton_Left),
                           widget.opacity * (image != nullptr ? image->color.a : 1.0f));
    }
    if (image != nullptr) {
        const PictureLook look = look_of(*image);
        if (look.shape == PictureLook::Shape::CoinBurst)
            canvas.rising_coin(widget.rect, shown_for(object, now), widget.opacity * image->color.a);
        else if (button == nullptr || look.shape != PictureLook::Shape::Filled)
            // A button's own picture is its icon (the sound toggle's loudspeaker); its face is drawn.
            canvas.picture(look, image->color, image->fill_amount(), widget.rect, widget.opacity);
    }
    if (const Slider* slider = enabled<Slider>(object))
        canvas.slider(widget.rect, slider->value(), widget.opacity);
    if (label != nullptr) {
        // A greyed button's caption fades with it.
        const float faded = button != nullptr && !button->can_be_pressed() ? 0.6f : 1.0f;
        canvas.text(label->text, label->color, widget.rect, widget.opacity * faded, label->layout_text);
    }
}

float WidgetPainter::shown_for(SceneObject& object, double now) {
    for (Showing& s : showing_)
        if (s.object.get() == &object) {
            s.seen = true;
            return static_cast<float>(now - s.since);
        }
    showing_.push_back({WeakRef<SceneObject>(&object), now, true});
    return 0.0f;
}

}  // namespace hero_city
