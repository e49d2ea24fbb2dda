// A button widget: an interactable flag and the actions bound to its click by the scene's author.
#pragma once
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"

namespace hero_city {

/// One action bound to a click: a member function of a component, with no argument or one int.
/// The target is weak, so an action on a destroyed component does nothing.
struct ButtonAction {
    WeakRef<Component> target;
    void (Component::*plain)() = nullptr;
    void (Component::*with_int)(int) = nullptr;
    int argument = 0;

    template <class T>
    static ButtonAction bind(T& target, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "button actions run members of components");
        ButtonAction a;
        a.target = WeakRef<Component>(&target);
        a.plain = static_cast<void (Component::*)()>(method);
        return a;
    }
    template <class T>
    static ButtonAction bind(T& target, void (T::*method)(int), int argument) {
        static_assert(std::is_base_of_v<Component, T>, "button actions run members of components");
        ButtonAction a;
        a.target = WeakRef<Component>(&target);
        a.with_int = static_cast<void (Component::*)(int)>(method);
        a.argument = argument;
        return a;
    }

    /// Runs the action when its target still exists.
    void run() const;

    template <class V>
    void visit_fields(V& v) {
        v(target, "target");
        v(argument, "argument");
    }
};

/// Clicks reach a button in the input step of a frame (see WidgetInput); `onClick` runs in binding
/// order when the button can be pressed at that moment.
class Button final : public Component {
public:
    bool interactable = true;
    std::vector<ButtonAction> onClick;

    /// Interactable, enabled, its object active, and every control group on it or above it
    /// interactable and catching touches.
    bool can_be_pressed() const;

    template <class V>
    void visit_fields(V& v) {
        v(interactable, "interactable");
        v(onClick, "onClick");
    }
};

}  // namespace hero_city
