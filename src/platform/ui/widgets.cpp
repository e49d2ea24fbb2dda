// The widgets' clamped values and when a button can be pressed.
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/control_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace hero_city {

namespace {

/// Widgets draw from these values, so nothing outside 0..1 (and no NaN) may reach them.
float clamped_unit(float value) {
    if (std::isnan(value)) return 0.0f;
    if (value < 0.0f) return 0.0f;
    if (value > 1.0f) return 1.0f;
    return value;
}

}  // namespace

void Image::set_fill_amount(float amount) { fill_amount_ = clamped_unit(amount); }

void Slider::set_value(float value) { value_ = clamped_unit(value); }

void ControlGroup::set_opacity(float opacity) { opacity_ = clamped_unit(opacity); }

void ButtonAction::run() const {
    Component* component = target.get();
    if (component == nullptr) return;
    if (plain != nullptr) (component->*plain)();
    if (with_int != nullptr) (component->*with_int)(argument);
}

namespace {

/// Whether `allows` holds for every enabled control group on the object and its ancestors.
template <class Allows>
bool every_group_up(const SceneObject& object, Allows&& allows) {
    bool allowed = true;
    for (const SceneObject* o = &object; o != nullptr && allowed; o = o->parent())
        o->for_each_component<ControlGroup>([&](const ControlGroup& group) {
            if (group.enabled() && !allows(group)) allowed = false;
        });
    return allowed;
}

}  // namespace

bool touches_reach(const SceneObject& object) {
    return every_group_up(
        object, [](const ControlGroup& group) { return group.interactable && group.catches_touches; });
}

bool groups_catch_touches(const SceneObject& object) {
    return every_group_up(object, [](const ControlGroup& group) { return group.catches_touches; });
}

float seen_opacity(const SceneObject& object) {
    float opacity = 1.0f;
    for (const SceneObject* o = &object; o != nullptr; o = o->parent())
        o->for_each_component<ControlGroup>([&](const ControlGroup& group) {
            if (group.enabled()) opacity *= group.opacity();
        });
    return opacity;
}

bool Button::can_be_pressed() const {
    return interactable && active_and_enabled() && touches_reach(object());
}

}  // namespace hero_city
