// The mouse pointer of a desktop run, or the touch layer's pointer on a phone: locked or free, shown
// or hidden.
#pragma once

namespace hero_city {

/// None: the pointer moves freely; Locked: held at the window's centre; Confined: kept inside the
/// window.
enum class PointerLockMode { None, Locked, Confined };

/// Owned by the process context; the state lasts across scene loads.
class PointerControl {
public:
    virtual ~PointerControl() = default;
    virtual PointerLockMode lock_mode() const = 0;
    virtual void set_lock_mode(PointerLockMode mode) = 0;
    virtual bool visible() const = 0;
    virtual void set_visible(bool visible) = 0;
};

}  // namespace hero_city
