// Weak references to scene objects and components: they read as none once the target is destroyed.
#pragma once
#include <memory>
#include <type_traits>

namespace hero_city {

/// A reference that never dangles. `T` is `SceneObject` or a component type; either exposes
/// `life_token()`, a token that the world drops when the target is destroyed (step 10 of a frame).
template <class T>
class WeakRef {
public:
    using element_type = T;

    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target) {
        if (target != nullptr) {
            target_ = target;
            life_ = target->life_token();
        }
    }
    WeakRef(T& target) : WeakRef(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> WeakRef(const WeakRef<U>& other)
        : target_(other.get()), life_(other.life()) {}

    /// The target, or nullptr when none was set or it has been destroyed.
    T* get() const { return (target_ != nullptr && !life_.expired()) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is_none() const { return get() == nullptr; }
    void reset() { *this = WeakRef(); }

    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.get() == b.get(); }
    friend bool operator==(const WeakRef& a, std::nullptr_t) { return a.get() == nullptr; }

    /// For conversions between reference types.
    const std::weak_ptr<void>& life() const { return life_; }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> life_;
};

template <class T>
struct is_weak_ref : std::false_type {};
template <class T>
struct is_weak_ref<WeakRef<T>> : std::true_type {};
template <class T>
inline constexpr bool is_weak_ref_v = is_weak_ref<T>::value;

}  // namespace hero_city
