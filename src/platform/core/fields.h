// Field declarations at work: copying a component's authored fields into a copy of it, with
// references that point into the copied tree moved onto the copy's own parts.
#pragma once
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/scene_types.h"
#include "platform/core/weak_ref.h"

namespace hero_city {

/// Visits nothing; only used to ask whether a type declares its fields.
struct FieldProbe {
    template <class F>
    void operator()(F&, std::string_view) {}
};

/// A record or component that lists its fields with `template <class V> void visit_fields(V&)`.
template <class T>
concept HasFields = requires(T& t, FieldProbe& probe) {
    t.visit_fields(probe);
};

/// Source object or component (as `SceneObject*` or `Component*`) to its counterpart in a copy.
struct CopyMap {
    std::unordered_map<const void*, void*> counterparts;
};

template <class T>
struct is_vector : std::false_type {};
template <class T, class A>
struct is_vector<std::vector<T, A>> : std::true_type {};

/// Moves every reference found in a field (through vectors and nested records) that points into the
/// copied tree onto the copy's part; references to anything outside the tree stay as they are.
class RefRemapper {
public:
    explicit RefRemapper(const CopyMap& map) : map_(map) {}

    template <class F>
    void operator()(F& field, std::string_view = {}) {
        if constexpr (is_weak_ref_v<F>) {
            remap(field);
        } else if constexpr (is_vector<F>::value) {
            for (auto& element : field)
                (*this)(element);
        } else if constexpr (HasFields<F>) {
            field.visit_fields(*this);
        }
    }

private:
    template <class T>
    void remap(WeakRef<T>& ref) {
        T* target = ref.get();
        if (target == nullptr) return;
        if constexpr (std::is_same_v<T, SceneObject>) {
            auto it = map_.counterparts.find(target);
            if (it != map_.counterparts.end()) ref = WeakRef<T>(static_cast<SceneObject*>(it->second));
        } else {
            const Component* base = target;
            auto it = map_.counterparts.find(base);
            if (it != map_.counterparts.end())
                ref = WeakRef<T>(static_cast<T*>(static_cast<Component*>(it->second)));
        }
    }

    const CopyMap& map_;
};

/// Records the address of every top-level field, in declaration order.
struct FieldAddressCollector {
    std::vector<const void*> addresses;

    template <class F>
    void operator()(F& field, std::string_view) {
        addresses.push_back(&field);
    }
};

/// Assigns each top-level field from the same field of another instance of the same type.
class FieldCopier {
public:
    explicit FieldCopier(const std::vector<const void*>& sources) : sources_(sources) {}

    template <class F>
    void operator()(F& field, std::string_view) {
        field = *static_cast<const F*>(sources_[next_++]);
    }

private:
    const std::vector<const void*>& sources_;
    std::size_t next_ = 0;
};

/// Copies the declared fields of `from` into `to` (two instances of one type).
template <HasFields T>
void copy_fields(const T& from, T& to) {
    FieldAddressCollector collector;
    const_cast<T&>(from).visit_fields(collector);
    FieldCopier copier(collector.addresses);
    to.visit_fields(copier);
}

}  // namespace hero_city
