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
};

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
    };
    return type;
}

}  // namespace hero_city
