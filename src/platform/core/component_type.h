// What the world needs to know of a component's type to copy it: made once per type, on first add.
#pragma once
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/core/fields.h"

namespace hero_city {

class Component;

/// Functions over one component type; instances live for the whole program.
struct ComponentType {
    const char* name = "";
    std::unique_ptr<Component> (*make)() = nullptr;
    /// Copies declared fields from one instance to another of this type.
    void (*copy_fields)(const Component& from, Component& to) = nullptr;
    /// Moves references into a copied tree onto the copy's own parts.
    void (*remap_refs)(Component& copy, const CopyMap& map) = nullptr;
    /// Whether the type has an `update` / `late_update` of its own (or one of a script between it and
    /// Component): only those take part in the frame's update passes.
    bool updates = false;
    bool late_updates = false;
    /// `&component_type_key<T>`: tells the type without making its record, which needs every type
    /// its fields name to be complete.
    const void* key = nullptr;
};

/// One address per component type, the same in every translation unit.
template <class T>
inline constexpr char component_type_key = 0;

// Component's own hooks are public and do nothing. A type that declares one, at whatever access,
// either hides it from here (a protected or private override) or names it as its own class's member.
template <class T>
constexpr bool declares_update() {
    if constexpr (requires { &T::update; }) {
        return !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    } else {
        return true;
    }
}
template <class T>
constexpr bool declares_late_update() {
    if constexpr (requires { &T::late_update; }) {
        return !std::is_same_v<decltype(&T::late_update), void (Component::*)()>;
    } else {
        return true;
    }
}

template <class T>
const ComponentType& component_type_of() {
    static const ComponentType type{
        typeid(T).name(),
        []() -> std::unique_ptr<Component> {
            if constexpr (std::is_default_constructible_v<T>) {
                return std::make_unique<T>();
            } else {
                return nullptr;
            }
        },
        [](const Component& from, Component& to) {
            if constexpr (HasFields<T>)
                hero_city::copy_fields(static_cast<const T&>(from), static_cast<T&>(to));
        },
        [](Component& copy, const CopyMap& map) {
            if constexpr (HasFields<T>) {
                RefRemapper remapper(map);
                static_cast<T&>(copy).visit_fields(remapper);
            }
        },
        declares_update<T>(),
        declares_late_update<T>(),
        &component_type_key<T>,
    };
    return type;
}

}  // namespace hero_city
